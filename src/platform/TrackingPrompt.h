#pragma once
// The system's tracking-permission prompt: a modal window of the platform above every
// canvas of the game, with Allow and Deny; it takes every touch while open.
#include <functional>

#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace thunk::platform {

class TrackingPrompt {
 public:
  // Opens the window in the world; `answered(true)` on Allow, `(false)` on Deny, once.
  static engine::GameObject* Open(engine::World& world, std::function<void(bool)> answered);
  // The open prompt's buttons, nullptr when none is open (for tests and the dump).
  static engine::Button* AllowButton(engine::World& world);
  static engine::Button* DenyButton(engine::World& world);

  static constexpr const char* kName = "SystemTrackingPrompt";
  static constexpr int kSortingOrder = 32000;
};

}  // namespace thunk::platform
