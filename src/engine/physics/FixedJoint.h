#pragma once
// A fixed joint: the two bodies keep the relative pose they had when it was built.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {
 public:
  explicit FixedJoint(const JointDef& def = {}) : Joint(JointKind::Fixed, def) {}
};

}  // namespace engine
