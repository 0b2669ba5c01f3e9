#include "play/ParticlesManager.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "play/ModeTable.h"

namespace thunk {

void ParticlesManager::Start() { gameManager = ServiceProvider::GameManager(); }

ParticlesEffects& ParticlesManager::EffectsOf(GameMode mode) { return this->*ModeRowOf(mode).particles; }

engine::Vector3 ParticlesManager::Orientation(GameMode mode, float rotZ) {
  if (ModeRowOf(mode).turnsAboutY) return rotZ < 180 ? engine::Vector3{180, 90, 0} : engine::Vector3{180, -90, 0};
  return {-90, 194, 0};
}

void ParticlesManager::EmitKnife(int amount, engine::Vector3 pos, float rotZ, engine::Collider* col,
                                 ParticlesType type) {
  if (type == ParticlesType::None) return;
  const GameMode mode = gameManager ? gameManager->GetGeneratorMode() : GameMode::Meditation;
  ParticlesEffects& set = EffectsOf(mode);
  engine::ParticleSystem* system = nullptr;
  const std::vector<SpecialParticles>* special = nullptr;
  if (type == ParticlesType::Fall) {
    system = set.fallParticles.Get();
    special = &set.specialFallParticles;
  } else {
    system = set.thrustParticles.Get();
    special = &set.specialThrustParticles;
  }
  for (const SpecialParticles& s : *special)
    if (col && s.collider.Get() == col) {
      system = s.particles.Get();
      break;
    }
  if (!system) return;
  engine::Transform& t = system->GetTransform();
  t.SetPosition(pos);
  t.SetEulerAngles(Orientation(mode, rotZ));
  if (set.play)
    system->Play();
  else
    system->Emit(amount);
  lastEmitted = system;
  lastType = type;
}

}  // namespace thunk
