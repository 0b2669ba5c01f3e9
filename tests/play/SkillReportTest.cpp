#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "core/records/PlayerComplexity.h"
#include "services/AnalyticsEventsControl.h"

namespace {

using thunk::AnalyticsEventsControl;

TEST(SkillCheck, MeanOfTheRatiosAboveOnePercentNamesTheEvent) {
  struct Case {
    AnalyticsEventsControl::ModeRatios ratios;  // Meditation ... Boom
    const char* name;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, ""},
      {{0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f}, ""},  // 0.01 itself does not count
      {{0.0101f, 0, 0, 0, 0, 0, 0}, "SkillCheckLow"},
      {{0.2f, 0, 0, 0, 0, 0, 0.9f}, "SkillCheckMedium"},       // the zeros stay out of the mean
      {{0.1f, 0.1f, 0, 0, 0, 0, 0.7f}, "SkillCheckLow"},
      {{0.35f, 0, 0, 0, 0, 0, 0}, "SkillCheckMedium"},
      {{0.3499f, 0, 0, 0, 0, 0, 0}, "SkillCheckLow"},
      {{0, 0, 0, 0.65f, 0, 0, 0}, "SkillCheckMedium"},
      {{0, 0, 0, 0.6501f, 0, 0, 0}, "SkillCheckHigh"},
      {{1, 1, 1, 1, 1, 1, 1}, "SkillCheckHigh"},
      {{0.005f, 2.0f, 0, 0, 0, 0, 0}, "SkillCheckHigh"},
  };
  for (const Case& c : cases) {
    std::string ratios;
    for (float r : c.ratios) ratios += std::to_string(r) + " ";
    EXPECT_EQ(AnalyticsEventsControl::SkillCheckName(c.ratios), c.name) << ratios;
  }
}

class SkillReportTest : public test::GameSceneTest {
 protected:
  static constexpr const char* kLine = "[AnalyticsEventsControl] ";
};

TEST_F(SkillReportTest, ReportGoesOutThreeSecondsAfterStartWithTheRatiosOfThatMoment) {
  StoreReturningPlayer();
  // Endless at 10/90 and Boom at 20/80: a low mean at start.
  StoreRecord("playerComplexity", {{"arcadeComplexitySticks", 10}, {"arcadeComplexityNotSticks", 90},
                                   {"boomComplexitySticks", 20}, {"boomComplexityNotSticks", 80}});
  engine::LogCapture log;
  Boot(1);
  Frames(59 * 2);
  EXPECT_EQ(log.CountPrefix(kLine), 0);
  // Trees climbs to 80/20 before the report: (0.111 + 0.25 + 4) / 3 is high.
  thunk::PlayerComplexity& record = Manager().pdCollector->playerComplexity;
  record.climbComplexitySticks = 80;
  record.climbComplexityNotSticks = 20;
  Frames(59 - 3);
  EXPECT_EQ(log.CountPrefix(kLine), 0) << "not before 3 s";
  Frames(6);
  EXPECT_EQ(log.Count("[AnalyticsEventsControl] SkillCheckHigh"), 1);
  Frames(59 * 5);
  EXPECT_EQ(log.CountPrefix(kLine), 1) << "once per launch";
}

TEST_F(SkillReportTest, NewPlayerSendsNoSkillCheck) {
  engine::LogCapture log;
  Boot(1);
  Frames(59 * 5);
  EXPECT_EQ(log.CountPrefix(kLine), 0) << "every ratio is 0";
}

}  // namespace
