#pragma once
// Where a scripted tap on an object lands: the centre of its on-screen rect.
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class World;
}

namespace thunk::app {

struct TapPoint {
  // Screen pixels from the top left, as scripted touches give them.
  engine::Vector2 at;
  // Why the tap cannot be made (missing, hidden, off screen or covered); empty when it can.
  std::string error;
};

// `path` names the object from a root object down ("Screens/GuiCanvas/DownBar/Modes"); the
// object must be active, drawn on a screen canvas, with its centre on the screen and not
// covered there by another object that takes the press.
TapPoint FindTapPoint(engine::World& world, const std::string& path, int screenWidth, int screenHeight);

}  // namespace thunk::app
