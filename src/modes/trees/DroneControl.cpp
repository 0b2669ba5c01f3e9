/*
 * Flies a drone with a chest alongside the climbing knife and pays a prize when it is hit. A
 * thrust restarts the rise towards the knife's height plus offsetY, and the Move task lays rows of
 * coins on the way. Once the knife is high enough the colliders turn solid, and SetCollision
 * passes a hit to Kick, which opens the chest and, for a hit on the drone, hands the drone to
 * physics. Some thrusts after that ResetDrone brings it back, with its height bands now counted
 * from the kick.
 */
#include "modes/trees/DroneControl.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/SoundList.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "core/records/PlayerDataU2.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "play/GamePlayModule.h"
#include "play/ParticlesManager.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void DroneControl::Awake() {
  gameManager = ServiceProvider::GameManager();
  particlesManager = ServiceProvider::ParticlesManager();
  // The last key's time is the length; a curve without keys gets 0, as there is no last key to
  // read.
  for (size_t i = 0; i < curveUp.size(); ++i)
    curveLength[i] = curveUp[i].Length() > 0 ? curveUp[i].Keys().back().time : 0;
  if (droneTransform) {
    droneLocalPosition = droneTransform->LocalPosition();
    droneLocalRotation = droneTransform->LocalRotation();
    droneRig = droneTransform->GetGameObject().GetComponent<engine::Rigidbody>();
    droneCollider = droneTransform->GetGameObject().GetComponent<engine::BoxCollider>();
  }
  if (chestTransform) {
    chestLocalPosition = chestTransform->LocalPosition();
    chestLocalRotation = chestTransform->LocalRotation();
    chestRig = chestTransform->GetGameObject().GetComponent<engine::Rigidbody>();
    chestCollider = chestTransform->GetGameObject().GetComponent<engine::BoxCollider>();
    chestAnimator = chestTransform->GetGameObject().GetComponent<engine::Animator>();
    // Kept because a kick moves the chest under flightParent, and ResetDrone has to put it back
    // here.
    chestParent = chestTransform->Parent();
  }
  engineSound = GetComponentInChildren<engine::AudioSource>(true);
  if (engineSound && !engineSound->Clip()) {
    SoundManager::Preload("droneEngine");
    if (Clip* clip = SoundManager::List().GetClip(SoundList::Hash("droneEngine")); clip && !clip->loaded.empty()) {
      engineSound->SetClip(clip->loaded[0]);
      engineSound->SetVolume(clip->volumeScale);
    }
  }
  flightParent = &GetTransform();
  activeCoinsPool.reserve(freeCoinsPool.free.size());
}

void DroneControl::OnEnable() {
  EventManager::onKnifeThrusted.Add(this, &DroneControl::Thrust);
  EventManager::onRestart.Add(this, &DroneControl::Restart);
  autoMove = false;
  if (droneMessage) droneMessage->SetActive(true);
  ResetDrone(true);
}

void DroneControl::OnDisable() {
  EventManager::onKnifeThrusted.Remove(this, &DroneControl::Thrust);
  EventManager::onRestart.Remove(this, &DroneControl::Restart);
  if (engineSound) engineSound->SetEnabled(false);
}

float DroneControl::KnifeY() const {
  return gameManager && gameManager->gamePlayModule ? gameManager->gamePlayModule->GetKnifePositionY() : 0.0f;
}

void DroneControl::SetParticlesColor(const engine::Color& color) {
  for (engine::ParticleSystem* system : particles)
    if (system) system->Main().startColor = color;
}

void DroneControl::SetSolid(bool solid) {
  if (droneCollider) droneCollider->SetIsTrigger(!solid);
  if (chestCollider) chestCollider->SetIsTrigger(!solid);
}

