#pragma once
// Reads the game's data files by the asset paths the game names ("Shop/ShopItems"), below
// one data root. Paths are relative to the root and may not leave it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"

namespace engine {

class Resources {
 public:
  static void SetDataRoot(const std::string& dir);
  // Until SetDataRoot: $THUNK_DATA when set, else <prefix>/share/thunk/data beside an
  // installed program (<prefix>/bin), else the checkout's data folder the program was built
  // from, else "data" in the working folder.
  static const std::string& DataRoot();

  // Files the build makes (the synthesised sounds) live below a second root, searched after
  // the data root: $THUNK_GENERATED_DATA when set, else <prefix>/share/thunk/generated-data
  // beside an installed program, else the build's own folder.
  static void SetGeneratedRoot(const std::string& dir);
  static const std::string& GeneratedRoot();

  // Tries the path as given, then with .json, .csv and .txt appended, below the data root
  // and then the generated root; nullopt when absent (no log: callers log their own texts).
  static std::optional<std::string> LoadText(std::string_view assetPath);
  // nullopt when absent, and an error logged when the text doesn't parse.
  static std::optional<Json> LoadJson(std::string_view assetPath);

  // The file of an asset path as given (a picture, a clip), below the data root and then the
  // generated root; nullopt when absent or leaving the roots.
  static std::optional<std::string> FindFile(std::string_view assetPath);

  // Back to the default roots.
  static void Reset();
};

}  // namespace engine
