#pragma once
// The particle effects of play: the weapon's stick and loss particles of each mode (with
// replacements for particular colliders, the golden rush and the last Race weapon), each
// mode's container of level particles and its idle particles, the Race step particles, the
// Target leaves, and two helpers that show a particle object and hide it once it played.
// Systems are placed in the scene and reused: a stick or a loss moves and replays one.
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"
#include "play/ParticlesType.h"

namespace engine {
class Collider;
class GameObject;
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
  // Hides every mode's container, then shows the given mode's (None shows none).
  void SetContainers(GameMode mode);
  // Hides every mode's idle particles, then, unless disable, shows the mode's.
  void EmitModeParticles(GameMode mode, bool disable);
  // The Race weapon stepped up (increase) or back, at pos.
  void RaceUpParticles(engine::Vector3 pos, bool increase);
  // Five leaves at pos, or where the system stands.
  void EmitTargetLeafs(engine::Vector3 pos);
  void EmitTargetLeafs();
  // Shows the system's object and hides it after its main duration and one frame.
  void EmitCoins(engine::ParticleSystem* particles);
  // The same for a particle object; restart hides it first and stops its pending hide.
  void EmitSystem(engine::GameObject* system, bool restart);

  // Set in the scene.
  ParticlesEffects mediation, endless, trees, target, race, fight, boom;
  engine::Ref<engine::GameObject> mediationContainer, endlessContainer, treesContainer, targetContainer,
      raceContainer, fightContainer, boomContainer;
  engine::Ref<engine::ParticleSystem> treesModeIdleParticles, raceModeIdleParticles, raceIncreaseParticles,
      raceDecreaseParticles, targetModeLeafsParticles, zenComboUniqueParticles, endlessModeIdleParticles,
      raceFinalKnifeUniqueParticles, fightModeIdleParticles;

  GameManager* gameManager = nullptr;
  // The system and type of the last EmitKnife, for the dump and tests.
  engine::Ref<engine::ParticleSystem> lastEmitted;
  ParticlesType lastType = ParticlesType::None;

 private:
  engine::Task HideAfter(float seconds, engine::GameObject* object);

  // The pending hide of each object EmitSystem showed.
  struct PendingHide {
    engine::Ref<engine::GameObject> object;
    engine::TaskHandle task;
  };
  std::vector<PendingHide> pendingHides_;
};

}  // namespace thunk
