#include "props/BeesControl.h"

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Clock.h"

namespace thunk {

void BeesControl::Awake() {
  gm = ServiceProvider::GameManager();
  animator = GetComponent<engine::Animator>();
  boxCollider = GetComponent<engine::BoxCollider>();
  isFall = false;
}

// Instants are compared in UTC: a fall stored on one clock and read back on another (the
// records keep UTC) is never off by the zone's offset.
void BeesControl::Init() {
  if (!gm || !gm->pdCollector) return;
  const engine::Clock& clock = engine::Clock::Main();
  const engine::DateTime fell = clock.ToUniversal(gm->Data().lastBeesFalling);
  if (engine::DateTime::SecondsBetween(fell, clock.UtcNow()) < beesFallSpan) return;
  if (animator) animator->SetTrigger("ready");
  if (particles) particles->GetGameObject().SetActive(true);
  if (boxCollider) boxCollider->SetEnabled(true);
  isFall = false;
}

void BeesControl::BeginFall() {
  if (isFall) return;
  isFall = true;
  if (animator) animator->SetTrigger("fall");
  SoundManager::Play("beesFall");
  if (boxCollider) boxCollider->SetEnabled(false);
  if (particles) particles->GetGameObject().SetActive(false);
  if (gm && gm->pdCollector) gm->Data().lastBeesFalling = engine::Clock::Main().UtcNow();
}

}  // namespace thunk
