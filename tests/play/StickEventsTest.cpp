// What a stick of each mode reports, in the whole main scene: its analytics event, once, and
// the steps of its daily quests.
#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "core/types/WeaponClasses.h"
#include "engine/object/Transform.h"
#include "doubles/RecordingAchivmentsControl.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;

// Boots into play with analytics recorded, then fires stick and loss events by hand instead of
// throwing. The reports can so be checked without depending on where a weapon lands.
class StickEventsTest : public test::PlayTest {
 protected:
  // The constructor runs before SetUp, so the device is in place when the scene boots.
  StickEventsTest() : analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()) {}
  void SetUp() override { BootIntoPlay(); }

  int StickEvents() const {
    int n = 0;
    // The modes' event names differ only in their beginning; the shared ending counts sticks of
    // whichever mode.
    for (const auto& e : analytics.Events())
      n += e.name.ends_with("ThrowKnifeStickedSuccesfull");
    return n;
  }

  test::RecordingDailyQuestsControl& Quests() {
    return Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
  void Mode(GameMode mode) {
    Manager().SetNewMode(mode);
    Frames(3);
    // A fatal check inside a helper ends only the helper. The calling test goes on, with this
    // failure recorded.
    ASSERT_EQ(Manager().GetGeneratorMode(), mode);
  }

  thunk::platform::RecordingAnalyticsDevice& analytics;
};

TEST_F(StickEventsTest, EachModesStickSendsItsOwnEventOnce) {
  struct Case {
    GameMode mode;
    const char* event;
  } cases[] = {{GameMode::Endless, "ArcadeModeThrowKnifeStickedSuccesfull"},
               {GameMode::Meditation, "ComboModeThrowKnifeStickedSuccesfull"},
               {GameMode::Trees, "ClimbModeThrowKnifeStickedSuccesfull"},
               {GameMode::Target, "TargetModeThrowKnifeStickedSuccesfull"},
               {GameMode::Race, "RaceModeThrowKnifeStickedSuccesfull"},
               {GameMode::Fight, "FightModeThrowKnifeStickedSuccesfull"},
               {GameMode::Boom, "BoomModeThrowKnifeStickedSuccesfull"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Done here rather than through Mode so that a mode that failed to start ends the test at
    // once.
    Manager().SetNewMode(c.mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), c.mode);
    // The recorder keeps events from earlier modes, so the checks compare against counts taken
    // just before the stick.
    const int before = StickEvents();
    const int own = analytics.Count(c.event);
    // Target mode reports its sticks through the target event, which carries points; the other
    // modes use the thrust event.
    if (c.mode == GameMode::Target) {
      int points = 2;
      EventManager::KnifeTarget(points);
    } else {
      EventManager::KnifeThrusted({0, 1, 0}, true);
    }
    EXPECT_EQ(analytics.Count(c.event), own + 1);
    // Together with the line above: the total rose by one and so did this mode's own event, so no
    // other event slipped in.
    EXPECT_EQ(StickEvents(), before + 1) << "no other mode's stick event";
    Frames(90);
  }
}

