// The Meditation combo and the golden rush in the whole main scene: points of sticks and
// flips banked as coins 3 s after the last stick, the loss paying what stood at the swipe,
// the rush on the eighth stick in a row with its draining bars, and the onboarding's gates.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"

#include "PlayFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "core/records/PlayerData.h"
#include "doubles/RecordingGuiManager.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "modes/meditation/ZenComboCounterBarControl.h"
#include "play/GoldenRushControl.h"
#include "play/SoundController.h"
#include "screens/FirstDateModule.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;
using thunk::GameState;

// Drives the Meditation rules by raising the game's events directly instead of sending touches.
// The tests read the counters, the coins and the recorded animator triggers after a chosen number
// of frames.
class MeditationComboTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    ASSERT_EQ(Manager().GetGeneratorMode(), GameMode::Meditation);
    ASSERT_EQ(Play().coinsMultiplier, 1);
    // Earned() subtracts this starting balance, so the expectations hold whatever the stored
    // player owns.
    coins = Manager().Coins();
    // The play screen shows the combo row, so its animator runs.
    Bars().GetGameObject().SetActive(true);
    Frames(1);
  }
  // Whether the row's last rush trigger was the one that enters the rush.
  bool RushShown() {
    // The log is searched from its end, and other triggers are skipped, so the latest enter or
    // exit decides. With neither in the log the row counts as not in a rush.
    const auto& log = Bars().anim->TriggerLog();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (*it == "zenGoldenRushEnter" || *it == "zenGoldenRushExit") return *it == "zenGoldenRushEnter";
    return false;
  }
  void Swipe() {
    float force = 1;
    EventManager::KnifeSwiped(force);
  }
  void Flip() { EventManager::KnifeTurned(); }
  void Stick() { EventManager::KnifeThrusted(Knife().GetTransform().Position(), false); }
  // A quick throw: swipe, flips, stick, a few frames.
  void Throw(int flips) {
    // The swipe has to come first, since flips without a preceding swipe score nothing.
    Swipe();
    for (int i = 0; i < flips; ++i) Flip();
    Stick();
    Frames(5);
  }
  void Onboarding(int state) {
    // The number goes into the record before LoadState is called, so that the onboarding module
    // takes it up from there without playing through the earlier steps.
    Manager().pdCollector->playerDataU11.firstDateState = state;
    Manager().firstDateModule->LoadState();
  }
  test::RecordingGuiManager& Gui() { return Recorded<test::RecordingGuiManager>(Manager().guiManager.Get()); }
  thunk::ZenComboCounterBarControl& Bars() { return *Play().zenComboCounterBarControl; }
  int Earned() { return Manager().Coins() - coins; }
  int coins = 0;
};

TEST_F(MeditationComboTest, SticksAndFlipsAreBankedAsCoinsThreeSecondsAfterTheLastStick) {
  Throw(1);
  Throw(0);
  Throw(1);
  EXPECT_EQ(Play().ActualCurrentNumberStat, 5) << "3 sticks and 2 flips";
  // ActualCurrentNumberStat counts at once, while CurrentNumberStat catches up when the flying
  // pictures arrive. The returned flight time is taken off the later waits.
  const int flight = Arrive();
  EXPECT_EQ(Play().CurrentNumberStat, 5);
  EXPECT_EQ(Earned(), 0);
  ASSERT_LT(flight, 59 * 2 - 5) << "the pictures arrive before the banking";
  // The wait is counted from the last stick. Throw already ran 5 frames and Arrive ran the flight,
  // so both are subtracted from the 118 frames that make up 2 s at 59 frames a second.
  Frames(59 * 2 - 5 - flight);
  const auto& triggers = Gui().currentNumberAnim->TriggerLog();
  EXPECT_FALSE(triggers.empty());
  // A failed EXPECT does not stop the test, so the empty log is handled here before back() is
  // called.
  EXPECT_EQ(triggers.empty() ? "" : triggers.back(), "action") << "2 s after the stick the counter animates";
  EXPECT_EQ(Earned(), 0);
  // This brings the total to 178 frames after the stick, just past the 177 that make 3 s.
  Frames(60);
  EXPECT_EQ(Earned(), 5);
  EXPECT_EQ(Manager().Data().meditationMaxThrust, 5);
  EXPECT_EQ(Gui().bestNumber->GetText(), "5");
  EXPECT_EQ(Play().CurrentNumberStat, 0);
  EXPECT_EQ(Play().ActualCurrentNumberStat, 0);

  // A smaller bank pays but leaves the best.
  Throw(0);
  // 200 frames outlast the 3 s delay, so this single stick is banked alone: the total goes from 5
  // to 6, and the best stays at 5.
  Frames(200);
  EXPECT_EQ(Earned(), 6);
  EXPECT_EQ(Manager().Data().meditationMaxThrust, 5);

  // A swipe within the 3 s lets the points run on.
  Throw(0);
  // Together with the 5 frames inside Throw this makes 155, short of the 177 at which the first
  // stick would be banked. The second swipe therefore finds the point still open, and the counter
  // reaches 2.
  Frames(150);
  Throw(0);
  EXPECT_EQ(Earned(), 6);
  EXPECT_EQ(Play().ActualCurrentNumberStat, 2);
}

