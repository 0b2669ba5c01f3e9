// The Weapons screen's pages: the page of a number, swipes that turn or snap back, the
// pages achievement, the onboarding gate and the guided scroll.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "doubles/RecordingAchivmentsControl.h"
#include "doubles/RecordingFirstDateModule.h"
#include "core/hub/ServiceProvider.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "progression/AchivmentsControl.h"
#include "progression/AutoScroller.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::AutoScroller;
using thunk::ScrolState;

class ShopPagesTest : public GameSceneTest {
 protected:
  // Registered before Open boots the scene, so the scene is built with the real shop.
  ShopPagesTest() { thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>(); }

  // The onboarding state is forced after the boot and before the button, so the Weapons screen
  // opens under it. The 40 frames let the opening scroll settle.
  void Open(int state = 38) {
    StoreReturningPlayer();
    Boot(3);
    ForceState(state);
    thunk::ServiceProvider::GuiManager()->ButtonWeapons();
    Frames(40);
  }
  void ForceState(int state) {
    Recorded<RecordingFirstDateModule>(Manager().firstDateModule.Get()).ForceState(static_cast<thunk::FirstDateState>(state));
  }
  AutoScroller& Pages() { return *thunk::ServiceProvider::ShopManager()->autoScroller; }
  // A horizontal swipe of `dx` screen pixels over the strip, then the scroll's frames.
  void Swipe(float dx) {
    // The whole distance goes into one drag event, which also ends the drag, so the strip judges a
    // single move of dx.
    engine::PointerEventData e;
    e.pressPosition = {300, 200};
    e.delta = {dx, 0};
    e.position = {300 + dx, 200};
    Pages().OnDrag(e);
    Pages().OnEndDrag(e);
    Frames(40);
  }
  void ExpectOn(ScrolState page) {
    EXPECT_EQ(Pages().state, page);
    // Checks the resting place as well as the state, since the state alone would not show a scroll
    // that stopped short. The page's enum value is the row in the offsets table: first is left,
    // second is right.
    EXPECT_FLOAT_EQ(Pages().Left(), AutoScroller::kPageOffsets[static_cast<size_t>(page)].first);
    EXPECT_FLOAT_EQ(Pages().Right(), AutoScroller::kPageOffsets[static_cast<size_t>(page)].second);
  }
};

TEST(ShopPageOf, NumbersFallOnTheirPages) {
  // Pairs on both sides of a page's edge, such as 12 and 13 or 114 and 115, with the ends of the
  // catalogue. Number 0 falls on the first page.
  const std::pair<int, ScrolState> cases[] = {{0, ScrolState::L},   {12, ScrolState::L},   {13, ScrolState::L2},
                                              {60, ScrolState::M2}, {61, ScrolState::M3},  {66, ScrolState::M3},
                                              {67, ScrolState::M4}, {114, ScrolState::M7}, {115, ScrolState::L3},
                                              {126, ScrolState::L3}};
  for (const auto& [number, page] : cases) EXPECT_EQ(AutoScroller::PageOf(number), page) << number;
}

TEST_F(ShopPagesTest, SwipesTurnPagesShortOnesSnapBackAndTheLastTurnIsReported) {
  Open();
  ExpectOn(ScrolState::L);
  Swipe(40);  // toward the previous page on L: nothing
  ExpectOn(ScrolState::L);
  Swipe(-10);  // too short
  ExpectOn(ScrolState::L);
  Swipe(-300);
  ExpectOn(ScrolState::L2);
  // Takes a weapon number and not a page: 110 lies on M7, so this jumps to the page before the
  // last without swiping through the middle.
  Pages().SetScrolState(110);
  Frames(40);
  ExpectOn(ScrolState::M7);
  auto& achievements = Recorded<RecordingAchivmentsControl>(thunk::AchivmentsControl::Instance());
  Swipe(-300);
  ExpectOn(ScrolState::L3);
  // Turning onto the last page asks for the check once. The next swipe has no page to turn to, so
  // the count stays at 1.
  EXPECT_EQ(achievements.allPagesChecks, 1);
  Swipe(-300);
  ExpectOn(ScrolState::L3);
  EXPECT_EQ(achievements.allPagesChecks, 1);
  Swipe(300);
  ExpectOn(ScrolState::M7);
}

TEST_F(ShopPagesTest, PagesStayBeforeTheOnboardingLetsThemTurn) {
  Open(13);
  // At onboarding state 13 neither a jump to the last weapon nor a long swipe may move the strip.
  Pages().SetScrolState(126);
  Swipe(-300);
  Frames(40);
  ExpectOn(ScrolState::L);
}

TEST_F(ShopPagesTest, TheGuidedScrollEndsOnTheFirstPageAndTellsTheOnboarding) {
  Open(9);
  // The guided scroll outlasts the 40 frames spent in Open, so it gets time to run out and come to
  // rest.
  Frames(200);
  EXPECT_FLOAT_EQ(Pages().Left(), 0);
  EXPECT_EQ(Pages().state, ScrolState::L);
  EXPECT_EQ(Manager().FirstDateState(), static_cast<int>(thunk::FirstDateState::ShopScrollFinished));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(ShopPagesTest, TappingACardShowsItsWeapon) {
  // Set before the screen is built, so the card's corners and the scale below belong to this size.
  engine::Application::SetScreen(1080, 1920, 320);
  Open();
  thunk::ShopManager& shop = *thunk::ServiceProvider::ShopManager();
  auto* rect = engine::RectTransform::Of(shop.shopData->Item(7).toggle->GetGameObject());
  engine::Vector2 corners[4];
  rect->GetCanvasCorners(corners);
  const float scale = rect->GetCanvas()->ScaleFactor();
  // The middle of two opposite corners, scaled from canvas units to pixels. Canvas y grows upward
  // and input y downward, so it is taken from the screen height of 1920.
  const float x = (corners[0].x + corners[2].x) / 2 * scale, y = 1920 - (corners[0].y + corners[2].y) / 2 * scale;
  input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
  // Press and release go in separate frames, so the input sees a press before it sees the release.
  Frames(1);
  input->Queue({engine::InputEventType::Up, 0, {x, y}, {}});
  Frames(3);
  EXPECT_EQ(shop.curItem, &shop.shopData->Item(7));
}

}  // namespace
}  // namespace test
