#pragma once
// The particle effects of play. For now it owns the weapon's stick and loss particles of
// each mode (with replacements for particular colliders); the level containers, the idle
// particles and the Race and Target effects come with their modes. Systems are placed in the
// scene and reused: a stick or a loss moves and replays one, never creates one.
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"
#include "play/ParticlesType.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace thunk {

class GameManager;

struct SpecialParticles {
  engine::Ref<engine::ParticleSystem> particles;
  engine::Ref<engine::Collider> collider;
};

// One mode's weapon particles.
struct ParticlesEffects {
  engine::Ref<engine::ParticleSystem> thrustParticles;
  std::vector<SpecialParticles> specialThrustParticles;
  engine::Ref<engine::ParticleSystem> fallParticles;
  std::vector<SpecialParticles> specialFallParticles;
  bool play = false;  // start the system, or emit a burst of the caller's amount
};

class ParticlesManager : public engine::Component {
 public:
  void Start() override;

  // At a stick or a loss: the current mode's system for the type (a collider's special one
  // when listed), moved to pos, turned by the orientation of the mode and rotZ (degrees).
  void EmitKnife(int amount, engine::Vector3 pos, float rotZ, engine::Collider* col, ParticlesType type);
  // The effect set of a mode; Meditation's for modes without their own.
  ParticlesEffects& EffectsOf(GameMode mode);
  // The orientation (Euler degrees) EmitKnife uses.
  static engine::Vector3 Orientation(GameMode mode, float rotZ);

  // Set in the scene.
  ParticlesEffects mediation, endless, trees, target, race, fight, boom;

  GameManager* gameManager = nullptr;
  // The system and type of the last EmitKnife, for the dump and tests.
  engine::Ref<engine::ParticleSystem> lastEmitted;
  ParticlesType lastType = ParticlesType::None;
};

}  // namespace thunk
