#pragma once
// Takes the record screenshot for sharing.
#include "engine/scene/Component.h"

namespace thunk {

class ScreenShooter : public engine::Component {
 public:
};

}  // namespace thunk
