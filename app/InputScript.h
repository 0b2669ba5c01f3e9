#pragma once
// Scripted input for the hosts: one JSON object a line, such as
//   {"frame":30,"type":"down","x":540,"y":1500}
// "frame" is a whole number from 0 to 2147483647; the event is applied before that frame.
// Types: down, drag, up (screen pixels from the top left, "x" and "y" within +-1000000,
// "id" 0 to 9 for other fingers), key ("key":"Escape"), text ("text":"typed"), focus and pause
// ("value":true|false), quit, clock ("seconds":N jumps the clock, within +-100 years) and
// utcOffset ("offset":"+03:00" sets the local time zone's offset), shot ("file":"a.png" renders
// that frame to a PNG) and tap ("target":"Screens/GuiCanvas/..." presses and releases at the
// centre of that object's on-screen rect).
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace thunk::app {

struct ScriptedEvent {
  enum class Kind { Input, Focus, Pause, Quit, Clock, UtcOffset, Shot, Tap };
  int frame = 0;
  Kind kind = Kind::Input;
  engine::InputEvent input;
  bool value = false;
  double seconds = 0;
  int offsetMinutes = 0;
  // The shot's file or the tapped object's path.
  std::string path;
};

// Events sorted by frame (stable); nullopt with an error naming the line on a malformed one.
std::optional<std::vector<ScriptedEvent>> LoadInputScript(const std::string& path);
std::optional<std::vector<ScriptedEvent>> ParseInputScript(const std::string& text);

}  // namespace thunk::app
