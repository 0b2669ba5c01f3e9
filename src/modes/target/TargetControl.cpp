/*
 * Moves a target between heights drawn from start to height. A spawn event ends the current motion
 * and, during play, starts a new task: MovePos runs once along its curve, LoopMovePos runs until
 * it is stopped. Both are held in motion_, so that one motion at a time drives the height and a
 * hit can stop whichever is running.
 */
#include "modes/target/TargetControl.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/types/GuiState.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "play/GamePlayModule.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

namespace {
constexpr int kMaxRedraws = 64;
}

void TargetControl::Awake() {
  thisTransform_ = &GetTransform();
  gameManager_ = ServiceProvider::GameManager();
  if (!anim) anim = GetComponent<engine::Animator>();
  start = thisTransform_->LocalPosition().y;
  curveLenght = curve.LastKeyTime();
}

void TargetControl::OnEnable() {
  EventManager::onKnifeSpawned.Add(this, &TargetControl::Move);
  EventManager::onKnifeTarget.Add(this, &TargetControl::Action);
}

void TargetControl::OnDisable() {
  EventManager::onKnifeSpawned.Remove(this, &TargetControl::Move);
  EventManager::onKnifeTarget.Remove(this, &TargetControl::Action);
}

void TargetControl::StopMotion() { StopTask(motion_); }

void TargetControl::SetHeight(float y) {
  engine::Vector3 p = thisTransform_->LocalPosition();
  thisTransform_->SetLocalPosition({p.x, y, p.z});
}

// Draws until y lies outside the band around current. With start 0, height 20, minOffset 4 and
// current 10, values between 6 and 14 are drawn again, while 6 or 14 itself passes. The limit on
// tries keeps scene values that leave no valid height from looping forever.
float TargetControl::NewHeight(float current) {
  for (int i = 0; i < kMaxRedraws; ++i) {
    const float y = draws->Range(start, height);
    if (!(current - minOffset < y && y < current + minOffset)) return y;
  }
  return std::abs(height - current) >= std::abs(current - start) ? height : start;
}

void TargetControl::Move(engine::Vector3) {
  // Stopped before the state check, so a spawn outside play leaves the target still.
  StopMotion();
  if (!gameManager_ || gameManager_->GetGuiState() != GuiState::GamePlay) return;
  const float from = thisTransform_->LocalPosition().y;
  const float to = NewHeight(from);
  const int score = gameManager_->gamePlayModule ? gameManager_->gamePlayModule->CurrentNumberStat : 0;
  if (score < 30) {
    ++singleMoves;
    motion_ = StartTask(MovePos(from, to));
    return;
  }
  // Scores 30 to 49 take speedAttempt2, 50 to 99 speedAttempt3, 100 to 149 speedAttempt4, and 150
  // up speedAttempt5.
  const float speed = score < 50 ? speedAttempt2 : score < 100 ? speedAttempt3 : score < 150 ? speedAttempt4 : speedAttempt5;
  ++loopMoves;
  loopSpeed = speed;
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->TargetAimMove();
  motion_ = StartTask(LoopMovePos(from, to, speed));
}

engine::Task TargetControl::MovePos(float from, float to) {
  SoundManager::Play("target");
  const double began = engine::Time::Now();
  for (;;) {
    const float t = static_cast<float>(engine::Time::Now() - began);
    if (t > curveLenght) break;
    // Unclamped, so the curve may carry the target past its end height: from 4 to 10, a value of
    // 1.1 gives 10.6.
    SetHeight(from + (to - from) * curve.EvaluateUnclamped(t));
    co_await engine::NextFrame();
  }
}

engine::Task TargetControl::LoopMovePos(float from, float to, float speed) {
  const float low = std::min(from, to), high = std::max(from, to);
  // A height of 0 at the larger end would divide by zero: the ratio is then 1.
  const float e = high != 0 ? low / high : 1;
  const double began = engine::Time::Now();
  for (;;) {
    const float t = static_cast<float>(engine::Time::Now() - began);
    // For positive heights the ratio e slows wide moves: from 5 to 20 it is 0.25, so at speed 0.8
    // one second reads the curve at 0.2. The clamp keeps y between the two heights.
    const float c = std::clamp(curveLooped.Evaluate(t * speed * e), 0.0f, 1.0f);
    const float y = from + (to - from) * c;
    SetHeight(y);
    if (std::abs(y - to) < 0.001f || std::abs(y - from) < 0.001f) SoundManager::Play("target");
    co_await engine::NextFrame();
  }
}

void TargetControl::Action(int&) {
  StopMotion();
  if (anim) anim->SetTrigger("action");
}

void TargetControl::SetRandomPos() { SetHeight(draws->Range(start, height)); }

}  // namespace thunk