TEST_F(StickEventsTest, StickOnANewPlatformStepsTheModesDailyQuestsWithTheirValues) {
  // Quest ids in call order.
  struct Case {
    GameMode mode;
    std::vector<int> ids;
  } cases[] = {{GameMode::Endless, {39, 4}},
               {GameMode::Meditation, {0, 54, 3}},  // above the saved best: the record
               {GameMode::Fight, {22}},
               {GameMode::Boom, {53}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Mode(c.mode);
    // Cleared after the mode has started, so steps made by the switch itself are not counted.
    Quests().steps.clear();
    Quests().values.clear();
    EventManager::KnifeThrusted({0, 1, 0}, true);
    EXPECT_EQ(Quests().steps, c.ids);
    Frames(90);
  }

  // Trees: sticks in a row, the gain, the new height, then the record; a loss with a score.
  Mode(GameMode::Trees);
  // Trees compares the stick with the run so far, so the run is reset before the height is given.
  Play().ResetStats(true);
  Quests().steps.clear();
  Quests().values.clear();
  EventManager::KnifeThrusted({0, 10.4f, 0}, true);
  EXPECT_EQ(Quests().steps, (std::vector<int>{41, 42, 8, 12}));
  // Values run parallel to the ids above: quest 41 gets 1, 42 gets 3, 8 gets 3 and 12 gets 1.
  EXPECT_EQ(Quests().values, (std::vector<int>{1, 3, 3, 1}));
  EventManager::GameOver(&engine::Collider::Empty());
  // The steps were not cleared since the stick, but the exact list above holds no 40, so this one
  // comes from the loss.
  EXPECT_EQ(Quests().Steps(40), 1) << "a run with a height spent";
  // A loss restarts half a second later; this waits it out before the mode changes.
  Frames(31);

  // Race: a step up checks the weapon-switch achievements.
  Mode(GameMode::Race);
  auto& achievements = Recorded<test::RecordingAchivmentsControl>(thunk::AchivmentsControl::Instance());
  // Checks may have been made before, so only the difference counts.
  const int checks = achievements.switchWeaponsChecks;
  EventManager::KnifeThrusted({0, 1, 0}, true);
  EXPECT_EQ(achievements.switchWeaponsChecks, checks + 1);
}

TEST_F(StickEventsTest, WeaponQuestsTakeTheWeaponsNameAndTheAxeQuestOnlyAnAxe) {
  // Read at each call, because the current weapon changes inside the loop below.
  const auto name = [this] { return Play().curWeapon->GetGameObject().name; };
  Mode(GameMode::Meditation);
  Quests().weaponSteps.clear();
  EventManager::KnifeThrusted({0, 1, 0}, false);
  EXPECT_EQ(Quests().weaponSteps, (std::vector<std::pair<int, std::string>>{{34, name()}}));
  // Long enough for the Meditation counter to be paid before the mode changes.
  Frames(200);

  Mode(GameMode::Target);
  // Weapons are given by index from 0. Index 11 stands right after the Axe at 10, so a lookup that
  // is one off fails here.
  struct Case {
    int weapon;
    bool axe;
  } cases[] = {{10, true}, {26, true}, {115, true}, {11, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    EventManager::ChangeWeapon(c.weapon, thunk::CoinsRatio::None, thunk::Weight::None);
    Frames(2);
    ASSERT_EQ(Play().curWeaponId, c.weapon);
    Quests().weaponSteps.clear();
    // Quest 45 steps for each weapon with its name, while 43 steps only for an axe; its count
    // grows over the cases, hence the difference.
    const int axes = Quests().Steps(43);
    int points = 1;
    EventManager::KnifeTarget(points);
    EXPECT_EQ(Quests().weaponSteps, (std::vector<std::pair<int, std::string>>{{45, name()}}));
    EXPECT_EQ(Quests().Steps(43) - axes, c.axe ? 1 : 0);
    Frames(90);
  }
}

TEST_F(StickEventsTest, EveryMeditationPayoutStepsTheCoinsQuestWithItsAmount) {
  Mode(GameMode::Meditation);
  const auto coinSteps = [this] {
    std::vector<int> out;
    // Steps and values have the same order, so the amount paid stands at the index of its step.
    for (std::size_t i = 0; i < Quests().steps.size(); ++i)
      if (Quests().steps[i] == 33) out.push_back(Quests().values[i]);
    return out;
  };
  // Two swipes and two sticks leave 2 unpaid, and the wait pays them as one step of 2. The list is
  // never cleared, so later expectations repeat the earlier payouts.
  float force = 1;
  EventManager::KnifeSwiped(force);
  EventManager::KnifeThrusted({0, 1, 0}, false);
  EventManager::KnifeSwiped(force);
  EventManager::KnifeThrusted({0, 1, 0}, false);
  Frames(200);
  EXPECT_EQ(coinSteps(), (std::vector<int>{2})) << "the banking";

  EventManager::KnifeSwiped(force);
  EventManager::KnifeThrusted({0, 1, 0}, false);
  EventManager::KnifeSwiped(force);
  // No frames run between the stick and the loss, so the 1 cannot have been banked by waiting; the
  // loss itself pays it.
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_EQ(coinSteps(), (std::vector<int>{2, 1})) << "a loss pays the count at the swipe";
  Frames(31);

  EventManager::KnifeSwiped(force);
  EventManager::KnifeThrusted({0, 1, 0}, false);
  // Leaving for the menu must pay at once, since no frames follow before the check.
  EventManager::Menu();
  EXPECT_EQ(coinSteps(), (std::vector<int>{2, 1, 1})) << "leaving with the counter unpaid";
}

}  // namespace
