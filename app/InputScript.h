#pragma once
// Scripted input for the headless host: one JSON object a line, such as
//   {"frame":30,"type":"down","x":540,"y":1500}
// Types: down, drag, up (screen pixels, y down, "id" for other fingers), key ("key":"Escape"),
// text ("text":"typed"), focus and pause
// ("value":true|false), quit, clock ("seconds":N jumps the clock).
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace thunk::app {

struct ScriptedEvent {
  enum class Kind { Input, Focus, Pause, Quit, Clock };
  int frame = 0;
  Kind kind = Kind::Input;
  engine::InputEvent input;
  bool value = false;
  double seconds = 0;
};

// Events sorted by frame (stable); nullopt with an error logged on a malformed line.
std::optional<std::vector<ScriptedEvent>> LoadInputScript(const std::string& path);
std::optional<std::vector<ScriptedEvent>> ParseInputScript(const std::string& text);

}  // namespace thunk::app
