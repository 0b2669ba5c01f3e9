#pragma once
// Where the game keeps its files. By default the desktop conventions: persistent data under
// $XDG_DATA_HOME (or ~/.local/share) and the cache under $XDG_CACHE_HOME (or ~/.cache),
// each in a "thunk" folder. A host or test can point both into one folder instead. Each
// folder is created when it is asked for.
#include <string>

namespace engine {

class Paths {
 public:
  static std::string PersistentDataPath();
  static std::string TemporaryCachePath();
  // Points both under dir: dir/data and dir/cache.
  static void SetHome(const std::string& dir);
  // Back to the desktop defaults.
  static void Reset();
};

}  // namespace engine
