/*
 * Stores the hinge axis and marks a registered joint dirty through Changed.
 */
#include "engine/physics/HingeJoint.h"

namespace engine {

void HingeJoint::SetAxis(const Vector3& axis) {
  axis_ = axis;
  Changed();
}

}  // namespace engine
