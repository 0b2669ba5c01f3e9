// The swipe line and the onboarding's swipe hints: colours and the followed-swipe flag by the
// points of a swipe, the setting, the mode, and the throw the six onboarding states refuse.
#include <gtest/gtest.h>

#include "OnboardingFixture.h"
#include "core/records/PlayerDataU1.h"
#include "engine/animation/Animator.h"
#include "screens/DragHelper.h"

namespace {

using thunk::DragColor;
using thunk::FirstDateState;

// Drives the swipe hint with points measured from the middle of the play surface, and checks the
// hint colour together with the manager's CompleteDrag flag. Three tests call Down, BeginDrag,
// Drag and Up on the helper directly; SetUp has already forced ComboFreeGame and switched the
// combo helper on, so a swipe is judged from the first touch. The last test sends whole swipes
// through SwipeAt and reads the throw counter and the knife's height, since there the flag decides
// whether a throw happens.
class DragHintTest : public test::OnboardingTest {
 protected:
  // A fatal failure here, such as a null helper, keeps the test body from running, so the tests
  // use the pointer unchecked.
  void SetUp() override {
    BootAtState(32);
    Manager().gamePlayModule->GetCurrentKnifeControl();
    helper = Manager().clickDetector->GetComponentInChildren<thunk::DragHelper>(true);
    ASSERT_NE(helper, nullptr);
    Onboarding().ForceState(FirstDateState::ComboFreeGame);
    helper->comboDragHelper->SetActive(true);
    Frames(1);
  }
  // A point of the play surface (its middle at 0, 0) as a screen point, y up.
  engine::Vector2 Screen(engine::Vector2 local) { return {local.x + 540, local.y + 960}; }
  engine::Animator& Colours() { return *helper->tutorAnim; }

