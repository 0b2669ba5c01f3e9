#pragma once
// Music themes, mode ambience and weapon sounds.
#include "engine/scene/Component.h"

namespace thunk {

class SoundController : public engine::Component {
 public:
};

}  // namespace thunk
