// The coach's lines in the bubble: the start pause, the letter reveal, the closing pause,
// the tap that cuts a line short, and the reactions of the free combo game.
#include <gtest/gtest.h>

#include "OnboardingFixture.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/records/PlayerData.h"
#include "engine/ui/Text.h"
#include "screens/TypeWritterTextEffect.h"

namespace {

using thunk::FirstDateState;

// Drives the coach's speech bubble by whole frames and checks the onboarding state, the bubble
// text and the reveal effect after each step. A test forces a state, asks for a line with
// TypeNewText, then steps past the pauses, whose lengths are read from the module rather than
// written here. The second argument of TypeNewText decides whether the line closes by itself and
// moves the state on. ForceState has to come first, because the state moved on from is the one
// current when the line ends or is tapped away.
class OnboardingCoachTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    BootAtState(32);
    Onboarding().rootFirstDateGo->SetActive(true);
    Onboarding().mainAnimator->Play("Idle");  // the coach and the bubble shown
    Frames(2);
  }
  // The whole line is here as soon as the start pause ends, while letters are still being
  // revealed; progress has to be read from Effect().
  std::string Bubble() { return Onboarding().bubbleText->GetText(); }
  thunk::TypeWritterTextEffect& Effect() {
    return *Onboarding().bubbleText->GetGameObject().GetComponent<thunk::TypeWritterTextEffect>();
  }
  // Frames of `seconds` at the fixed 59 frames a second.
  static int FramesOf(float seconds) { return static_cast<int>(seconds * 59) + 1; }
};

TEST_F(OnboardingCoachTest, ALineWithoutTheClosingPauseStaysAndCannotBeCutShort) {
  Onboarding().ForceState(FirstDateState::ThrowKnife);
  Onboarding().TypeNewText("fd_throw", false);
  Frames(FramesOf(Onboarding().waitBuildTextStartPauseValue));
  EXPECT_EQ(Bubble(), "Swipe up along the arrow!");
  EXPECT_FALSE(Onboarding().AllowSkip());
  Onboarding().ButtonSkipBubble();
  Frames(59 * 5);
  EXPECT_EQ(Now(), FirstDateState::ThrowKnife);
  EXPECT_EQ(Bubble(), "Swipe up along the arrow!");
}

