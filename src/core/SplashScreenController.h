#pragma once
// The splash screen shown while the game comes up.
#include "engine/scene/Component.h"

namespace thunk {

class SplashScreenController : public engine::Component {
 public:
};

}  // namespace thunk
