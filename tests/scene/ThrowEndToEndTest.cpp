// The game binary run headless with a scripted swipe: the saved records, the dump and the
// screenshot after one throw of the light knife from its rest pose.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"
#include "engine/render/Png.h"

namespace {

class ThrowEndToEnd : public test::GameBinaryTest {
 protected:
  // A profile past the onboarding with consent given and no other record: complexity,
  // counters all new, the first weapon in hand (a profile whose onboarding record is lost
  // finishes it, which hands over the gift weapon).
  void SetUp() override {
    StoreRecords({{"save7", R"({"policyAgree": true})"}, {"save5", test::kDailyPrizeTaken},
                  {"save12", R"({"firstDateState": 38})"}});
  }

  // A press at frame 30 in the lower middle of the screen, a medium swipe up and to the
  // right over six frames, the release.
  void WriteSwipe(float dx = 100, float dy = 450) {
    std::ofstream out(dir.File("input.jsonl"));
    test::WriteSwipe(out, 30, 540, 1400, dx, dy);
  }
};

TEST_F(ThrowEndToEnd, MediumSwipeSticksOnTheNextPlatformAndTheQuitSavesIt) {
  WriteSwipe();
  ASSERT_EQ(Run(200), 0);
  const engine::Json dump = Dump();
  ASSERT_TRUE(dump.contains("weapon")) << dump.dump();
  EXPECT_EQ(dump["weapon"]["name"], "KitchenKnife");
  EXPECT_FALSE(dump["weapon"]["gameOver"].get<bool>());
  EXPECT_NEAR(dump["weapon"]["position"][0].get<float>(), -3, 4.5) << "on the second platform (x = -3, width 8)";

  // Every launch starts in Meditation: its pair moved, the others kept their defaults.
  const engine::Json complexity = Stored("playerComplexity");
  EXPECT_EQ(complexity.value("comboComplexitySticks", -1.0f), 1);
  EXPECT_EQ(complexity.value("comboComplexityNotSticks", -1.0f), 99);
  EXPECT_EQ(complexity.value("arcadeComplexitySticks", -1.0f), 0);
  EXPECT_EQ(complexity.value("arcadeComplexityNotSticks", -1.0f), 100);

  // The run ends with a quit, which saves the counters of the throw.
  const engine::Json counters = Stored("save10");
  EXPECT_EQ(counters.value("allThrows", -1), 1);
  EXPECT_EQ(counters.value("comboThrows", -1), 1);
  EXPECT_EQ(counters.value("allSuccesfullSticks", -1), 1);
}

TEST_F(ThrowEndToEnd, ScreenshotShowsTheWeaponAndItsTrailInFlight) {
  WriteSwipe();
  // Mid-flight: about 20 frames after the release.
  const std::string png = dir.File("flight.png");
  ASSERT_EQ(Run(58, "--screenshot " + png), 0);
  const engine::Json dump = Dump();
  ASSERT_TRUE(dump.contains("weapon"));
  ASSERT_TRUE(dump["weapon"]["trailVisible"].get<bool>()) << "the trail is lit in flight";
  engine::Image image;
  ASSERT_TRUE(engine::Png::Read(png, image));
  ASSERT_EQ(image.width, 1080);
  ASSERT_EQ(image.height, 1920);

  // The play camera as the dump leaves it: its centre and half-height in world units.
  const auto& cam = dump["camera"];
  const float cx = cam["position"][0], cy = cam["position"][1], unit = 960.0f / cam["size"].get<float>();
  auto screen = [&](float x, float y) {
    return std::pair<int, int>(int(540 + (x - cx) * unit), int(960 - (y - cy) * unit));
  };
  const engine::Color sky = image.Pixel(20, 20);
  auto differsFrom = [&](int px, int py, engine::Color ref) {
    int count = 0;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        const engine::Color c = image.Pixel(px + dx, py + dy);
        if (std::fabs(c.r - ref.r) + std::fabs(c.g - ref.g) + std::fabs(c.b - ref.b) > 0.08f) ++count;
      }
    return count;
  };
  auto differs = [&](float x, float y) {
    auto [px, py] = screen(x, y);
    return differsFrom(px, py, sky);
  };
  const auto& w = dump["weapon"];
  const float wx = w["position"][0], wy = w["position"][1];
  EXPECT_GT(differs(wx, wy), 20) << "the weapon at its projected point";
  // Along the trail: where its anchor was a few hundredths of a second ago (the anchor also
  // turns with the spin, so farther back this straight-line guess leaves the trail's edge).
  const float tx = w["trailPosition"][0], ty = w["trailPosition"][1];
  const float vx = w["velocity"][0], vy = w["velocity"][1];
  EXPECT_GT(differs(tx - vx * 0.04f, ty - vy * 0.04f), 20) << "the trail behind the weapon";
  // Below the settings button of the play screen: the sky there is plain (by day or night).
  EXPECT_LT(differsFrom(100, 560, image.Pixel(100, 540)), 5) << "open sky stays the background";
}

}  // namespace