// Two throws of one stick and one flip give 4 points, which the next swipe fixes as the amount a
// loss would pay. The two later flips raise the running counter to 6 but not the payment or the
// best.
TEST_F(MeditationComboTest, ALossPaysWhatTheCounterHeldAtTheSwipe) {
  Throw(1);
  Throw(1);
  ASSERT_EQ(Play().ActualCurrentNumberStat, 4);
  Swipe();
  Flip();
  Flip();
  EXPECT_EQ(Play().ActualCurrentNumberStat, 6);
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_EQ(Earned(), 4) << "flips of the lost throw are not paid";
  EXPECT_EQ(Manager().Data().meditationMaxThrust, 4);
  Frames(31);
  EXPECT_EQ(Play().CurrentNumberStat, 0);
  // The wait runs past the 3 s banking delay, which would show a second payment if the loss had
  // left the delay running.
  Frames(200);
  EXPECT_EQ(Earned(), 4) << "paid once";
}

TEST_F(MeditationComboTest, TheEighthStickInARowStartsTheRushAndItsBarsDrain) {
  thunk::SoundController& sound = *thunk::ServiceProvider::SoundController();
  engine::Renderer* look = Knife().GetGameObject().GetComponentInChildren<engine::Renderer>(true);
  ASSERT_NE(look, nullptr);
  // The material is kept before the rush replaces it with gold, so the end of the test can check
  // that the same one returns.
  const auto own = look->SharedMaterial();
  // Throws without flips make bars and sticks easy to match: seven throws show seven bars, and the
  // eighth sets off the rush.
  for (int i = 1; i <= 7; ++i) Throw(0);
  EXPECT_FALSE(Play().InZenCombo);
  EXPECT_EQ(Bars().bars.Shown(), 7);
  Throw(0);
  ASSERT_TRUE(Play().InZenCombo) << "the eighth stick";
  EXPECT_EQ(Play().goldenRushControl->rushes, 1) << "the banner";
  EXPECT_EQ(look->SharedMaterial(), Play().goldMaterial) << "the weapon is gold";
  EXPECT_TRUE(RushShown());
  EXPECT_TRUE(sound.goldenRushThemeLink.has_value()) << "its theme";
  // The particle object is optional, so its state is tested only when the scene has one.
  if (Play().curGoldenRushParticlesGo) {
    EXPECT_TRUE(Play().curGoldenRushParticlesGo->ActiveSelf());
  }

  const int before = Play().ActualCurrentNumberStat;
  Throw(0);
  // A stick's single point is multiplied by 2 for the rush, 1 for the weapon and 1 for the club.
  EXPECT_EQ(Play().ActualCurrentNumberStat - before, 2) << "2 x 1 x 1";
  EXPECT_EQ(Bars().bars.Shown(), 8) << "no bars during a rush";
  Manager().ProfessionalClubActivated = true;
  Play().ChangeWeapon(Play().curWeaponId, thunk::CoinsRatio::x2, thunk::Weight::None);
  // The weapon change ends the rush: start one again on the x2 weapon.
  Play().SetGoldenRushImmediately();
  ASSERT_TRUE(Play().InZenCombo);
  const int club = Play().ActualCurrentNumberStat;
  Throw(0);
  // The factors multiply rather than add: 2 for the rush, 2 for the x2 weapon and 3 for the club
  // give 12.
  EXPECT_EQ(Play().ActualCurrentNumberStat - club, 12) << "2 x 2 x 3";
  Manager().ProfessionalClubActivated = false;
  Play().ChangeWeapon(Play().curWeaponId, thunk::CoinsRatio::x1, thunk::Weight::None);
  // The change back to x1 ends the rush as well, so it is started anew. That also gives the drain
  // below a full row and a fresh start time.
  Play().SetGoldenRushImmediately();

  // One bar every 1.5 s: 8 bars in 12 s.
  EXPECT_EQ(Play().ComboBars, 8);
  // 1.5 s is 88.5 frames at 59 a second, so 88 frames leave the first bar standing and two more
  // take it away.
  Frames(88);
  EXPECT_EQ(Play().ComboBars, 8);
  Frames(2);
  EXPECT_EQ(Play().ComboBars, 7);
  // The remaining seven bars need about 620 frames, and 708 are run, so the row is empty with time
  // to spare.
  Frames(59 * 12);
  EXPECT_EQ(Play().ComboBars, 0);
  EXPECT_TRUE(Play().InZenCombo) << "the rush lasts until the next landing";
  const int last = Play().ActualCurrentNumberStat;
  Throw(0);
  EXPECT_EQ(Play().ActualCurrentNumberStat - last, 2) << "the ending landing still scores double";
  EXPECT_FALSE(Play().InZenCombo);
  EXPECT_EQ(Play().comboRatio, 1);
  EXPECT_EQ(look->SharedMaterial(), own) << "the weapon's own look is back";
  EXPECT_FALSE(RushShown());
  EXPECT_FALSE(sound.goldenRushThemeLink.has_value());
}

