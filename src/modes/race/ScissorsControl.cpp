/*
 * Runs the scissors prop that cuts a rope and drops its weight. A tap spends a stocked pair, cuts
 * for free with the club active, or opens a window offering a rewarded video. Each way ends in
 * Break, which plays the cut and starts a delayed task that frees the weight. ResetBreak restores
 * the poses kept by Awake and arms the prop again, so Awake must have run first.
 */
#include "modes/race/ScissorsControl.h"

#include <string>

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU5.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/World.h"
#include "modes/race/RopeSwing.h"
#include "progression/DailyQuestsControl.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"

namespace thunk {

namespace {
// The latest ask wins: the other trigger, still set when it changed nothing, is dropped.
void Trigger(engine::Animator* animator, const char* name, const char* other) {
  if (!animator) return;
  animator->ResetTrigger(other);
  animator->SetTrigger(name);
}
void ExitWindow(engine::GameObject* window) {
  if (!window || !window->ActiveSelf()) return;
  auto* animator = window->GetComponent<engine::Animator>();
  if (animator && animator->IsInitialized())
    animator->SetTrigger("exit");  // its animation hides the window
  else
    window->SetActive(false);
}
}  // namespace

// The scene's local positions are kept before anything moves, because ResetBreak puts the links
// and the weight back to them.
void ScissorsControl::Awake() {
  if (fixJointTr) fixJointLocal_ = fixJointTr->LocalPosition();
  if (parentTr) parentLocal_ = parentTr->LocalPosition();
  if (childTr) childLocal_ = childTr->LocalPosition();
  if (connectRig) connectLocal_ = connectRig->GetTransform().LocalPosition();
  guiManager = ServiceProvider::GuiManager();
  gameManager = ServiceProvider::GameManager();
  wait = kCutDelay;
  inited = true;
}

// The reference points into the player record, so the decrement in Tap changes the stored stock.
// Without a record it points to a dummy that is zeroed on each call, so nothing written to it
// lasts.
int& ScissorsControl::Stock() {
  static int none = 0;
  none = 0;
  return gameManager && gameManager->pdCollector ? gameManager->DataU5().raceScissors : none;
}

void ScissorsControl::SetScissorsMessage() {
  const int stock = Stock();
  if (scissorsMessage) scissorsMessage->SetActive(stock >= 1);
  if (stock >= 1 && countText) countText->SetText(std::to_string(stock));
}

void ScissorsControl::Tap() {
  if (breaked) return;
  int& stock = Stock();
  if (stock > 0) {
    // Spent before Break, which refreshes the shown count: a stock of 3 shows 2, and a stock of 1
    // hides the message.
    --stock;
    Break();
  } else if (gameManager && gameManager->ProfessionalClubActivated) {
    Break();
  } else {
    SetBuyWindow();
  }
}

// Does not check whether the rope is already cut, so callers test that first.
void ScissorsControl::Break() {
  SetScissorsMessage();
  breaked = true;
  Trigger(animator, "action", "reset");
  SoundManager::Play("scissors");
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->RaceScissors();
  StopTask(releaseTask_);
  releaseTask_ = StartTask(Release());
}

engine::Task ScissorsControl::Release() {
  co_await engine::WaitForSeconds(wait);
  // The joint goes first, then the body stops being kinematic and is woken, since a sleeping body
  // would not start to fall.
  if (fixJointTr)
    if (auto* joint = fixJointTr->GetGameObject().GetComponent<engine::FixedJoint>()) GetWorld().Destroy(joint);
  if (connectRig) {
    connectRig->SetIsKinematic(false);
    connectRig->WakeUp();
  }
  if (bone) bone->SetEnabled(true);
}

void ScissorsControl::SetBuyWindow() {
  engine::GameObject* window = buyWindow.Get();
  if (!window || window->ActiveSelf()) return;
  SoundManager::Play("guiTap");
  if (guiManager) guiManager->FadeScreen(true);
  // Without a loaded video the window shows the description in place of the video button.
  const bool ready = gameManager && gameManager->adsModule && gameManager->adsModule->IsRewardedVideoLoaded();
  if (engine::GameObject* video = adsRewardButtonGo.Get()) video->SetActive(ready);
  if (engine::GameObject* description = discriptionGo.Get()) description->SetActive(!ready);
  windowOpen_ = true;
  if (openedWindow) openedWindow();
  window->SetActive(true);
}

// The cut waits for the video to pay out; a prop hidden or re-armed meanwhile is left alone.
void ScissorsControl::AdsRewardBreak() {
  if (gameManager && gameManager->adsModule) {
    // Remembers which arming the video was asked for. If ResetBreak raises the number from 4 to 5
    // meanwhile, the late reward cuts nothing.
    const uint32_t armed = armed_;
    // The callback may outlive this prop, so it tests the reference before touching any member.
    engine::Ref<engine::GameObject> self(&GetGameObject());
    gameManager->adsModule->ShowRewardedVideo(
        [this, self, armed] {
          if (self && self->ActiveInHierarchy() && armed_ == armed && !breaked) Break();
        },
        "RaceScissors");
  }
  // The window closes right after the video is asked for, without waiting for the reward.
  ButtonClose();
}

void ScissorsControl::ButtonClose() {
  if (!windowOpen_) return;
  windowOpen_ = false;
  SoundManager::Play("guiTap");
  if (guiManager) guiManager->FadeScreen(false);
  ExitWindow(buyWindow.Get());
}

// Cuts without spending stock, and closes the buy window first so its dimming is not left behind.
void ScissorsControl::SetBreak() {
  ButtonClose();  // when it is open
  if (!breaked) Break();
}

void ScissorsControl::ResetBreak() {
  if (!inited) return;
  ++armed_;
  // A release still waiting out its delay would otherwise drop the weight of the prop just
  // re-armed.
  StopTask(releaseTask_);
  breaked = false;
  Trigger(animator, "reset", "action");
  if (bone) bone->SetEnabled(false);
  const std::pair<engine::Transform*, engine::Vector3> links[] = {
      {parentTr, parentLocal_}, {fixJointTr, fixJointLocal_}, {childTr, childLocal_}};
  for (const auto& [link, local] : links)
    if (link) {
      link->SetLocalPosition(local);
      // Rotations return to identity rather than to a stored value, unlike the positions.
      link->SetLocalRotation(engine::Quaternion::Identity());
    }
  if (connectRig) {
    // The weight back under the rope, held again.
    connectRig->SetIsKinematic(true);
    connectRig->GetTransform().SetLocalPosition(connectLocal_);
    connectRig->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    // Clears the speed left from the fall, so the next cut starts from rest.
    connectRig->SetVelocity({});
    connectRig->SetAngularVelocity({});
  }
  // A reset that came before the delayed release finds the old joint still in place, so one is
  // added only when missing.
  if (fixJointTr && !fixJointTr->GetGameObject().GetComponent<engine::FixedJoint>())
    fixJointTr->GetGameObject().AddComponent<engine::FixedJoint>(engine::JointDef{.connectedBody = connectRig});
  SetScissorsMessage();
}

}  // namespace thunk
