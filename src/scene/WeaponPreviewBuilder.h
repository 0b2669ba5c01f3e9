#pragma once
// Builds the Weapons screen's turntable: one model per catalogue index from the weapon files
// (their visible parts only, fitted to one size), grouped under the model's body with the
// unlit parts under "unlit", the see-through ones under "transparent" and a glow of sparks
// under "particles" for weapons that shine; a camera of its own renders them into a texture.
// Everything sits far below the play area on a layer of its own, hidden until the screen
// shows it. Tuning: "Scene/MainScene" section "WeaponPreview3D".
#include <vector>

#include "engine/json/Json.h"
#include "engine/runtime/World.h"

namespace thunk {
class WeaponPreview3D;
}

namespace thunk::scene {

// The weapon files by index, null where a file is missing.
std::vector<engine::Json> WeaponFiles(int count);

// Fills the preview's models, camera and materials under root; count models are made.
void BuildWeaponPreview(engine::World& world, engine::Transform* root, WeaponPreview3D& preview, int count,
                        const engine::Json& tuning);

}  // namespace thunk::scene
