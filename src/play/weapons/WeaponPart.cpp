/*
 * Carries the shared life cycle of weapon parts: it fetches the game manager, pairs subscribing
 * with unsubscribing, and reads settings and mode with fallbacks when records or manager are
 * absent. It also keeps one looped sound per part and restarts particle objects.
 */
#include "play/weapons/WeaponPart.h"

#include <vector>

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"

namespace thunk {

void WeaponPart::Awake() {
  gameManager = ServiceProvider::GameManager();
  Init();
}

void WeaponPart::OnEnable() {
  // Guards against subscribing the handlers twice.
  if (bound_) return;
  bound_ = true;
  Bind(true);
}

void WeaponPart::OnDisable() {
  Deactivated();
  if (!bound_) return;
  bound_ = false;
  Bind(false);
}

bool WeaponPart::SoundOn() const {
  return gameManager && gameManager->pdCollector ? gameManager->DataU1().sound : SoundManager::Sound();
}

bool WeaponPart::MusicOn() const { return gameManager && gameManager->pdCollector ? gameManager->DataU1().music : true; }

GameMode WeaponPart::Mode() const { return gameManager ? gameManager->GetGeneratorMode() : GameMode::None; }

void WeaponPart::StartLoop(std::string_view key) {
  // The test is on run, not soundLink: StopLoop leaves run set, so the loop stays blocked until
  // the part clears it.
  if (!SoundOn() || run) return;
  soundLink = SoundManager::PlayLooped(key);
  run = true;
}

void WeaponPart::StopLoop() {
  if (soundLink) SoundManager::Stop(soundLink);
  soundLink.reset();
}

void ShowParticles(engine::GameObject* object, bool show) {
  if (!object) return;
  object->SetActive(show);
  if (!show) return;
  // The buffer is kept between calls to reuse its memory, so it is emptied before each search.
  thread_local std::vector<engine::ParticleSystem*> systems;
  systems.clear();
  object->GetComponentsInChildren(systems, true);
  for (engine::ParticleSystem* s : systems) {
    s->Clear();
    s->Play();
  }
}

}  // namespace thunk
