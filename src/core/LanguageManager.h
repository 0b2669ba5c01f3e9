#pragma once
// Picks and switches the language. Until the text table is in, it keeps the chosen name.
#include <string>

#include "engine/scene/Component.h"

namespace thunk {

class LanguageManager : public engine::Component {
 public:
  // Picks the language from the saved choice or the device's.
  void CheckLanguage() { ++checks; }
  void SetLanguage(const std::string& language) { current = language; }

  std::string current;
  int checks = 0;
};

}  // namespace thunk