  thunk::DragHelper* helper = nullptr;
};

// The first row is followed; each later row breaks one bound. A value equal to a bound is already
// outside: 220 fails as a start x, and 420 as an end y.
TEST_F(DragHintTest, ColoursAndTheFollowedFlagByTheSwipesPoints) {
  // Combo zones: start x (-220, 220) y (-720, -260), end x (-260, 260) y (-60, 420).
  struct Case {
    const char* what;
    engine::Vector2 start, end;
    // The colour after the last Drag, and the one after Up: a failed swipe stays white under the
    // finger and turns red on release.
    DragColor dragged, released;
    bool complete;
  } cases[] = {
      {"followed", {0, -400}, {0, 100}, DragColor::Green, DragColor::Green, true},
      {"starts below the start zone", {0, -800}, {0, 100}, DragColor::White, DragColor::Red, false},
      {"ends short of the end zone", {0, -400}, {0, -100}, DragColor::White, DragColor::Red, false},
      {"starts on the start zone's side", {220, -400}, {0, 100}, DragColor::White, DragColor::Red, false},
      {"starts on its lower border", {0, -720}, {0, 100}, DragColor::White, DragColor::Red, false},
      {"ends on the end zone's side", {0, -400}, {260, 100}, DragColor::White, DragColor::Red, false},
      {"ends on its upper border", {0, -400}, {0, 420}, DragColor::White, DragColor::Red, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset by hand, because a touch leaves the flag alone and the first row's true could carry
    // over into the failing rows.
    Manager().CompleteDrag = false;
    Colours().ClearTriggerLog();
    // Screen adds (540, 960), so a start of (0, -400) goes in as (540, 560).
    helper->Down(Screen(c.start));
    helper->BeginDrag();
    helper->Drag(Screen(c.end));
    EXPECT_EQ(helper->ComboDragColor(), c.dragged);
    helper->Up();
    EXPECT_EQ(helper->ComboDragColor(), c.released);
    EXPECT_EQ(Manager().CompleteDrag, c.complete);
    // An empty log reads as "", so a missing trigger fails the comparison below instead of calling
    // back() on an empty container.
    const std::string last = Colours().TriggerLog().empty() ? "" : Colours().TriggerLog().back();
    EXPECT_EQ(last, c.released == DragColor::Red ? "ComboDragRed" : c.dragged == DragColor::Green ? "ComboDragGreen" : "");
  }
}

TEST_F(DragHintTest, AGreenSwipeLeftAgainTurnsWhiteAndTheNextTouchKeepsTheFlag) {
  helper->Down(Screen({0, -400}));
  helper->Drag(Screen({0, 100}));
  ASSERT_TRUE(Manager().CompleteDrag);
  // At y -100 the point is 40 short of the end zone's lower bound of -60, which takes back both
  // the green and the flag.
  helper->Drag(Screen({0, -100}));
  EXPECT_EQ(helper->ComboDragColor(), DragColor::White);
  EXPECT_FALSE(Manager().CompleteDrag) << "left the end zone while green";
  helper->Up();
  EXPECT_EQ(helper->ComboDragColor(), DragColor::Red);

  helper->Down(Screen({0, -400}));
  EXPECT_EQ(helper->ComboDragColor(), DragColor::White) << "the next touch";
  helper->Drag(Screen({0, 100}));
  helper->Up();
  ASSERT_TRUE(Manager().CompleteDrag);
  // (0, 0) lies above the start zone, whose y ends at -260, so this touch cannot begin a followed
  // swipe. A true flag may therefore still belong to the swipe before.
  helper->Down(Screen({0, 0}));
  EXPECT_EQ(helper->ComboDragColor(), DragColor::White);
  EXPECT_TRUE(Manager().CompleteDrag) << "a touch does not clear the flag";
}

// Both halves repeat the swipe that turns green in the first test, so the setting or the mode
// alone accounts for the missing hint. With the setting off the line is hidden too; in another
// mode it is still drawn.
TEST_F(DragHintTest, WithTheSettingOffOrInAnotherModeNoHintIsJudged) {
  Manager().DataU1().drag = false;
  helper->Down(Screen({0, -400}));
  helper->BeginDrag();
  helper->Drag(Screen({0, 100}));
  helper->Up();
  EXPECT_FALSE(Manager().CompleteDrag);
  EXPECT_EQ(helper->ComboDragColor(), DragColor::White);
  EXPECT_FALSE(helper->up->GetGameObject().ActiveSelf()) << "nothing drawn";

  // Switched back on so that the mode is the one difference left.
  Manager().DataU1().drag = true;
  thunk::EventManager::SwitchMode(thunk::GameMode::Trees);
  Frames(5);
  helper->Down(Screen({0, -400}));
  helper->BeginDrag();
  EXPECT_TRUE(helper->line->GetGameObject().ActiveSelf()) << "the line is drawn";
  helper->Drag(Screen({0, 100}));
  helper->Up();
  EXPECT_FALSE(Manager().CompleteDrag);
  EXPECT_EQ(helper->ComboDragColor(), DragColor::White);
}

TEST_F(DragHintTest, InTheRefusingStatesAThrowWithoutAFollowedSwipeStaysOnThePlatform) {
  for (FirstDateState state : {FirstDateState::ThrowKnife, FirstDateState::ComboFreeGame,
                               FirstDateState::ComboPrepareGoldRushGame, FirstDateState::ArcadePrepare,
                               FirstDateState::ArcadeStartGame, FirstDateState::ArcadePlay}) {
    SCOPED_TRACE(static_cast<int>(state));
    Onboarding().ForceState(state);
    Manager().CompleteDrag = false;
    // Counter and position are read anew for each state, so the checks compare within one state.
    const int throws = Manager().DataU9().allThrows;
    const engine::Vector3 before = Play().GetCurrentKnifeControl()->GetTransform().Position();
    // Starts at (0, -440) from the middle and moves 500 right and 450 up, to (500, 10): the height
    // fits the end zone, but x is past 260.
    SwipeAt(540, 1400, 500, 450);  // ends right of the end zone
    Frames(30);
    EXPECT_EQ(Manager().DataU9().allThrows, throws);
    const engine::Vector3 after = Play().GetCurrentKnifeControl()->GetTransform().Position();
    EXPECT_NEAR(after.y, before.y, 0.05f) << "still on the platform";
  }
  // A followed swipe in ComboFreeGame throws.
  Onboarding().ForceState(FirstDateState::ComboFreeGame);
  const int throws = Manager().DataU9().allThrows;
  // The same start moved 100 right ends at (100, 10), inside the end zone, and adds exactly one
  // throw.
  SwipeAt(540, 1400, 100, 450);
  Frames(10);
  EXPECT_TRUE(Manager().CompleteDrag);
  EXPECT_EQ(Manager().DataU9().allThrows, throws + 1);
}

}  // namespace
