#pragma once
// The splash screen's picture from "Gui/Splash": a canvas over every other one, with the
// game's logo on a gradient; it takes every touch while it shows.
#include "engine/runtime/World.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace thunk::scene {

// Sorting order of the splash canvas: above every other canvas of the scene.
inline constexpr int kSplashSortingOrder = 1000;

engine::GameObject* BuildSplashPicture(engine::World& world, engine::Transform* parent);

}  // namespace thunk::scene
