// The developer console's two read-outs on the whole main scene: the frame rate over the
// last 120 frames at the headless host's fixed delta and after one slow frame, and the
// difficulty pair of the current mode with its ratio.
#include <gtest/gtest.h>

#include <cstdio>

#include "ScreensFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "play/ComplexityModule.h"
#include "screens/ComplexityReadout.h"
#include "screens/FpsReadout.h"

namespace {

class ConsoleReadouts : public test::ScreensTest {
 protected:
  static std::string Shown(engine::GameObject* readout) {
    auto* text = readout->GetComponentInChildren<engine::Text>(true);
    return text ? text->GetText() : std::string("(no text)");
  }
};

TEST_F(ConsoleReadouts, FrameRateAtTheFixedDeltaAndTheWorstFrameOfTheWindow) {
  BootPlayer();
  ASSERT_FALSE(Gui().fpsGo->ActiveSelf()) << "hidden until asked for";
  Gui().ShowFps();
  Frames(130);
  EXPECT_EQ(Shown(Gui().fpsGo.Get()), "59 FPS\nmean 16.9 ms  worst 16.9 ms");
  auto* fps = Gui().fpsGo->GetComponent<thunk::FpsReadout>();
  EXPECT_EQ(fps->FramesPerSecond(), 59);

  Frames(1, 0.1);
  EXPECT_NEAR(fps->WorstFrameTime(), 0.1, 1e-9);
  EXPECT_EQ(Shown(Gui().fpsGo.Get()).substr(0, 7), "57 FPS\n") << "119 frames of 1/59 s and one of 0.1 s";
  // The slow frame leaves the window 120 frames later.
  Frames(119);
  EXPECT_NEAR(fps->WorstFrameTime(), 0.1, 1e-9);
  Frames(1);
  EXPECT_EQ(Shown(Gui().fpsGo.Get()), "59 FPS\nmean 16.9 ms  worst 16.9 ms");
}

TEST_F(ConsoleReadouts, DifficultyPairAndRatioOfTheCurrentMode) {
  StoreRecord("playerComplexity", {{"comboComplexitySticks", 1}, {"comboComplexityNotSticks", 99}});
  BootPlayer();
  ASSERT_FALSE(Gui().complexityGo->ActiveSelf());
  Gui().ShowComplexity();
  Frames(1);
  const float ratio = Manager().complexityModule->GetModeComplexityRatio(thunk::GameMode::Meditation);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%.4f", static_cast<double>(ratio));
  EXPECT_STREQ(expected, "0.0101");
  EXPECT_EQ(Shown(Gui().complexityGo.Get()), "Meditation  stick 1  miss 99\nratio 0.0101");
}

}  // namespace
