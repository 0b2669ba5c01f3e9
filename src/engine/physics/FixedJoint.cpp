#include "engine/physics/FixedJoint.h"

// FixedJoint has no behaviour of its own; the physics world builds its constraint.