// A full reset also clears the height offset and returns the coins. A partial one, used after a
// kick, keeps both, so the bands go on from the kick height and new rows start above the last row.
void DroneControl::ResetDrone(bool full) {
  SetParticlesColor(baseDroneColorParticles);
  StopTask(moveTask_);
  if (droneRig) {
    droneRig->SetIsKinematic(true);
    droneRig->SetVelocity({});
    droneRig->SetAngularVelocity({});
  }
  if (chestRig) chestRig->SetIsKinematic(true);
  SetSolid(false);
  // The recorded chest pose is local to chestParent, so the parent has to be restored before the
  // pose is written.
  if (chestTransform && chestParent) chestTransform->SetParent(chestParent, false);
  if (droneTransform) {
    droneTransform->SetLocalRotation(droneLocalRotation);
    droneTransform->SetLocalPosition(droneLocalPosition);
  }
  if (chestTransform) {
    chestTransform->SetLocalRotation(chestLocalRotation);
    chestTransform->SetLocalPosition(chestLocalPosition);
  }
  if (chestAnimator && chestAnimator->IsInitialized()) chestAnimator->SetTrigger("idle");
  kickedChest = canKick = kickedDrone = false;
  if (full) {
    heightOffset = 0;
    lastCoinsPosY = 0;
    for (engine::Transform* coin : activeCoinsPool) freeCoinsPool.Return(coin);
    activeCoinsPool.clear();
  }
  thrustAfterKick = 0;
  if (coinsParticlesGo) coinsParticlesGo->SetActive(false);
  if (chestParticlesGo) chestParticlesGo->SetActive(true);
  autoMove = false;
}

void DroneControl::DroneStart() {
  if (!autoMove) {
    autoMove = true;
    Rise();
  }
  // A visible message marks the first start since enabling. The engine is heard if the sound
  // setting is on; without player data it counts as off. Rise may run twice in one call, and the
  // second run just replaces the first move.
  if (droneMessage && droneMessage->ActiveSelf()) {
    droneMessage->SetActive(false);
    autoMove = true;
    const bool sound = gameManager && gameManager->pdCollector && gameManager->DataU1().sound;
    if (engineSound) {
      engineSound->SetEnabled(sound);
      if (sound) engineSound->Play();
    }
    Rise();
  }
}

void DroneControl::Thrust(engine::Vector3, bool) {
  // The colliders stay triggers until the knife is more than height1 above the offset: with
  // height1 at 30 and a kick at 120, the drone turns solid above 150.
  if (!canKick && KnifeY() > height1 + heightOffset) {
    SetSolid(true);
    canKick = true;
  }
  Rise();
  if (!kickedDrone) return;
  if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckAfterKickDroneThrust();
  ++thrustAfterKick;
  // The limit is drawn anew at each thrust and is at least 2, so the third thrust after a kick is
  // the earliest that can reset: 3 > 2.
  if (thrustAfterKick > engine::Random::Main().Range(2, 5)) ResetDrone(false);
}

void DroneControl::Rise() {
  if (kickedDrone || !droneTransform) return;
  StopTask(moveTask_);
  const float y = KnifeY();
  // The knife's height picks the rise curve. With height1 30, height2 80 and offset 100, a knife
  // at 150 is past 130 but below 180 and takes curve 1.
  const int curve = y < height1 + heightOffset ? 0 : y < height2 + heightOffset ? 1 : 2;
  lastCurve = curve;
  moveTask_ = StartTask(Move(curve, droneTransform->Position().y, y + offsetY));
}

engine::Task DroneControl::Move(int curve, float from, float to) {
  const double began = engine::Time::Now();
  const engine::AnimationCurve& up = curveUp[static_cast<size_t>(curve)];
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - began);
    if (elapsed > curveLength[static_cast<size_t>(curve)]) break;
    const float t = std::clamp(up.Evaluate(elapsed), 0.0f, 1.0f);
    const engine::Vector3 p = droneTransform->Position();
    droneTransform->SetPosition({p.x, from + (to - from) * t, p.z});
    if (coinSpawnPoint && !kickedChest) {
      const float h = coinSpawnPoint->Position().y;
      // A row follows whenever the spawn point is more than one spacing above the last: with a
      // spacing of 2 and a row at 10, the next comes past 12.
      if (h - lastCoinsPosY > coinsXYoffset) PlaceCoinRow(h);
    }
    co_await engine::NextFrame();
  }
}

