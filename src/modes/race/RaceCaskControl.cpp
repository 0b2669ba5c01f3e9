/*
 * Switches a cask between rocking with sound and standing silent. Awake finds the parts; while
 * enabled it listens for throws and placements, either of which leads to Silence, and ResetAdd
 * undoes that when the platform is used again. The two animator triggers are kept exclusive by
 * clearing one before setting the other.
 */
#include "modes/race/RaceCaskControl.h"

#include "core/EventManager.h"
#include "core/SoundList.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"

namespace thunk {

namespace {
constexpr const char* kCaskSound = "raceCask";
}  // namespace

void RaceCaskControl::Awake() {
  anim = GetComponent<engine::Animator>();
  aSource = GetComponent<engine::AudioSource>();
  // Woken before its source (the scene adds it first), so the source plays with this clip.
  if (aSource) {
    SoundManager::Preload(kCaskSound);
    if (Clip* clip = SoundManager::List().GetClip(SoundList::Hash(kCaskSound)); clip && !clip->loaded.empty()) {
      // A clip already set on the source is kept; the volume comes from the sound list either way.
      if (!aSource->Clip()) aSource->SetClip(clip->loaded[0]);
      aSource->SetVolume(clip->volumeScale);
    }
  }
  if (GetTransform().ChildCount() > 0) {
    colliderTransform = GetTransform().GetChild(0);
    thisCollider = colliderTransform->GetGameObject().GetComponent<engine::Collider>();
  }
  gameManager = ServiceProvider::GameManager();
}

// The collector is checked before the setting is read, so without it the answer is off.
bool RaceCaskControl::SoundOn() const { return gameManager && gameManager->pdCollector && gameManager->DataU1().sound; }

void RaceCaskControl::OnEnable() {
  // Paired with the removal in OnDisable, so a hidden cask is not called.
  EventManager::onNewThrust.Add(this, &RaceCaskControl::OnNewThrust);
  EventManager::onFirstGeneration.Add(this, &RaceCaskControl::OnFirstGeneration);
  if (aSource) aSource->SetEnabled(SoundOn());
}

void RaceCaskControl::OnDisable() {
  EventManager::onNewThrust.Remove(this, &RaceCaskControl::OnNewThrust);
  EventManager::onFirstGeneration.Remove(this, &RaceCaskControl::OnFirstGeneration);
}

void RaceCaskControl::Silence() {
  if (!anim) return;
  anim->ResetTrigger("idle");  // the latest of the two asks wins
  anim->SetTrigger("reset");
  if (aSource) aSource->SetEnabled(false);
}

void RaceCaskControl::OnNewThrust(engine::Collider* col, bool) {
  // The event reports each landing, so the collider is compared to react to hits on this cask
  // alone.
  if (col && col == thisCollider) Silence();
}

void RaceCaskControl::OnFirstGeneration(engine::Transform* spawn) {
  if (spawn && spawn == &GetTransform()) Silence();
}

void RaceCaskControl::ResetAdd() {
  if (!anim) return;
  anim->ResetTrigger("reset");
  anim->SetTrigger("idle");
  // The setting is read again here, so a change made since the last use takes effect.
  if (aSource) aSource->SetEnabled(SoundOn());
}

}  // namespace thunk
