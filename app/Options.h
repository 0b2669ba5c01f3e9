#pragma once
// The thunk command line.
#include <cstdint>
#include <optional>
#include <string>

namespace thunk::app {

struct Options {
  bool headless = false;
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
  float dpi = 420;
  std::string language = "English";
  std::string locale = "en_US";
  int width = 1080;
  int height = 1920;
};

// Parses argv; on error or --help prints to stderr/stdout and returns the exit code to use.
struct ParseResult {
  std::optional<Options> options;
  int exitCode = 0;
};
ParseResult ParseOptions(int argc, char** argv);
const char* Usage();

}  // namespace thunk::app
