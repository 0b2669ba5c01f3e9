#pragma once
// What each sound key of the game sounds like. Weapon keys ("lightUp", "axeHit",
// "glassFail", "midFailGrass") are made from the family's material and the action; every
// other key has its own recipe. Variants differ in pitch and in their noise.
#include <optional>
#include <string>

#include "Dsp.h"

namespace synth {

// Nothing when the key has no recipe.
std::optional<Track> Render(const std::string& key, int variant);

}  // namespace synth
