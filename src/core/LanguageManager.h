#pragma once
// Picks the language at the first start from the device's system language and locale,
// applies it and keeps it in PlayerData.language. A stored language always wins.
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class PlayerDataCollectorModule;

class LanguageManager : public engine::Component {
 public:
  // Once: finds the records' store of the scene.
  void Init();
  // Loads the text table, then applies the stored language or the device's.
  void CheckLanguage();
  // Applies the language and stores its name in PlayerData.language (saved later).
  void SetLanguage(const std::string& language);

  // The first-start choice: a system language (English name, "Portuguese") and a locale
  // identifier ("pt_BR") to a language column name.
  static std::string ChooseLanguage(std::string_view systemLanguage, std::string_view locale);

  engine::Ref<PlayerDataCollectorModule> pdCollector;
  bool inited = false;
};

}  // namespace thunk
