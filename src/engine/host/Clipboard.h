#pragma once
// The system clipboard as text. The window host connects the device's clipboard; without
// one (headless runs, tests) the text is kept in memory.
#include <string>

namespace engine {

class Clipboard {
 public:
  static std::string GetText();
  static void SetText(const std::string& text);

  // Used by the window host: nullptr functions go back to the in-memory clipboard.
  using Getter = std::string (*)();
  using Setter = void (*)(const std::string&);
  static void SetBackend(Getter get, Setter set);
};

}  // namespace engine
