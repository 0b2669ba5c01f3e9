// The stick event each mode sends to analytics, one per stick, in the whole main scene.
#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "platform/RecordingAnalyticsDevice.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;

class StickEventsTest : public test::PlayTest {
 protected:
  StickEventsTest() : analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()) {}
  void SetUp() override { BootIntoPlay(); }

  int StickEvents() const {
    int n = 0;
    for (const auto& e : analytics.Events())
      n += e.name.ends_with("ThrowKnifeStickedSuccesfull");
    return n;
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
    Manager().SetNewMode(c.mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), c.mode);
    const int before = StickEvents();
    const int own = analytics.Count(c.event);
    if (c.mode == GameMode::Target) {
      int points = 2;
      EventManager::KnifeTarget(points);
    } else {
      EventManager::KnifeThrusted({0, 1, 0}, true);
    }
    EXPECT_EQ(analytics.Count(c.event), own + 1);
    EXPECT_EQ(StickEvents(), before + 1) << "no other mode's stick event";
    Frames(90);
  }
}

}  // namespace
