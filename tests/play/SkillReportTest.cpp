/*
 * Checks which skill event the game sends and when, by booting the main scene with a recording
 * analytics device and reading its events back. Two tests let frames run and watch the timed
 * report; the third writes the live complexity record and calls the report directly. The record
 * belongs to the running scene, so a value written there is what the next report reads.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GameSceneFixture.h"
#include "core/records/PlayerComplexity.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "services/AnalyticsEventsControl.h"

namespace {

using thunk::PlayerComplexity;

// The main scene with analytics recorded; skill events are the ones named "SkillCheck...".
class SkillReportTest : public test::GameSceneTest {
 protected:
  // Installed in the constructor because the tests boot the scene in their bodies; events sent
  // during boot are recorded too.
  SkillReportTest() : analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()) {}

  int SkillEvents() const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (const auto& e : analytics.Events()) n += e.name.rfind("SkillCheck", 0) == 0;
    return n;
  }
  std::string LastSkillEvent() const {
    std::string last;
    for (const auto& e : analytics.Events())
      if (e.name.rfind("SkillCheck", 0) == 0) last = e.name;
    return last;
  }

  thunk::platform::RecordingAnalyticsDevice& analytics;
};

TEST_F(SkillReportTest, ReportGoesOutThreeSecondsAfterStartWithTheRatiosOfThatMoment) {
  StoreReturningPlayer();
  // Endless at 10/90 and Boom at 20/80: a low mean at start.
  StoreRecord("playerComplexity", {{"arcadeComplexitySticks", 10}, {"arcadeComplexityNotSticks", 90},
                                   {"boomComplexitySticks", 20}, {"boomComplexityNotSticks", 80}});
  Boot(1);
  Frames(59 * 2);
  EXPECT_EQ(SkillEvents(), 0);
  // Trees climbs to 80/20 before the report: (0.111 + 0.25 + 4) / 3 is high.
  PlayerComplexity& record = Manager().pdCollector->playerComplexity;
  record.climbComplexitySticks = 80;
  record.climbComplexityNotSticks = 20;
  // At 59 frames a second, 3 s is 177 frames. This stops at 118 + 56 = 174; the next 6 frames
  // cross the mark.
  Frames(59 - 3);
  EXPECT_EQ(SkillEvents(), 0) << "not before 3 s";
  Frames(6);
  // The mean is now about 1.45. The ratios at start gave about 0.18, which would have named the
  // low event.
  EXPECT_EQ(LastSkillEvent(), "SkillCheckHigh");
  Frames(59 * 5);
  EXPECT_EQ(SkillEvents(), 1) << "once per launch";
}

TEST_F(SkillReportTest, NewPlayerSendsNoSkillCheck) {
  Boot(1);
  Frames(59 * 5);
  EXPECT_EQ(SkillEvents(), 0) << "every ratio is 0";
}

TEST_F(SkillReportTest, MeanOfTheRatiosAboveOnePercentNamesTheEvent) {
  Boot(1);
  struct Case {
    std::array<float, 7> sticks;  // Meditation, Endless, Trees, Target, Race, Fight, Boom over 100 misses
    const char* name;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, ""},
      {{1, 1, 1, 1, 1, 1, 1}, ""},  // 0.01 itself does not count
      {{1.01f, 0, 0, 0, 0, 0, 0}, "SkillCheckLow"},
      {{20, 0, 0, 0, 0, 0, 90}, "SkillCheckMedium"},  // the zeros stay out of the mean
      {{10, 10, 0, 0, 0, 0, 70}, "SkillCheckLow"},
      {{35, 0, 0, 0, 0, 0, 0}, "SkillCheckMedium"},
      {{34.99f, 0, 0, 0, 0, 0, 0}, "SkillCheckLow"},
      {{0, 0, 0, 65, 0, 0, 0}, "SkillCheckMedium"},
      {{0, 0, 0, 65.01f, 0, 0, 0}, "SkillCheckHigh"},
      {{100, 100, 100, 100, 100, 100, 100}, "SkillCheckHigh"},
      {{0.5f, 200, 0, 0, 0, 0, 0}, "SkillCheckHigh"},
  };
  // The loop writes only the sticks; the misses stay as the boot left them, and the table counts
  // on 100.
  PlayerComplexity& r = Manager().pdCollector->playerComplexity;
  float* sticks[] = {&r.comboComplexitySticks,  &r.arcadeComplexitySticks, &r.climbComplexitySticks,
                     &r.targetComplexitySticks, &r.raceComplexitySticks,   &r.fightComplexitySticks,
                     &r.boomComplexitySticks};
  for (const Case& c : cases) {
    std::string shown;
    for (size_t i = 0; i < 7; ++i) {
      *sticks[i] = c.sticks[i];
      shown += std::to_string(c.sticks[i]) + " ";
    }
    // Without this, a case that sends nothing would still find the previous case's event.
    analytics.Clear();
    thunk::AnalyticsEventsControl::Instance()->ComplexityEvent();
    EXPECT_EQ(LastSkillEvent(), c.name) << shown;
    EXPECT_EQ(SkillEvents(), *c.name ? 1 : 0) << shown;
  }
}

}  // namespace
