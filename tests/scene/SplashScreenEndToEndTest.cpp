// The game binary as a player starts it: the splash picture (the logo on its gradient) covers
// the first frames and takes every touch, then lifts by itself; --skip-splash, which the other
// end-to-end suites use, starts past the picture.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"

namespace {

class SplashScreen : public test::GameBinaryTest {
 protected:
  void SetUp() override {
    StoreRecords({{"save1", R"({"coins": 50, "swipeTutor": true, "gameVisit": 3})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38})"},
                  {"save5", test::kDailyPrizeTaken}});
  }
  void Script(const std::string& lines) { std::ofstream(dir.File("input.jsonl")) << lines; }
  engine::Image Shot(const std::string& name) {
    engine::Image image;
    EXPECT_TRUE(engine::Png::Read(dir.File(name), image)) << name;
    return image;
  }
};

bool Near(engine::Color c, int r, int g, int b, int tolerance) {
  auto close = [tolerance](float channel, int want) { return std::abs(static_cast<int>(channel * 255 + 0.5f) - want) <= tolerance; };
  return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

TEST_F(SplashScreen, CoversTheFirstFramesThenLiftsByItself) {
  Script(R"({"frame":30,"type":"shot","file":")" + dir.File("early.png") + "\"}\n" +
         R"({"frame":700,"type":"shot","file":")" + dir.File("late.png") + "\"}\n");
  ASSERT_EQ(Run(700, "", /*splash*/ true), 0) << ReadFile("log.txt");
  const engine::Image early = Shot("early.png");
  ASSERT_EQ(early.width, 1080);
  // Gui/Splash: the gradient's top and bottom colours, the cream badge and the name's cream
  // letters ("T" of the name, left of the screen centre).
  EXPECT_TRUE(Near(early.Pixel(540, 2), 74, 46, 120, 8)) << "the gradient's top";
  EXPECT_TRUE(Near(early.Pixel(540, 1917), 22, 28, 64, 8)) << "the gradient's bottom";
  EXPECT_TRUE(Near(early.Pixel(330, 660), 235, 84, 96, 6)) << "the badge's red ring";
  EXPECT_TRUE(Near(early.Pixel(138, 1130), 255, 248, 236, 10)) << "the name's letters";

  const engine::Image late = Shot("late.png");
  EXPECT_FALSE(Near(late.Pixel(540, 2), 74, 46, 120, 8)) << "lifted: the game shows";
  const engine::Json dump = Dump();
  EXPECT_TRUE(dump.value("splashCompleted", false));
  EXPECT_FALSE(dump.value("splashShown", true));
}

TEST_F(SplashScreen, TakesEveryTouchWhileItShows) {
  Script(R"({"frame":20,"type":"tap","target":"Screens/GuiCanvas/GamePlay/SettingsButton"})" "\n");
  EXPECT_NE(Run(40, "", /*splash*/ true), 0);
  EXPECT_NE(ReadFile("log.txt").find("covered"), std::string::npos) << ReadFile("log.txt");
  // A frame dump while it shows.
  Script("");
  ASSERT_EQ(Run(40, "", /*splash*/ true), 0);
  EXPECT_TRUE(Dump().value("splashShown", false));
  EXPECT_FALSE(Dump().value("splashCompleted", true));
  // Past the picture the same tap lands (the splash's waits still run).
  Script(R"({"frame":20,"type":"tap","target":"Screens/GuiCanvas/GamePlay/SettingsButton"})" "\n");
  ASSERT_EQ(Run(40), 0) << ReadFile("log.txt");
  EXPECT_FALSE(Dump().value("splashShown", true));
  EXPECT_FALSE(Dump().value("splashCompleted", true));
}

}  // namespace
