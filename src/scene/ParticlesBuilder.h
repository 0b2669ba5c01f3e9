#pragma once
// Builds the particle effects of "Scene/Particles": each mode's stick and loss systems (with
// the special ones of particular platforms of its layout), its container of level particles,
// its idle particles, the Race step and last-weapon systems, the golden-rush stick burst, and
// the golden-rush particles every weapon carries as its child 5.
#include <string>

#include "engine/effects/ParticleSystem.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class ClassProvider;
class ParticlesManager;
}  // namespace thunk

namespace thunk::scene {

// A system's settings from {"duration", "looping", "playOnAwake", "lifetime", "lifetimeMax",
// "speed", "speedMax", "size", "sizeMax", "color", "gravity", "rate", "bursts": [[t, n]],
// "maxParticles", "shape": "point" | "sphere" | "cone", "radius", "coneAngle", "fadeOut",
// "shrink", "additive", "seed"}.
engine::ParticleSystemDef ParticleDefOf(const engine::Json& j);
// A system on its own object under parent, at "position" turned by "rotation".
engine::ParticleSystem* BuildParticleSystem(engine::World& world, engine::Transform* parent, const std::string& name,
                                            const engine::Json& j);
// Fills the manager from the data; the mode levels must be built (special platforms).
void BuildParticleEffects(engine::World& world, engine::Transform* root, ClassProvider& provider,
                          ParticlesManager& manager, const engine::Json& data);
// The golden-rush particles as child 5 of the weapon, hidden (empty slots fill a shorter
// weapon; later children move after it).
void AddGoldenRushParticles(engine::World& world, engine::GameObject& weapon, const engine::Json& j);

}  // namespace thunk::scene
