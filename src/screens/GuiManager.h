#pragma once
// The screen controller: current screen, windows, pop-ups and read-outs.
#include "engine/scene/Component.h"

namespace thunk {

class GuiManager : public engine::Component {
 public:
};

}  // namespace thunk