TEST_F(MeditationComboTest, TheMenuEndsARushAtOnce) {
  Play().SetGoldenRushImmediately();
  ASSERT_TRUE(Play().InZenCombo);
  EventManager::Menu();
  EXPECT_FALSE(Play().InZenCombo);
  EXPECT_FALSE(RushShown());
  EXPECT_FALSE(thunk::ServiceProvider::SoundController()->goldenRushThemeLink.has_value());
  // 14 s is longer than the 12 s a full row takes to drain, so a drain left running would have
  // emptied it.
  Frames(59 * 14);
  EXPECT_EQ(Play().ComboBars, 8) << "no bar drains in the menu";
}

// Points and bars are gated separately: state 12 gives neither, 13 gives bars alone, and from 14
// on both count. Bars outlive a reset in states 14 to 16 and are cleared again in 17.
TEST_F(MeditationComboTest, TheOnboardingGatesPointsAndBars) {
  struct Case {
    int state;
    bool points, bars, barsKeptOverReset;
  } cases[] = {
      {12, false, false, false}, {13, false, true, false},
      // The swipe in 14 starts the rush practice (15), so its stick scores.
      {14, true, true, true},    {15, true, true, true},   {16, true, true, true},
      {17, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Onboarding(c.state);
    Play().ResetStats(true);
    // ResetStats keeps the bars in states 14 to 16, so they are zeroed separately. Otherwise a bar
    // from the previous case would be counted in the next one.
    Play().SetComboBars(0);
    Throw(1);
    EXPECT_EQ(Play().ActualCurrentNumberStat, c.points ? 2 : 0);
    EXPECT_EQ(Play().ComboBars, c.bars ? 1 : 0);
    Play().ResetStats(true);
    EXPECT_EQ(Play().ComboBars, c.barsKeptOverReset ? 1 : 0);
  }
}

// Each way of leaving must pay the open 3 points immediately, and the 3 s banking must not pay
// them again. The sums add up over the cases, giving 3, 6 and 9.
TEST_F(MeditationComboTest, LeavingBeforeTheCounterIsPaidPaysItAtOnce) {
  struct Case {
    const char* name;
    void (*leave)();
  } cases[] = {
      {"menu", [] { EventManager::Menu(); }},
      {"mode switch", [] { thunk::ServiceProvider::GameManager()->SetNewMode(GameMode::Endless); }},
      {"weapon change", [] { EventManager::SetWeapon(); }},
  };
  int paid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left the mode or the play state, so both are restored before new
    // points are made.
    Manager().SetNewMode(GameMode::Meditation);
    EventManager::GamePlay();
    Frames(3);
    Throw(1);
    Throw(0);
    c.leave();
    paid += 3;
    EXPECT_EQ(Earned(), paid);
    Frames(200);
    EXPECT_EQ(Earned(), paid) << "paid once";
  }
}

}  // namespace

namespace {

// The later steps read flipsCounted because the restart zeroes the points. This count stays at 1
// across it, so any flip wrongly accepted would show.
TEST_F(MeditationComboTest, FlipsScoreOnlyInPlayAfterASwipe) {
  Flip();
  EXPECT_EQ(Play().ActualCurrentNumberStat, 0) << "no swipe since the restart";
  Swipe();
  Flip();
  EXPECT_EQ(Play().ActualCurrentNumberStat, 1);
  EventManager::GameOver(&engine::Collider::Empty());
  Flip();
  EXPECT_EQ(Play().flipsCounted, 1) << "nothing after the loss";
  Frames(31);
  Flip();
  EXPECT_EQ(Play().flipsCounted, 1) << "the restart waits for a new swipe";
  Manager().SetNewMode(GameMode::Endless);
  Frames(3);
  Swipe();
  Flip();
  EXPECT_EQ(Play().flipsCounted, 1) << "flips score in Meditation only";
}

}  // namespace
