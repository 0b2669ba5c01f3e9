/*
 * Shows one toast at a time and times its exit. ShowDailyQuestNotify starts Pause, which calls
 * CloseNotify, which starts Hide to switch the body off once the exit animation is over. Both
 * waits carry the toast's number from shown_, so one left over from an earlier toast does nothing.
 */
#include "progression/DailyQuestNotifyControl.h"

#include "core/SoundManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/GuiManager.h"

namespace thunk {

void DailyQuestNotifyControl::Awake() {
  guiManager_ = ServiceProvider::GuiManager();
  if (!animator) animator = GetComponent<engine::Animator>();
}

void DailyQuestNotifyControl::ShowDailyQuestNotify(const std::string& text) {
  // A toast asked for while one is up is dropped, not queued.
  if (active) return;
  SoundManager::Play("dailyQuestsComplete");
  if (notifyText) notifyText->SetText(text);
  StopTask(hideTask_);
  if (body) body->SetActive(true);
  if (animator) animator->SetTrigger("Enter");
  active = true;
  StopTask(pauseTask_);
  pauseTask_ = StartTask(Pause(++shown_));
}

engine::Task DailyQuestNotifyControl::Pause(int shown) {
  co_await engine::WaitForSeconds(pauseTime);
  if (shown == shown_) CloseNotify();
}

void DailyQuestNotifyControl::CloseNotify() {
  if (!active) return;
  if (animator) animator->SetTrigger("Exit");
  // Cleared before the exit ends, so a new toast can start during it; showing that one stops the
  // pending Hide.
  active = false;
  StopTask(hideTask_);
  hideTask_ = StartTask(Hide(shown_));
}

engine::Task DailyQuestNotifyControl::Hide(int shown) {
  co_await engine::WaitForSeconds(exitTime);
  if (!active && shown == shown_ && body) body->SetActive(false);
}

void DailyQuestNotifyControl::ButtonOpenDailyQuests() {
  CloseNotify();
  if (guiManager_) guiManager_->ButtonShowDailyQuests();
}

}  // namespace thunk
