#include "engine/host/Clipboard.h"

#include "engine/base/Statics.h"

namespace engine {
namespace {
struct State {
  std::string text;
  Clipboard::Getter get = nullptr;
  Clipboard::Setter set = nullptr;
};
State& S() {
  static State s;
  return s;
}
// Only the in-memory text is reset; a connected device keeps its clipboard.
const bool registered = (Statics::Register([] { S().text.clear(); }), true);
}  // namespace

std::string Clipboard::GetText() { return S().get ? S().get() : S().text; }

void Clipboard::SetText(const std::string& text) {
  if (S().set) S().set(text);
  else S().text = text;
}

void Clipboard::SetBackend(Getter get, Setter set) {
  S().get = get;
  S().set = set;
}

}  // namespace engine
