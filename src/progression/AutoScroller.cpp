/*
 * Slides a wide strip sideways by writing its left and right offsets, and keeps in state the page
 * it is heading for. A drag shifts the offsets directly; its end picks a neighbouring page or the
 * same one, while SetScrolState picks a page by weapon number. Both then go through ScrollToPage,
 * whose slide runs as a task over the following frames. Awake takes the screen ratio and the
 * right-hand limit that drags are measured with.
 */
#include "progression/AutoScroller.h"

#include <algorithm>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "progression/AchivmentsControl.h"
#include "screens/FirstDateModule.h"

namespace thunk {
namespace {

float Lerp(float a, float b, float k) { return a + (b - a) * k; }

}  // namespace

void AutoScroller::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  curveLenght = curve.LastKeyTime();
  state = ScrolState::L;
  const int width = engine::Application::ScreenWidth();
  // Turns pixels into thousandths of the screen width, so a swipe is judged by its share of the
  // screen: at 1080 pixels the factor is about 0.926.
  ratioScreenX = width > 0 ? 1000.f / static_cast<float>(width) : 1;
  // The strip must stand at page L here: its right offset becomes OnDrag's limit on both sides.
  if (rect) cacheRectRight = rect->OffsetMax().x;
}

void AutoScroller::OnEnable() {
  if (OnboardingState() == kGuidedState) StartTask(TutorScroll());
}

ScrolState AutoScroller::PageOf(int number) {
  if (number <= 12) return ScrolState::L;
  // 13 gives 12 / 12 = 1 (L2) and 60 gives 59 / 12 = 4 (M2). M3 holds just 61 to 66, so the later
  // range counts from 67: 114 gives 6 + 47 / 12 = 9 (M7).
  if (number <= 60) return static_cast<ScrolState>((number - 1) / 12);  // L2, M, H, M2
  if (number <= 66) return ScrolState::M3;
  if (number <= 114) return static_cast<ScrolState>(6 + (number - 67) / 12);  // M4 .. M7
  return ScrolState::L3;
}

int AutoScroller::OnboardingState() const {
  GameManager* manager = gameManager_ ? gameManager_.Get() : ServiceProvider::GameManager();
  return manager ? manager->FirstDateState() : 0;
}

bool AutoScroller::PagesTurn() const { return OnboardingState() >= kScrollState; }

float AutoScroller::Left() const { return rect ? rect->OffsetMin().x : 0; }
float AutoScroller::Right() const { return rect ? rect->OffsetMax().x : 0; }

void AutoScroller::Apply(float left, float right) {
  if (!rect) return;
  rect->SetOffsetMin({left, rect->OffsetMin().y});
  rect->SetOffsetMax({right, rect->OffsetMax().y});
}

void AutoScroller::SetScrolState(int number) {
  if (!GetGameObject().ActiveInHierarchy() || !PagesTurn()) return;
  ScrollToPage(PageOf(number));
}

void AutoScroller::ScrollToPage(ScrolState page) {
  const auto [left, right] = kPageOffsets[static_cast<size_t>(page)];
  Scroll(left, right);
  // Set while the slide is still running, so a swipe made meanwhile counts from the page being
  // approached.
  state = page;
}

engine::TaskHandle AutoScroller::Scroll(float left, float right) { return StartTask(ScrollTask(left, right)); }

engine::Task AutoScroller::ScrollTask(float left, float right) {
  const float startLeft = Left(), startRight = Right();
  const double start = engine::Time::Now();
  const float length = curveLenght > 0 ? curveLenght : curve.LastKeyTime();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - start);
    if (elapsed > length) break;
    const float k = curve.Length() > 0 ? curve.Evaluate(elapsed) : 1.f;
    Apply(Lerp(startLeft, left, k), Lerp(startRight, right, k));
    co_await engine::NextFrame();
  }
  // The last frame seldom falls exactly on the curve's end; this puts the strip on the exact
  // offsets.
  Apply(left, right);
}

engine::Task AutoScroller::TutorScroll() {
  guiding = true;
  const auto [hLeft, hRight] = kPageOffsets[static_cast<size_t>(ScrolState::H)];
  Apply(hLeft, hRight);
  co_await engine::WaitForSeconds(0.5);
  // Calls Scroll rather than ScrollToPage, so state is left alone while the strip passes these
  // pages. Each slide ends before the next one starts.
  for (ScrolState page : {ScrolState::M, ScrolState::L2, ScrolState::L}) {
    const auto [left, right] = kPageOffsets[static_cast<size_t>(page)];
    co_await engine::WaitForTask(Scroll(left, right));
  }
  guiding = false;
  GameManager* manager = gameManager_ ? gameManager_.Get() : ServiceProvider::GameManager();
  if (manager && manager->firstDateModule) manager->firstDateModule->ShopScrollFinished();
}

void AutoScroller::OnDrag(engine::PointerEventData& e) {
  if (!PagesTurn() || !rect) return;
  const float move = e.delta.x * ratioScreenX;
  Apply(std::clamp(Left() + move, -cacheRectRight, 0.f), std::clamp(Right() + move, 0.f, cacheRectRight));
}

void AutoScroller::OnEndDrag(engine::PointerEventData& e) {
  if (!PagesTurn()) return;
  const float d = (e.pressPosition.x - e.position.x) * ratioScreenX;
  const int page = static_cast<int>(state);
  // At 1080 pixels a swipe of 60 pixels gives 55.6, under the default 60, and the strip slides
  // back to its page; 80 pixels give 74 and turn it. A positive d is a move to the left, towards
  // the next page.
  if (std::abs(d) < swipeSens) {
    ScrollToPage(state);
  } else if (d > 0) {
    if (state == ScrolState::L3) return;
    if (state == ScrolState::M7)
      if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckAllCollectionsPages();
    ScrollToPage(static_cast<ScrolState>(page + 1));
  } else {
    if (state == ScrolState::L) return;
    ScrollToPage(static_cast<ScrolState>(page - 1));
  }
}

}  // namespace thunk
