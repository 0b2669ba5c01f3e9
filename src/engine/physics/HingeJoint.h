#pragma once
// A hinge: the body turns about one axis through the anchor and keeps its distance.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint final : public Joint {
 public:
  explicit HingeJoint(const JointDef& def = {}) : Joint(JointKind::Hinge, def) {}
  Vector3 Axis() const { return axis_; }
  void SetAxis(const Vector3& axis);
};

}  // namespace engine
