/*
 * Shows the frost particles on binding and hides them on deactivation; it subscribes to no events.
 */
#include "play/weapons/IceaxeControl.h"

#include "engine/object/GameObject.h"

namespace thunk {

void IceaxeControl::Bind(bool on) {
  if (on && particlesIceGo) ShowParticles(particlesIceGo.Get(), true);
}

void IceaxeControl::Deactivated() {
  if (particlesIceGo) ShowParticles(particlesIceGo.Get(), false);
}

}  // namespace thunk
