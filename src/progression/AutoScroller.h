#pragma once
// Turns the Weapons screen's card pages: the content strip slides between fixed page offsets
// with an eased scroll, after a swipe, to the page of a weapon number, and in the guided
// scroll of the first shop visit.
#include <array>
#include <utility>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"
#include "screens/FirstDateGates.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace thunk {

class GameManager;

// The pages, named like the shop's card containers.
enum class ScrolState { L = 0, L2 = 1, M = 2, H = 3, M2 = 4, M3 = 5, M4 = 6, M5 = 7, M6 = 8, M7 = 9, L3 = 10 };

// Sits on the strip, so drags that start on a card turn the pages while taps reach the card.
class AutoScroller : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
 public:
  static constexpr int kPageCount = 11;
  // Pages turn from this onboarding state on; the guided scroll runs at ShopFirstOpen.
  static constexpr int kScrollState = first_date_gates::kShopDragFrom;
  static constexpr int kGuidedState = first_date_gates::kShopGuidedScrollState;
  // (left, right) strip offsets that show each page.
  static constexpr std::array<std::pair<float, float>, kPageCount> kPageOffsets{{{0, 6632},
                                                                                 {-650, 5982},
                                                                                 {-1321, 5311},
                                                                                 {-1987, 4645},
                                                                                 {-2653, 3979},
                                                                                 {-3324, 3308},
                                                                                 {-3995, 2637},
                                                                                 {-4656, 1976},
                                                                                 {-5322, 1310},
                                                                                 {-5988, 644},
                                                                                 {-6632, 0}}};

  void Awake() override;
  void OnEnable() override;

  // The page holding a weapon number (12 or less: L; 115 and more: L3).
  static ScrolState PageOf(int number);
  // Scrolls to the page of a weapon number; nothing while the strip is hidden or before
  // the onboarding lets pages turn.
  void SetScrolState(int number);
  // Eases the strip to these offsets over the curve's length.
  engine::TaskHandle Scroll(float left, float right);

  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // The strip's current offsets.
  float Left() const;
  float Right() const;

  // --- set in the scene -----------------------------------------------------------------
  engine::Ref<engine::RectTransform> rect;
  engine::AnimationCurve curve;
  float swipeSens = 60;

  // --- run state ------------------------------------------------------------------------
  ScrolState state = ScrolState::L;
  float curveLenght = 0;
  float ratioScreenX = 1;
  float cacheRectRight = 6632;
  // The guided scroll is under way.
  bool guiding = false;

 private:
  engine::Task ScrollTask(float left, float right);
  engine::Task TutorScroll();
  void Apply(float left, float right);
  void ScrollToPage(ScrolState page);
  bool PagesTurn() const;
  int OnboardingState() const;

  engine::Ref<GameManager> gameManager_;
};

}  // namespace thunk
