// The game binary run headless on a first start: taps on the consent window's agreement and
// play-now button, then a medium swipe; the weapon is thrown and sticks, and the consent is
// saved with the records at the quit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"

namespace {

// Centres of the window's controls on the host's 1080 x 1920 screen (pixels, y down).
constexpr int kToggleY = 1120, kPlayNowY = 1400, kCentreX = 540;

class ConsentEndToEnd : public test::GameBinaryTest {
 protected:
  void Tap(std::ostream& out, int frame, int y) { test::WriteTap(out, frame, kCentreX, y); }
};

TEST_F(ConsentEndToEnd, AgreeingAndPlayingNowLetsTheFirstThrowStick) {
  {
    std::ofstream input(dir.File("input.jsonl"));
    Tap(input, 20, kToggleY);
    Tap(input, 26, kPlayNowY);
    test::WriteMediumSwipe(input, 60);
  }
  ASSERT_EQ(Run(230), 0);
  const engine::Json dump = Dump();
  EXPECT_EQ(dump.value("consentWindowWaiting", true), false) << dump.dump();
  EXPECT_EQ(dump.value("gameState", -1), 0) << "in play";
  ASSERT_TRUE(dump.contains("weapon")) << dump.dump();
  EXPECT_FALSE(dump["weapon"]["gameOver"].get<bool>());
  EXPECT_NEAR(dump["weapon"]["position"][0].get<float>(), -3, 4.5) << "on the second platform (x = -3, width 8)";

  const engine::Json consent = Stored("save7");
  EXPECT_TRUE(consent.value("policyAgree", false));
  EXPECT_GT(consent["date"].value("value", 0LL), 0LL) << "the time of the consent";
  const engine::Json counters = Stored("save10");
  EXPECT_EQ(counters.value("allThrows", -1), 1);
  EXPECT_EQ(counters.value("allSuccesfullSticks", -1), 1);
}

TEST_F(ConsentEndToEnd, PlayNowWithoutTheAgreementKeepsWaiting) {
  {
    std::ofstream input(dir.File("input.jsonl"));
    Tap(input, 26, kPlayNowY);
    test::WriteMediumSwipe(input, 60);
  }
  ASSERT_EQ(Run(230), 0);
  const engine::Json dump = Dump();
  EXPECT_EQ(dump.value("consentWindowWaiting", false), true) << dump.dump();
  EXPECT_EQ(dump.value("gameState", -1), 2) << "still in the menu";
  EXPECT_FALSE(Stored("save7").value("policyAgree", true));
  EXPECT_EQ(Stored("save10").value("allThrows", 0), 0) << "the swipe threw nothing";
}

}  // namespace
