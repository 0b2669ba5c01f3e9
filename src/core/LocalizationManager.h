#pragma once
// The text table in the current language. The table and the current column are shared by
// every instance (and emptied by Statics::ResetAll); the two fonts are set on the scene's
// instance. GetTextByKey never fails: a missing key, or a row too short for the current
// column, gives the key back.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/events/Multicast.h"
#include "engine/object/Component.h"

namespace engine {
class UiFont;
}

namespace thunk {

class LocalizationManager : public engine::Component, public Singleton<LocalizationManager> {
 public:
  // Loads "Localization/LocalizationData" into the shared table.
  static void Init();
  // Makes the first "KEY" cell equal to langKey (from column 1 on) the current column; an
  // unknown name keeps the column. Fires onChangeLanguage with GetFont(langKey) either way.
  void SetLanguage(const std::string& langKey);
  // additionalFont for the CJK, Arabic and Hindi names (exact), else standartFont.
  engine::UiFont* GetFont(std::string_view langKey) const;
  static bool UsesAdditionalFont(std::string_view langKey);
  static std::string GetTextByKey(std::string_view key);
  // The same text read in place (no copy): valid until the table is loaded again; the key
  // itself when the table has no text for it.
  static std::string_view TextByKeyInPlace(std::string_view key);

  // The language names of the "KEY" row, columns 1..n (empty before Init).
  static std::vector<std::string> Languages();
  static bool HasKey(std::string_view key);
  static int CurrentLanguageIndex() { return currentLanguageIndex; }

  static inline std::unordered_map<std::string, std::vector<std::string>> m_data;
  static inline int currentLanguageIndex = 0;
  static inline engine::Multicast<engine::UiFont*> onChangeLanguage;

  engine::UiFont* standartFont = nullptr;
  engine::UiFont* additionalFont = nullptr;

  static constexpr const char* kLanguageRow = "KEY";
};

}  // namespace thunk
