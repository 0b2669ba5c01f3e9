#pragma once
// The animation of a pop-up window whose root holds a child "Card": the card pops in when the
// window is shown (past its size and back), holds, and on the trigger "exit" shrinks away;
// leaving the exit state hides the window.
#include <memory>

namespace engine {
class AnimatorController;
}

namespace thunk::scene {

std::shared_ptr<const engine::AnimatorController> PopWindowController();

}  // namespace thunk::scene
