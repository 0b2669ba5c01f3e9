/*
 * Turns the command line into an Options value, or into an exit code when the program should end
 * at once. ParseOptions goes through the arguments from left to right, and options with a value
 * take the next argument too. Numbers pass through strict helpers that refuse trailing text and,
 * for a screen side, values out of range. The first error prints its reason with the usage text
 * and drops everything read so far.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/BuildVersion.h"
#include "engine/time/Clock.h"

namespace thunk::app {

// The limits and defaults in this text are written out by hand, so a change to kMaxDpi,
// kMaxScreenSide or the defaults in Options has to be repeated here and in the error messages
// below.
const char* Usage() {
  return "usage: thunk [options] [thunk://LINK]\n"
         "  --headless            run without a window, GPU or sound device\n"
         "  --frames N            stop after N frames\n"
         "  --seed N              seed of the random source\n"
         "  --profile FILE        the preferences database\n"
         "  --data DIR            the data folder\n"
         "  --clock ISO-8601-UTC  start the clock there (e.g. 2026-12-27T10:00:00Z)\n"
         "  --utc-offset +HH:MM   the local time zone's offset from UTC (e.g. +03:00)\n"
         "  --input FILE          scripted input, one JSON object a line\n"
         "  --dump FILE           write the game state as JSON at exit\n"
         "  --log FILE            write the log to FILE\n"
         "  --home DIR            persistent data and cache folders\n"
         "  --screenshot FILE     render the last frame to a PNG\n"
         "  --dpi N               screen density (up to 10000)\n"
         "  --lang NAME           system language (e.g. Portuguese)\n"
         "  --locale ll_RR        system locale (e.g. pt_BR)\n"
         "  --size WxH            screen size in pixels (default 1080x1920, each side up to 8192)\n"
         "  --ads-ready           headless: the house ad service (the window host always has it)\n"
         "  --test-store          a local store: the bank's offers ask to confirm, nothing is charged\n"
         "  --skip-splash         start without the splash picture over the first frames\n"
         "  --server URL          our server (https://, or http:// to this machine)\n"
         "  --remote-config FILE  read the remote values from FILE instead of the server\n"
         "  --version             print the build's version number\n"
         "  --notify --title T --text X [--icon FILE]  show one notification and end\n"
         "  thunk://LINK          the link the game was opened through (thunk://install)\n"
         "  --help                this text\n";
}

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up, so "12x" is refused, as is a number too large for T.
  // from_chars takes no leading plus or space, and no minus for an unsigned T, so a seed of -1 is
  // refused.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(std::string(text), &used);
    // stof stops at the first character it cannot use, so the count shows trailing text. It also
    // reads "inf" and "nan", which the finite test refuses; it throws on text without a number or
    // on overflow, which ends in the catch.
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Takes 1 and 8192, refuses 0 and 8193. out may already hold a refused number, which does no harm
// as the caller then drops the options.
bool ParseSide(std::string_view text, int& out) { return ParseNumber(text, out) && out >= 1 && out <= kMaxScreenSide; }

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
  Options o;
  // Exit code 2 marks a wrong command line, while --help and --version end with 0.
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "thunk: %s\n%s", why.c_str(), Usage());
    return ParseResult{std::nullopt, 2};
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // The next argument; an empty one is refused like a missing one.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
      // Moving i here makes the loop go on after the value, so the value is not read as an option
      // itself.
      out = argv[++i];
      return true;
    };
    std::string v;
    // Ends the parsing at once: errors in later arguments are not reported, and options already
    // read are dropped.
    if (arg == "--help") {
      std::fputs(Usage(), stdout);
      return {std::nullopt, 0};
    } else if (arg == "--version") {
      std::printf("thunk %d\n", kBuildVersion);
      return {std::nullopt, 0};
    } else if (arg == "--server") {
      if (!value(o.server)) return fail("--server needs an address");
    } else if (arg == "--remote-config") {
      if (!value(o.remoteConfig)) return fail("--remote-config needs a file");
    } else if (arg == "--notify") {
      // Title and text may come before or after this flag, so whether they are there is checked
      // only after the loop.
      o.notify = true;
    } else if (arg == "--title") {
      if (!value(o.notifyTitle)) return fail("--title needs a text");
    } else if (arg == "--text") {
      if (!value(o.notifyText)) return fail("--text needs a text");
    } else if (arg == "--icon") {
      if (!value(o.notifyIcon)) return fail("--icon needs a file");
    } else if (arg.rfind("--", 0) != 0 && o.link.empty()) {
      // Any other word is the link the game was opened through; the game checks it.
      o.link = std::string(arg);
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--ads-ready") {
      o.adsReady = true;
    } else if (arg == "--test-store") {
      o.testStore = true;
    } else if (arg == "--skip-splash") {
      o.skipSplash = true;
    } else if (arg == "--frames") {
      // A negative count is refused because -1 is the default that stands for running until quit.
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number");
    } else if (arg == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number");
    } else if (arg == "--profile") {
      if (!value(o.profile)) return fail("--profile needs a file");
    } else if (arg == "--data") {
      if (!value(o.dataDir)) return fail("--data needs a folder");
    } else if (arg == "--clock") {
      if (!value(o.clock)) return fail("--clock needs a date-time");
    } else if (arg == "--utc-offset") {
      // The assignment inside the condition tests whether an offset was parsed, not its value, so
      // +00:00 is accepted and stored as 0.
      if (!value(v) || !(o.utcOffsetMinutes = engine::Clock::ParseOffset(v)))
        return fail("--utc-offset needs +HH:MM or -HH:MM, from -12:00 to +14:00");
    } else if (arg == "--input") {
      if (!value(o.input)) return fail("--input needs a file");
    } else if (arg == "--dump") {
      if (!value(o.dump)) return fail("--dump needs a file");
    } else if (arg == "--log") {
      if (!value(o.log)) return fail("--log needs a file");
    } else if (arg == "--home") {
      if (!value(o.home)) return fail("--home needs a folder");
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file");
    } else if (arg == "--dpi") {
      if (!value(v) || !ParseFloat(v, o.dpi) || o.dpi < 0 || o.dpi > kMaxDpi)
        return fail("--dpi needs a number from 0 to 10000");
    } else if (arg == "--lang") {
      if (!value(o.language)) return fail("--lang needs a language");
    } else if (arg == "--locale") {
      if (!value(o.locale)) return fail("--locale needs a locale");
    } else if (arg == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      const size_t x = v.find('x');
      // For "1080x1920" the x is at 4, which gives "1080" and "1920". Only the first x splits, so
      // "10x20x30" leaves "20x30" for the height and is refused.
      if (x == std::string::npos || !ParseSide(std::string_view(v).substr(0, x), o.width) ||
          !ParseSide(std::string_view(v).substr(x + 1), o.height))
        return fail("--size needs WxH, each side from 1 to 8192");
    } else {
      return fail("unknown option " + std::string(arg));
    }
  }
  // The icon may be left out. An empty title or text can only mean that the option was not given,
  // since empty values are refused above.
  if (o.notify && (o.notifyTitle.empty() || o.notifyText.empty())) return fail("--notify needs --title and --text");
  // An option given twice keeps its last value, except the link.
  return {o, 0};
}

}  // namespace thunk::app
