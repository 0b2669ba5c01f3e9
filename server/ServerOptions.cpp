/*
 * Turns the command line into a ServerOptions, starting from the struct's defaults and overwriting
 * them option by option. Values are checked as they are read, and the first error prints a message
 * and ends the parsing. The caller gets either the options with exit code 0, or no options and the
 * code to exit with: 0 after --help, 2 for a bad command line.
 */
#include "ServerOptions.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace thunk::server {

namespace {

constexpr const char* kUsage =
    "usage: thunk-server [options]\n"
    "  --address HOST        address to listen on (default 127.0.0.1)\n"
    "  --port N              port, 0 to 65535; 0 picks a free one (default 8080)\n"
    "  --db PATH|URL         SQLite file, or postgresql://... (default thunk-server.sqlite)\n"
    "  --bundle-ids A,B      the apps allowed to call (default net.thunk.game)\n"
    "  --remote-values FILE  JSON object served at GET /config\n"
    "  --cert FILE --key FILE  serve TLS with this certificate and key\n"
    "  --workers N           worker threads, 1 to 256 (default 8)\n"
    "  --rate N --burst N    requests a second per address and the burst allowed (default 20, 40)\n"
    "  --events-per-day N    events kept per install and UTC day (default 5000)\n"
    "  --boards ID=CAP,...   the games service's boards and their highest scores\n"
    "                        (default endless=100000,meditation=1000000,trees=100000,target=100000)\n"
    "  --password-cost minimal  hash passwords at the lowest cost (tests only)\n"
    "thunk-server push --help   the admin command that queues a push message\n";

// The whole text has to be a number within the bounds: 8080x stops short of the end and is
// refused, as is an empty text. out may already have been overwritten when this returns false, so
// callers must not use it then.
bool Number(std::string_view text, double& out, double min, double max) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

// "id=cap,id=cap": ids of 1-32 [a-z0-9_-], caps 0 to 2^53.
bool ParseBoards(const std::string& value, std::map<std::string, int64_t>& boards) {
  boards.clear();
  size_t start = 0;
  while (start < value.size()) {
    size_t comma = value.find(',', start);
    if (comma == std::string::npos) comma = value.size();
    const std::string item = value.substr(start, comma - start);
    const size_t equals = item.find('=');
    double cap = 0;
    // The id starts at 0, so equals is also its length, and one test covers both the empty id and
    // the limit of 32. Up to 2^53 a double holds whole numbers exactly.
    if (equals == std::string::npos || equals == 0 || equals > 32 ||
        !Number(std::string_view(item).substr(equals + 1), cap, 0, 9007199254740992.0))
      return false;
    const std::string id = item.substr(0, equals);
    for (char c : id)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    // The cast drops a fraction, so 10.9 becomes 10. For a repeated id the last cap wins.
    boards[id] = static_cast<int64_t>(cap);
    // After a trailing comma start equals the size and the loop ends, but an empty item between
    // two commas has no equals sign and is refused.
    start = comma + 1;
  }
  return !boards.empty();
}

}  // namespace

ParsedOptions ParseServerOptions(int argc, char** argv) {
  ServerOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return {std::nullopt, 0};
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "thunk-server: %s needs a value or is unknown\n%s", argv[i], kUsage);
      return {std::nullopt, 2};
    }
    const std::string value = argv[++i];
    double n = 0;
    bool ok = true;
    if (arg == "--address") o.address = value;
    else if (arg == "--port") ok = Number(value, n, 0, 65535) && (o.port = static_cast<int>(n), true);
    else if (arg == "--db") o.database = value;
    else if (arg == "--remote-values") o.remoteValues = value;
    else if (arg == "--cert") o.cert = value;
    else if (arg == "--key") o.key = value;
    else if (arg == "--workers") ok = Number(value, n, 1, 256) && (o.workers = static_cast<int>(n), true);
    else if (arg == "--rate") ok = Number(value, o.ratePerSecond, 0.001, 1e6);
    else if (arg == "--burst") ok = Number(value, o.rateBurst, 1, 1e6);
    else if (arg == "--events-per-day") ok = Number(value, n, 0, 1e9) && (o.eventsPerDay = static_cast<int>(n), true);
    else if (arg == "--password-cost") {
      ok = value == "minimal" || value == "interactive";
      o.minimalPasswordCost = value == "minimal";
    } else if (arg == "--boards") ok = ParseBoards(value, o.boards);
    else if (arg == "--bundle-ids") {
      o.bundleIds.clear();
      size_t start = 0;
      // Empty items are skipped, so a,,b gives a and b. A list with nothing left is refused, since
      // no app could then pass the bundle check.
      while (start <= value.size()) {
        const size_t comma = value.find(',', start);
        const std::string id = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!id.empty()) o.bundleIds.push_back(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      ok = !o.bundleIds.empty();
    } else {
      std::fprintf(stderr, "thunk-server: unknown option %s\n%s", argv[i - 1], kUsage);
      return {std::nullopt, 2};
    }
    if (!ok) {
      std::fprintf(stderr, "thunk-server: bad value for %s\n", argv[i - 1]);
      return {std::nullopt, 2};
    }
  }
  if (o.cert.empty() != o.key.empty()) {
    std::fputs("thunk-server: --cert and --key go together\n", stderr);
    return {std::nullopt, 2};
  }
  return {o, 0};
}

}  // namespace thunk::server
