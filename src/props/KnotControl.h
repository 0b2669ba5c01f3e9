#pragma once
// A hanging knot that drops under physics when a weapon sticks less than 10 units from it,
// and hangs again, where it was, when it is hidden.
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {
class Rigidbody;
}

namespace thunk {

class KnotControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Action(engine::Vector3 pos, bool newThrust);
  bool Dropped() const;

  // Set in the scene: the knot, with a rigid body.
  engine::Transform* knot = nullptr;
  static constexpr float offset = 10;

 private:
  engine::Rigidbody* knotRig = nullptr;
  engine::Vector3 knotPos;
};

}  // namespace thunk
