// The modes carousel in the game binary: scripted presses and drags on the modes screen, the
// strip and the card in focus read back from the dump.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"

namespace {

constexpr int kOpen = 20;   // the modes button is pressed
constexpr int kDrag = 40;   // the first drag starts
constexpr float kStep = 700;

class ModesCarousel : public test::GameBinaryTest {
 protected:
  // A returning player with five weapons and Endless open.
  void SetUp() override {
    StoreRecords({{"save1", R"({"coins": 50, "swipeTutor": true, "gameVisit": 3, "allWeapons": [2, 3, 4, 5]})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38, "arcadeLevelUnlocked": true})"},
                  {"save5", test::kDailyPrizeTaken}});
  }

  // Opens the modes screen, then the given lines.
  void Script(const std::string& lines) {
    std::ofstream out(dir.File("input.jsonl"));
    // The down bar's modes button.
    test::WriteTap(out, kOpen, 670, 1770);
    out << lines;
  }
  // A drag by dx from the middle of the strip over six frames, released at frame + 7.
  static std::string Drag(int frame, float dx, bool release = true) {
    std::string s;
    auto line = [&](int f, const char* type, float x) {
      s += R"({"frame":)" + std::to_string(f) + R"(,"type":")" + type + R"(","x":)" + std::to_string(x) +
           R"(,"y":900})" + "\n";
    };
    line(frame, "down", 540);
    for (int i = 1; i <= 6; ++i) line(frame + i, "drag", 540 + dx * i / 6);
    if (release) line(frame + 7, "up", 540 + dx);
    return s;
  }
  static std::string Tap(int frame, float x) {
    return R"({"frame":)" + std::to_string(frame) + R"(,"type":"down","x":)" + std::to_string(x) + R"(,"y":900})" +
           "\n" + R"({"frame":)" + std::to_string(frame + 2) + R"(,"type":"up","x":)" + std::to_string(x) +
           R"(,"y":900})" + "\n";
  }
  engine::Json Modes(int frames) {
    EXPECT_EQ(Run(frames), 0);
    const engine::Json dump = Dump();
    return dump.value("modes", engine::Json::object());
  }
};

TEST_F(ModesCarousel, ShortDragSnapsBackAndALongOneMovesExactlyOneCard) {
  Script(Drag(kDrag, -60));
  engine::Json m = Modes(kDrag + 60);
  EXPECT_EQ(m["curItemIndex"], 0);
  EXPECT_FLOAT_EQ(m["contentX"].get<float>(), 0);
  EXPECT_EQ(m["currentIndex"], 0);

  for (float dx : {-300.0f, -900.0f}) {
    Script(Drag(kDrag, dx));
    m = Modes(kDrag + 60);
    EXPECT_EQ(m["curItemIndex"], -1) << dx;
    EXPECT_FLOAT_EQ(m["contentX"].get<float>(), -kStep) << dx;
    EXPECT_EQ(m["name"], "Endless") << dx;
  }
}

TEST_F(ModesCarousel, PastAnEndTheStripFollowsAtHalfSpeedThenSnapsBack) {
  // Held at the end of the drag: inside the strip it follows the finger, past its first card
  // at half the pace.
  Script(Drag(kDrag, -240, false));
  const float inside = Modes(kDrag + 7)["contentX"].get<float>();
  Script(Drag(kDrag, 240, false));
  const float past = Modes(kDrag + 7)["contentX"].get<float>();
  ASSERT_LT(inside, -150);
  EXPECT_NEAR(past, -inside / 2, 2);
  Script(Drag(kDrag, 240));
  const engine::Json m = Modes(kDrag + 60);
  EXPECT_EQ(m["curItemIndex"], 0);
  EXPECT_FLOAT_EQ(m["contentX"].get<float>(), 0);
}

TEST_F(ModesCarousel, OptionsChangeOnTheFirstFrameTheSnapPassesHalfway) {
  const int release = kDrag + 7;
  int changed = -1;
  float before = 0;
  for (int frame = release + 1; frame <= release + 12 && changed < 0; ++frame) {
    Script(Drag(kDrag, -300));
    const engine::Json m = Modes(frame);
    // How far the strip has come from where the drag left it (x = -300) to the next card.
    const float progress = (m["contentX"].get<float>() + 300) / (-kStep + 300);
    if (m["currentIndex"] == 1) {
      changed = frame;
      EXPECT_GT(progress, 0.5f);
      EXPECT_LE(before, 0.5f) << "the frame before still showed the first card's options";
    } else {
      EXPECT_EQ(m["currentIndex"], 0);
      before = progress;
    }
  }
  EXPECT_GT(changed, release + 1) << "halfway is reached a few frames into the snap";
}

TEST_F(ModesCarousel, TapOnTheCentredOpenCardStartsItsModeAndOnAClosedCardNothing) {
  Script(Drag(kDrag, -300) + Tap(kDrag + 60, 540));
  ASSERT_EQ(Run(kDrag + 90), 0);
  engine::Json dump = Dump();
  EXPECT_EQ(dump["mode"], "Endless");
  EXPECT_EQ(dump["screen"], "GamePlay");
  EXPECT_EQ(dump["gameState"], 0);

  // Trees is closed with five weapons.
  Script(Drag(kDrag, -300) + Drag(kDrag + 50, -300) + Tap(kDrag + 100, 540));
  ASSERT_EQ(Run(kDrag + 130), 0);
  dump = Dump();
  EXPECT_EQ(dump["modes"]["name"], "Trees");
  EXPECT_EQ(dump["mode"], "Meditation");
  EXPECT_EQ(dump["screen"], "Modes");
}

TEST_F(ModesCarousel, TapBesideTheCentredCardMovesOneCard) {
  Script(Tap(kDrag, 1000));
  engine::Json m = Modes(kDrag + 50);
  EXPECT_EQ(m["curItemIndex"], -1);
  Script(Tap(kDrag, 60));
  m = Modes(kDrag + 50);
  EXPECT_EQ(m["curItemIndex"], 0) << "nothing lies before the first card";
}

}  // namespace
