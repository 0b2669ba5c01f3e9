#pragma once
// One input event as a host delivers it: pointer events in screen pixels (origin top-left,
// y down, as the device reports them), keys by name, typed text as UTF-8.
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

enum class InputEventType { Down, Drag, Up, Key, Text };

struct InputEvent {
  InputEventType type = InputEventType::Down;
  int pointerId = 0;
  Vector2 position;   // screen pixels, y down
  std::string key;    // for Key: "Escape" is the back key; for Text: the typed text
};

}  // namespace engine
