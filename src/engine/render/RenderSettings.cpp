/*
 * Hands out one shared settings object and, on first use, registers the reset that restores its
 * defaults.
 */
#include "engine/render/RenderSettings.h"

#include "engine/base/Statics.h"

namespace engine {

RenderSettings& RenderSettings::Main() {
  static RenderSettings settings;
  static const bool registered = [] {
    Statics::Register([] { settings = RenderSettings{}; });
    return true;
  }();
  (void)registered;
  return settings;
}

}  // namespace engine