void DroneControl::PlaceCoinRow(float h) {
  lastCoinsPosY = h;
  engine::Random& random = engine::Random::Main();
  // Three columns, each drawn on its own. A higher coinsSpawnRatio means fewer coins: at 70 a draw
  // of 71 places one and a draw of 70 does not.
  for (const float x : {-coinsXYoffset, 0.0f, coinsXYoffset})
    if (static_cast<float>(random.Range(0, 100)) > coinsSpawnRatio) PlaceCoin({x, h, 0});
}

void DroneControl::PlaceCoin(engine::Vector3 position) {
  // With no free coin this one is skipped; the coins recovered here serve later calls.
  if (freeCoinsPool.free.empty()) {
    RecycleCoins();
    return;
  }
  engine::Transform* coin = freeCoinsPool.Take();
  activeCoinsPool.push_back(coin);
  if (coinsContainerTransfrom)
    coin->SetLocalPosition(position);
  else
    coin->SetPosition(position);
  coin->GetGameObject().SetActive(true);
}

void DroneControl::RecycleCoins() {
  const float droneY = droneTransform ? droneTransform->Position().y : 0.0f;
  // Reused where they lie: not hidden, not moved.
  auto far = [&](engine::Transform* coin) {
    // With a distance of 20 and the drone at 100, a coin at 79 is freed and one at 80 stays
    // active.
    if (coin->Position().y + coinsResetDistance >= droneY) return false;
    freeCoinsPool.free.push_back(coin);
    return true;
  };
  activeCoinsPool.erase(std::remove_if(activeCoinsPool.begin(), activeCoinsPool.end(), far), activeCoinsPool.end());
}

void DroneControl::RemoveCoin(engine::Transform*& coin) {
  RemoveFromList(activeCoinsPool, coin);
  freeCoinsPool.Return(coin);
  ++coinsTaken;
}

void DroneControl::SetCollision(engine::Collider* col) {
  if (!col || !col->HasObject()) return;
  const engine::GameObject& object = col->GetGameObject();
  if (object.CompareTag("Drone"))
    Kick(true);
  else if (object.CompareTag("DroneChest"))
    Kick(false);
}

// A hit on the drone also opens the chest; a hit on the chest leaves the drone flying. If the
// chest went first, a later drone hit stops at the kickedChest check, so the prize is paid once
// until the next reset.
void DroneControl::Kick(bool drone) {
  if (kickedDrone) return;
  engine::Random& random = engine::Random::Main();
  if (drone) {
    kickedDrone = true;
    SoundManager::Play("droneAction");
    SoundManager::Play("droneFalls");
    if (particlesManager) particlesManager->EmitSystem(droneFallParticlesGo, true);
    heightOffset = KnifeY();
    SetParticlesColor(engine::Color(0, 0, 0, 1));
    // Move would go on writing the position against physics, so it ends before the body is
    // released.
    StopTask(moveTask_);
    if (droneRig) {
      droneRig->SetIsKinematic(false);
      droneRig->AddForce({static_cast<float>(random.Range(-50, 50)), 0, 0}, engine::ForceMode::VelocityChange);
      droneRig->AddTorque({0, static_cast<float>(random.Range(-10, 10)), 0}, engine::ForceMode::VelocityChange);
    }
    if (gameManager && gameManager->pdCollector) ++gameManager->DataU2().droneKickedCount;
    if (gameManager) ++gameManager->ClimbSessionDroneKickedOut;
    if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckDroneKicked();
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ClimbDrone();
  }
  if (kickedChest) return;
  kickedChest = true;
  if (chestAnimator && chestAnimator->IsInitialized()) chestAnimator->SetTrigger("open");
  SoundManager::Play("droneChestAction");
  if (chestRig) chestRig->SetIsKinematic(false);
  if (coinsParticlesGo) coinsParticlesGo->SetActive(true);
  if (chestParticlesGo) chestParticlesGo->SetActive(false);
  // The world pose is kept: the chest falls from where it is and no longer follows the drone.
  if (chestTransform) chestTransform->SetParent(flightParent, true);
  int prize = chestCost * (gameManager ? gameManager->GetProfessionalClubCoinsMultiplier() : 1);
  EventManager::GetPrize(prize);
  if (gameManager) gameManager->SetSmile(true, false);
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ClimbBox();
}

}  // namespace thunk
