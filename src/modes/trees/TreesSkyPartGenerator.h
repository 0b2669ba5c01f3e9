#pragma once
// The Trees sky grows upward: a landing high enough under the top sky part adds a copy of it
// one step higher, its pieces mirrored at random. At most one part a landing; the copies stay
// for the rest of the launch.
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace thunk {

class TreesSkyPartGenerator : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void CheckPart(engine::Vector3 pos, bool newThrust);

  // --- set in the scene ---------------------------------------------------------------
  engine::Transform* generatePart = nullptr;
  float generateStartOffset = 0;
  float generateStepOffset = 0;
  // Builds a copy of the sky part under parent (the scene's prefab of a part).
  std::function<engine::GameObject*(engine::Transform* parent)> makePart;

  // --- the run ------------------------------------------------------------------------
  // The height of the top part's first child: a landing this far below it adds a part.
  float realPosOffsetY = 0;
  int partsAdded = 0;

 private:
  static float FirstChildY(const engine::Transform* part);
};

}  // namespace thunk
