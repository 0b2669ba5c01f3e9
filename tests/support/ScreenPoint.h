#pragma once
// Where a touch on an interface object lands: the centre of its box on its canvas, in
// screen pixels from the top left, as the hosts queue touches.
#include <optional>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace test {

// Nothing when the object has no box on a canvas.
std::optional<engine::Vector2> ScreenCentre(const engine::GameObject& object, float screenHeight);

}  // namespace test
