/*
 * Moves the window's group between its closed height and 0, and fades the dimming image along with
 * it. Enabling the panel opens it; the close button, a tap and the end of a drag can lead to
 * CloseDailyQuests, whose slide ends by deactivating the panel. Move and Fade start from the
 * present value, so an interrupted motion carries on without a jump. OnDisable restores the
 * resting state when the panel is switched off from elsewhere.
 */
#include "progression/DailyQuestDragControl.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace thunk {

void DailyQuestDragControl::Awake() {
  openCurveLength_ = openCurve.LastKeyTime();
  closeCurveLength_ = closeCurve.LastKeyTime();
  // The group must stand at its closed place in the scene, as its height here is taken as the
  // closed position.
  if (movingGroupRect) startPositionY = movingGroupRect->AnchoredPosition().y;
  // Scales pixels to 1000 units per screen height: at 1920, a 100-pixel drag moves the group about
  // 52 units. The floor of 1 avoids a division by zero.
  ratioScreenY = 1000.f / std::max(screenHeight, 1.f);
}

void DailyQuestDragControl::OnEnable() { OpenDailyQuests(); }

void DailyQuestDragControl::OnDisable() {
  closing_ = false;
  if (fadeImage) fadeImage->SetColor({0, 0, 0, 0});
  if (movingGroupRect) movingGroupRect->SetAnchoredPosition({movingGroupRect->AnchoredPosition().x, startPositionY});
  if (coinsCanvas) coinsCanvas->SetSortingOrder(0);
  if (dailyQuestButtonGo) dailyQuestButtonGo->SetActive(true);
}

void DailyQuestDragControl::OpenDailyQuests() {
  StopTask(openTask_);
  closing_ = false;
  FadeScreen(true);
  openTask_ = StartTask(Move(openCurve, openCurveLength_, 0, false));
}

void DailyQuestDragControl::CloseDailyQuests() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  StopTask(closeTask_);
  StopTask(openTask_);
  closing_ = true;
  FadeScreen(false);
  SoundManager::Play("dailyQuestsClose");
  closeTask_ = StartTask(Move(closeCurve, closeCurveLength_, startPositionY, true));
}

void DailyQuestDragControl::ButtonCloseDailyQuests() {
  if (!GetGameObject().ActiveSelf()) return;
  SoundManager::Play("guiTap");
  CloseDailyQuests();
}

engine::Task DailyQuestDragControl::Move(const engine::AnimationCurve& curve, float length, float target, bool close) {
  if (!movingGroupRect) co_return;
  if (close) {
    if (coinsCanvas) coinsCanvas->SetSortingOrder(0);
  } else if (dailyQuestButtonGo) {
    dailyQuestButtonGo->SetActive(false);
  }
  const engine::Vector2 at = movingGroupRect->AnchoredPosition();
  const float from = at.y;
  const double start = engine::Time::Now();
  for (;;) {
    const float t = static_cast<float>(engine::Time::Now() - start);
    if (t >= length) break;
    // The curve's value may leave the range 0 to 1, so the group can overshoot; the line after the
    // loop sets the exact end.
    movingGroupRect->SetAnchoredPosition({at.x, from + (target - from) * curve.EvaluateUnclamped(t)});
    co_await engine::NextFrame();
  }
  movingGroupRect->SetAnchoredPosition({at.x, target});
  if (close) {
    closing_ = false;
    if (dailyQuestButtonGo) dailyQuestButtonGo->SetActive(true);
    // Comes last, since deactivating the panel triggers OnDisable.
    GetGameObject().SetActive(false);
  } else if (coinsCanvas) {
    coinsCanvas->SetSortingOrder(2);
  }
}

void DailyQuestDragControl::FadeScreen(bool on) {
  StopTask(fadeTask_);
  if (!fadeImage) return;
  if (!GetGameObject().ActiveInHierarchy()) {
    fadeImage->SetColor({0, 0, 0, on ? fadeStrength : 0});
    return;
  }
  fadeTask_ = StartTask(Fade(on ? fadeStrength : 0));
}

engine::Task DailyQuestDragControl::Fade(float target) {
  const float from = fadeImage->GetColor().a;
  const double start = engine::Time::Now();
  // With a fadeTime of 0 the loop is skipped, so nothing is divided by zero.
  while (engine::Time::Now() - start < fadeTime) {
    const float share = static_cast<float>((engine::Time::Now() - start) / fadeTime);
    fadeImage->SetColor({0, 0, 0, from + (target - from) * share});
    co_await engine::NextFrame();
  }
  fadeImage->SetColor({0, 0, 0, target});
}

void DailyQuestDragControl::OnBeginDrag(engine::PointerEventData&) { startSwipeTime_ = engine::Time::Now(); }

void DailyQuestDragControl::OnDrag(engine::PointerEventData& e) {
  if (!movingGroupRect) return;
  engine::Vector2 at = movingGroupRect->AnchoredPosition();
  // Screen pixels grow downwards, the group's position upwards.
  at.y = std::max(0.f, at.y - e.delta.y * ratioScreenY);
  movingGroupRect->SetAnchoredPosition(at);
}

void DailyQuestDragControl::OnEndDrag(engine::PointerEventData&) {
  // Only the time since the drag began counts here, not the distance.
  if (engine::Time::Now() - startSwipeTime_ < swipeCloseTime) {
    CloseDailyQuests();
    return;
  }
  const float y = movingGroupRect ? movingGroupRect->AnchoredPosition().y : 0;
  // With a closed place of 1500 and a factor of 0.3, letting go at 450 or more closes; below that
  // the group slides back to 0.
  if (y >= startPositionY * closeFactor)
    CloseDailyQuests();
  else
    OpenDailyQuests();
}

void DailyQuestDragControl::OnPointerClick(engine::PointerEventData& e) {
  // A click that ends a drag is left to OnEndDrag.
  if (!e.dragging) CloseDailyQuests();
}

}  // namespace thunk
