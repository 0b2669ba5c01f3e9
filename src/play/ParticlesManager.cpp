/*
 * Picks effects through the mode table, whose rows hold member pointers into this component, so
 * one lookup serves every mode. A weapon event goes from EmitKnife through EffectsOf and
 * Orientation to a system that is moved, turned and replayed. Start must have fetched the game
 * manager for the current mode to be known; until then EmitKnife uses Meditation. EmitCoins and
 * EmitSystem show an object and leave the hiding to a HideAfter task.
 */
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
  // Only the half of the turn matters: a rotZ of 179 gives a yaw of 90, while 180 gives -90.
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
  // The row's condition decides whether a stick gets the unique system, which replaces the usual
  // one only if it is set. The collider search below runs later and so overrides it.
  if (type == ParticlesType::Thrust && gameManager)
    if (const ModeRow& row = ModeRowOf(mode); row.uniqueThrust && row.uniqueThrust(*gameManager))
      if (engine::ParticleSystem* unique = (this->*row.uniqueThrustParticles).Get()) system = unique;
  // The first entry with this collider wins. With a null collider no entry can match, even one
  // whose own collider is gone.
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
  // Reached only when something was started, so an early return keeps the previous system and
  // type.
  lastEmitted = system;
  lastType = type;
}

void ParticlesManager::SetContainers(GameMode mode) {
  // Hiding comes first, so a container that several rows share still ends up shown.
  for (const ModeRow& row : ModeRows())
    if (row.container)
      if (engine::GameObject* container = (this->*row.container).Get()) container->SetActive(false);
  if (const auto container = ModeRowOf(mode).container)
    if (engine::GameObject* shown = (this->*container).Get()) shown->SetActive(true);
}

void ParticlesManager::EmitModeParticles(GameMode mode, bool disable) {
  for (const ModeRow& row : ModeRows())
    if (row.idleParticles)
      if (engine::ParticleSystem* idle = (this->*row.idleParticles).Get()) idle->GetGameObject().SetActive(false);
  if (disable) return;
  if (const auto idle = ModeRowOf(mode).idleParticles)
    if (engine::ParticleSystem* shown = (this->*idle).Get()) {
      shown->GetGameObject().SetActive(true);
      shown->Play();
    }
}

void ParticlesManager::RaceUpParticles(engine::Vector3 pos, bool increase) {
  engine::ParticleSystem* system = increase ? raceIncreaseParticles.Get() : raceDecreaseParticles.Get();
  if (!system) return;
  system->GetTransform().SetPosition(pos);
  system->Play();
}

void ParticlesManager::EmitTargetLeafs(engine::Vector3 pos) {
  if (engine::ParticleSystem* leafs = targetModeLeafsParticles.Get()) {
    leafs->GetTransform().SetPosition(pos);
    leafs->Emit(5);
  }
}

void ParticlesManager::EmitTargetLeafs() {
  if (engine::ParticleSystem* leafs = targetModeLeafsParticles.Get()) leafs->Emit(5);
}

engine::Task ParticlesManager::HideAfter(float seconds, engine::GameObject* object) {
  // The reference is held across the waits and tested afterwards, because the object may be
  // destroyed in the meantime.
  engine::Ref<engine::GameObject> ref(object);
  co_await engine::WaitForSeconds(seconds);
  co_await engine::NextFrame();
  if (engine::GameObject* shown = ref.Get()) shown->SetActive(false);
}

void ParticlesManager::EmitCoins(engine::ParticleSystem* particles) {
  if (!particles) return;
  particles->GetGameObject().SetActive(true);
  particles->Play();
  StartTask(HideAfter(particles->Duration(), &particles->GetGameObject()));
}

void ParticlesManager::EmitSystem(engine::GameObject* system, bool restart) {
  if (!system) return;
  PendingHide* pending = nullptr;
  for (PendingHide& p : pendingHides_)
    if (p.object.Get() == system) pending = &p;
  if (!pending) {
    pendingHides_.push_back({system, {}});
    // Taken after the push, since growing the vector can move its elements. The entry stays in the
    // list and is found again on the object's next call.
    pending = &pendingHides_.back();
  }
  // Without the stop, an old hide would cut the new showing short: a 2 second effect restarted
  // after 1.5 seconds would vanish about half a second later.
  if (restart) {
    system->SetActive(false);
    StopTask(pending->task);
  }
  system->SetActive(true);
  engine::ParticleSystem* particles = system->GetComponentInChildren<engine::ParticleSystem>(true);
  if (particles) particles->Play();
  // An object without a particle system waits zero seconds, so it is hidden again after about a
  // frame.
  pending->task = StartTask(HideAfter(particles ? particles->Duration() : 0.0f, system));
}

}  // namespace thunk
