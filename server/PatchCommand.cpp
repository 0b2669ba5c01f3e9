/*
 * Turns the patch command's arguments into a CloudSaveStatePatch, opens the storage and passes the
 * patch to AddCloudPatch, then prints the id that comes back. Bad arguments exit with 2 before the
 * storage is opened; a storage that does not open or a patch that is not added exits with 1.
 */
#include "PatchCommand.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CloudService.h"
#include "Storage.h"

namespace thunk::server {

namespace {

constexpr const char* kUsage =
    "usage: thunk-server patch --id ID (--gold N | --knife N | --achievement N) [--force-load] [--db PATH|URL]\n"
    "  --gold N         coins, 1 to 100000\n"
    "  --knife N        a weapon number (catalogue index + 1)\n"
    "  --achievement N  an achievement number (index + 1)\n"
    "  --force-load     offer the profile's state to the device even when it has seen it\n";

// The whole text must be a number: "12x" fails because end stops at the x. The range test comes
// before the cast, so out never holds a truncated value.
bool Whole(const std::string& text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < -2147483647L || value > 2147483647L) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int RunPatchCommand(int argc, char** argv) {
  std::string database = "thunk-server.sqlite", id;
  CloudSaveStatePatch patch;
  int gifts = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--force-load") {
      patch.hasStateParams = true;
      patch.forceLoad = true;
      continue;
    }
    if (i + 1 >= argc) return std::fputs(kUsage, stderr), 2;
    const std::string value = argv[++i];
    // Points at the patch field the option fills, so Whole writes straight into it; null means the
    // option is not a gift.
    int* gift = arg == "--gold" ? &patch.gold : arg == "--knife" ? &patch.knife : arg == "--achievement" ? &patch.achievement : nullptr;
    if (arg == "--db") database = value;
    else if (arg == "--id") id = value;
    else if (gift) {
      if (!Whole(value, *gift)) return std::fprintf(stderr, "thunk-server patch: %s needs a whole number\n", arg.c_str()), 2;
      ++gifts;
    } else {
      return std::fputs(kUsage, stderr), 2;
    }
  }
  // Repeats count as well: --gold 5 --gold 6 makes two gifts and is refused. No gift at all is
  // accepted only with --force-load.
  if (id.empty() || gifts > 1 || (gifts == 0 && !patch.forceLoad)) return std::fputs(kUsage, stderr), 2;
  if (patch.gold != 0 && (patch.gold < 1 || patch.gold > 100000))
    return std::fputs("thunk-server patch: --gold is 1 to 100000\n", stderr), 2;
  patch.hasCustomResources = gifts == 1;
  auto storage = OpenStorage(database);
  if (!storage->Open()) return 1;
  const auto made = AddCloudPatch(*storage, id, patch);
  if (!made) return std::fprintf(stderr, "thunk-server patch: no profile %s\n", id.c_str()), 1;
  std::printf("%s\n", made->c_str());
  return 0;
}

}  // namespace thunk::server