TEST_F(OnboardingCoachTest, ATapMovesOnOnceAndOnlyAfterTheStartPause) {
  struct Case {
    const char* when;
    float after;  // seconds after the line was asked for
  } cases[] = {{"while revealed", 0.5f}, {"in the closing pause", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Onboarding().ForceState(FirstDateState::ArcadeFinished);
    Onboarding().TypeNewText("fd_arcade_finished", true);
    Frames(3);
    Onboarding().ButtonSkipBubble();
    EXPECT_EQ(Now(), FirstDateState::ArcadeFinished) << "the start pause ignores taps";
    float wait = Onboarding().waitBuildTextStartPauseValue + c.after;
    // 30 letter delays outlast the 26 letters by four, landing after the reveal but before the
    // closing pause runs out and moves the state by itself.
    if (c.after == 0) wait += Onboarding().waitBuildTextPauseValue * 30;  // the line is 26 letters
    Frames(FramesOf(wait));
    ASSERT_TRUE(Onboarding().AllowSkip());
    EXPECT_EQ(c.after == 0, Onboarding().ClosingPause());
    Onboarding().ButtonSkipBubble();
    EXPECT_EQ(Now(), FirstDateState::ArcadeFinishedCollect);
    // No frame passes between the two taps, so the second meets the new state before any line of
    // its own can be skipped.
    Onboarding().ButtonSkipBubble();
    EXPECT_EQ(Now(), FirstDateState::ArcadeFinishedCollect) << "one state per tap";
  }
}

TEST_F(OnboardingCoachTest, AnEmptyLineClosesAfterBothPausesAndAMissingKeyIsTypedAsItself) {
  Onboarding().ForceState(FirstDateState::ArcadeFinishedBye);
  Onboarding().TypeNewText("", true);
  // Brackets the deadline: if the pauses summed to 2 s, FramesOf gives 119, so the state must hold
  // at frame 116 and have moved by frame 120.
  Frames(FramesOf(Onboarding().waitBuildTextStartPauseValue + Onboarding().waitTypeTextValue) - 3);
  EXPECT_EQ(Now(), FirstDateState::ArcadeFinishedBye);
  Frames(4);
  EXPECT_EQ(Now(), FirstDateState::ArcadeEnd);

  Onboarding().TypeNewText("fd_no_such_line", false);
  Frames(FramesOf(Onboarding().waitBuildTextStartPauseValue));
  EXPECT_EQ(Bubble(), "fd_no_such_line");
}

TEST_F(OnboardingCoachTest, TheRevealAndTheTypingOfALongLineEndTogether) {
  Onboarding().ForceState(FirstDateState::ThrowKnife);
  const std::string line = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";  // 40 letters
  ASSERT_EQ(line.size(), 40u);
  // The letters match no text key, so they are typed as they stand, which fixes the length at 40.
  Onboarding().TypeNewText(line, false);
  int typingEnd = -1, revealEnd = -1;
  for (int frame = 0; frame < 59 * 5 && (typingEnd < 0 || revealEnd < 0); ++frame) {
    Frames(1);

    if (typingEnd < 0 && !Onboarding().Typing()) typingEnd = frame;
    // Text and letter count are checked too, since an effect still idle before the line arrives is
    // also not writing.
    if (revealEnd < 0 && Bubble() == line && Effect().Letters() == 40 && !Effect().Writing()) revealEnd = frame;
  }
  // Without these checks, two ends never seen would both be -1 and pass as simultaneous.
  ASSERT_GE(typingEnd, 0);
  ASSERT_GE(revealEnd, 0);
  EXPECT_LE(std::abs(typingEnd - revealEnd), 1) << "typing " << typingEnd << ", reveal " << revealEnd;
  EXPECT_EQ(Effect().LettersShown(), 40);
}

TEST_F(OnboardingCoachTest, WithNoLetterDelayTheRevealShowsOneLetterAFrame) {
  Effect().SetLetterDelay(0);
  Onboarding().bubbleText->SetText("ABCDE");
  std::vector<int> shown;
  // Two frames more than letters, to show the count stops at 5.
  for (int i = 0; i < 7; ++i) {
    Frames(1);
    shown.push_back(Effect().LettersShown());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
}

TEST_F(OnboardingCoachTest, ReactionsPickThePoseByIndexAndAnEmptyListShowsNothing) {
  using P = thunk::FirstDateGirlPose;
  const std::pair<int, P> success[] = {{0, P::Yes}, {1, P::Yes}, {2, P::Yes}, {3, P::Look}, {4, P::Hi}};
  const std::pair<int, P> failure[] = {{0, P::Talk}, {1, P::Look}, {2, P::Look}, {3, P::Talk}, {4, P::Hi}};
  for (auto [index, pose] : success) EXPECT_EQ(thunk::FirstDateModule::GetGirlsPoseByIndex(index, true), pose) << index;
  for (auto [index, pose] : failure) EXPECT_EQ(thunk::FirstDateModule::GetGirlsPoseByIndex(index, false), pose) << index;

  // No success pose in the table above is Talk, so a success reaction that slipped through would
  // change the pose.
  Onboarding().SetGirlPose(P::Talk);
  Onboarding().firstDateTexts.successfulTexts.clear();
  Onboarding().firstDateTexts.failTexts.clear();
  Onboarding().ForceState(FirstDateState::ComboFreeGame);
  Onboarding().bubbleText->SetText("kept");
  Onboarding().KnifeThrusted();
  Onboarding().KnifeFailed();
  Frames(60);
  EXPECT_EQ(Bubble(), "kept");
  EXPECT_TRUE(Onboarding().girlTalkGo->ActiveSelf());
  // Throws are still counted when there is no line to show.
  EXPECT_EQ(Onboarding().comboFreeGameThrustCount, 1);
  EXPECT_EQ(Onboarding().comboFreeGameFailCount, 1);
}

TEST_F(OnboardingCoachTest, TheEndlessRunShowsTheCountAndTheTarget) {
  Onboarding().ForceState(FirstDateState::ArcadePlay);
  Manager().Data().endlessTotalObjects = 3;
  Onboarding().KnifeThrusted();
  EXPECT_EQ(Bubble(), "3\\" + std::to_string(Onboarding().arcadePlatformValue));
  EXPECT_EQ(Onboarding().bubbleText->BestFitMaxSize(), Onboarding().bubbleTextMaxSizeCounting);
  // Reaching the target exactly is enough to end the run.
  Manager().Data().endlessTotalObjects = Onboarding().arcadePlatformValue;
  Onboarding().KnifeThrusted();
  EXPECT_EQ(Now(), FirstDateState::ArcadeFinished);
  EXPECT_EQ(Onboarding().bubbleText->BestFitMaxSize(), Onboarding().bubbleTextMaxSizeBase);
}

}  // namespace
