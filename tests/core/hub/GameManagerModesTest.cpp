/*
 * Checks how the game manager picks a generator mode and announces it through the static
 * onSwitchMode event. A listener, registered from SetUp to TearDown, keeps the fired modes in
 * order, while the tests write the generator's mode directly and then step by direction, by card
 * index or by mode. The last test reads the mode-change event back from a recording attribution
 * device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "play/Generator.h"
#include "platform/RecordingAttributionDevice.h"
#include "services/AnalyticsManager.h"

namespace {

using thunk::GameManager;
using thunk::GameMode;
using thunk::platform::RecordingAttributionDevice;

struct ModeListener {
  std::vector<GameMode> fired;
  void OnSwitchMode(GameMode mode) { fired.push_back(mode); }
};

class GameManagerModesTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer();
    Boot();
    // The event is static and outlives the fixture, so TearDown has to remove this same pair;
    // otherwise a later firing would call a destroyed listener.
    thunk::EventManager::onSwitchMode.Add(&listener, &ModeListener::OnSwitchMode);
  }
  void TearDown() override { thunk::EventManager::onSwitchMode.Remove(&listener, &ModeListener::OnSwitchMode); }
  void SetCurrent(GameMode mode) {
    Manager().generator->mode = mode;
    listener.fired.clear();
  }
  ModeListener listener;
};

TEST_F(GameManagerModesTest, ArrowsWalkTheCycleBothWays) {
  struct Case {
    GameMode current, next, previous;
  };
  // EndlessMultiPlayer has the same neighbours as Endless but no arrow leads into it, so the cycle
  // has seven modes. None has no neighbours, yet it still fires None both ways.
  const Case cases[] = {
      {GameMode::Meditation, GameMode::Endless, GameMode::Boom},
      {GameMode::Endless, GameMode::Trees, GameMode::Meditation},
      {GameMode::EndlessMultiPlayer, GameMode::Trees, GameMode::Meditation},
      {GameMode::Trees, GameMode::Target, GameMode::Endless},
      {GameMode::Target, GameMode::Race, GameMode::Trees},
      {GameMode::Race, GameMode::Fight, GameMode::Target},
      {GameMode::Fight, GameMode::Boom, GameMode::Race},
      {GameMode::Boom, GameMode::Meditation, GameMode::Fight},
      {GameMode::None, GameMode::None, GameMode::None},
  };
  for (const Case& c : cases) {
    SetCurrent(c.current);
    Manager().SetNewMode(true);
    Manager().generator->mode = c.current;  // undo the switch the front took
    Manager().SetNewMode(false);
    EXPECT_EQ(listener.fired, (std::vector<GameMode>{c.next, c.previous})) << static_cast<int>(c.current);
  }
  // The generator front takes the mode from the event: seven steps come round again.
  SetCurrent(GameMode::Meditation);
  for (int i = 0; i < 7; ++i) Manager().SetNewMode(true);
  EXPECT_EQ(Manager().GetGeneratorMode(), GameMode::Meditation);
}

TEST_F(GameManagerModesTest, CardIndexOutsideTheTableRefiresTheCurrentMode) {
  SetCurrent(GameMode::Target);
  // Index 4 fires EndlessMultiPlayer and 7 fires Boom, which becomes the current mode. So 8, -1
  // and 100, which match no card, fire Boom again and not the Target the test began with.
  for (int index : {4, 7, 8, -1, 100}) Manager().SetNewMode(index);
  EXPECT_EQ(listener.fired, (std::vector<GameMode>{GameMode::EndlessMultiPlayer, GameMode::Boom,
                                                   GameMode::Boom, GameMode::Boom, GameMode::Boom}));
}

TEST_F(GameManagerModesTest, SetNewModeAndSetUpModeSkipNoneAndTheCurrentMode) {
  SetCurrent(GameMode::Race);
  Manager().SetNewMode(GameMode::None);
  Manager().SetUpMode(GameMode::None);
  Manager().SetUpMode(GameMode::Race);
  EXPECT_TRUE(listener.fired.empty());
  // SetNewMode fires even for the mode already in use, while SetUpMode stayed silent for it above.
  Manager().SetNewMode(GameMode::Race);
  Manager().SetUpMode(GameMode::Fight);
  EXPECT_EQ(listener.fired, (std::vector<GameMode>{GameMode::Race, GameMode::Fight}));
}

TEST_F(GameManagerModesTest, ModeChangeEventCarriesTheModesProgress) {
  Manager().DataU2().droneKickedCount = 9;
  Manager().ClimbSessionDroneKickedOut = 2;
  Manager().DataU7().maxBoomLevel = 12;
  Manager().DataU7().boomLevel = 4;
  auto& attribution = Platform().Install<RecordingAttributionDevice>();
  thunk::AnalyticsManager::Instance()->modeChangedToken = "modech";
  auto last = [&](const char* name) {
    const auto* event = attribution.Last("modech");
    return event ? RecordingAttributionDevice::Parameter(*event, name) : "(no event)";
  };
  // Trees reports droneKickedCount (9) as its maximum and ClimbSessionDroneKickedOut (2) as its
  // current stage. Boom reads its own pair, 12 and 4.
  Manager().SendChangeModeEvents(GameMode::Trees, 2);
  EXPECT_EQ(last("mode"), "2");
  EXPECT_EQ(last("max_stage"), "9");
  EXPECT_EQ(last("current_stage"), "2");
  Manager().SendChangeModeEvents(GameMode::Boom, 7);
  EXPECT_EQ(last("max_stage"), "12");
  EXPECT_EQ(last("current_stage"), "4");
  EXPECT_EQ(last("hard_balance"), std::to_string(Manager().Coins())) << "with the super properties";
  Manager().SendChangeModeEvents(GameMode::EndlessMultiPlayer, 4);
  EXPECT_EQ(last("max_stage"), "0");
  EXPECT_EQ(attribution.Count("modech"), 3);
}

}  // namespace
