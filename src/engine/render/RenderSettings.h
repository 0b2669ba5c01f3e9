#pragma once
// Scene-wide render settings the game may change: the ambient colour lit materials add to
// the light, and the shadow distance: how far in front of each camera the directional
// light's shadows reach (0: none).
// Statics::ResetAll restores the defaults.
#include "engine/math/Color.h"

namespace engine {

struct RenderSettings {
  Color ambientLight{0.45f, 0.45f, 0.5f, 1};
  float shadowDistance = 50;
  // Filled behind every camera when no camera draws to the screen.
  Color noCameraColor{0.12f, 0.14f, 0.18f, 1};

  static RenderSettings& Main();
};

}  // namespace engine
