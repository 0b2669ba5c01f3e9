#pragma once
// The thunk command line.
#include <cstdint>
#include <optional>
#include <string>

namespace thunk::app {

// What a screen can be: each side from 1 to this many pixels, a density up to kMaxDpi.
inline constexpr int kMaxScreenSide = 8192;
inline constexpr float kMaxDpi = 10000;

struct Options {
  bool headless = false;
  // The splash picture covers the first frames unless skipped (its waits still run).
  bool skipSplash = false;
  int frames = -1;  // -1: run until quit
  uint64_t seed = 0;
  std::string profile;  // preferences database; default in the data folder
  std::string dataDir;
  std::string clock;    // ISO-8601 UTC start of the injected clock
  std::string input;    // scripted input, JSON lines
  std::string dump;     // JSON of the game state at exit
  std::string log;
  std::string home;     // persistent data and cache folders
  std::string screenshot;
  std::string server;        // our server's address; empty: the scene's setting
  std::string remoteConfig;  // remote values from this file
  float dpi = 420;
  // Empty when not given: the window host then asks the desktop session, the headless host
  // takes English and en_US.
  std::string language;
  std::string locale;
  std::optional<int> utcOffsetMinutes;  // east of UTC; unset: the machine's (window) or 0 (headless)
  int width = 1080;
  int height = 1920;
  // Headless only: the recording ad network with a rewarded video always ready (scripted runs).
  bool adsReady = false;
  // The local test store: the bank's paid offers open a confirm window and charge nothing.
  bool testStore = false;
  // The link the game was opened through ("thunk://install?campaign=..."), checked by the game.
  std::string link;
  // --notify: show one notification (a reminder's timer runs this) and end.
  bool notify = false;
  std::string notifyTitle, notifyText, notifyIcon;
};

// Parses argv; on error or --help prints to stderr/stdout and returns the exit code to use.
struct ParseResult {
  std::optional<Options> options;
  int exitCode = 0;
};
ParseResult ParseOptions(int argc, char** argv);
const char* Usage();

}  // namespace thunk::app
