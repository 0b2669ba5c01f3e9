// The special weapons' parts in the built game, headless, with scripted swipes and real
// physics: a profile whose selected weapon is the chainsaw or the glass sword.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameBinaryFixture.h"

namespace {

constexpr int kChainsaw = 47, kGlassSword = 97;

class WeaponPartsHostTest : public test::GameBinaryTest {
 protected:
  // Runs on a fresh profile of a returning player past the onboarding and the day's prize,
  // with the weapon selected; the swipes were written by Script. Returns the dump.
  engine::Json RunWith(int weapon, int frames) {
    std::filesystem::remove(Profile());
    std::string states = "[0";
    for (int i = 1; i < 126; ++i) states += i == weapon ? ",2" : ",1";
    states += "]";
    const std::string save1 = R"({"coins": 100, "swipeTutor": true, "gameVisit": 3, "weaponStates": )" + states + "}";
    StoreRecords({{"save1", save1.c_str()},
                  {"save5", test::kDailyPrizeTaken},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38})"}});
    EXPECT_EQ(Run(frames, "--seed 3 >/dev/null 2>&1"), 0);
    return Dump();
  }
  // Swipes from the lower middle of the screen over six frames, each from its frame on.
  void Script(const std::vector<std::pair<int, std::pair<int, int>>>& swipes) {
    std::ofstream out(dir.File("input.jsonl"));
    for (const auto& [frame, d] : swipes) {
      const int x = 540, y = 1400;
      out << "{\"frame\":" << frame << ",\"type\":\"down\",\"x\":" << x << ",\"y\":" << y << "}\n";
      for (int i = 1; i <= 6; ++i)
        out << "{\"frame\":" << frame + i << ",\"type\":\"drag\",\"x\":" << x + d.first * i / 6
            << ",\"y\":" << y - d.second * i / 6 << "}\n";
      out << "{\"frame\":" << frame + 7 << ",\"type\":\"up\",\"x\":" << x + d.first << ",\"y\":" << y - d.second << "}\n";
    }
  }
  static int Count(const engine::Json& loops, const std::string& part) {
    int n = 0;
    for (const auto& clip : loops) n += clip.get<std::string>().find(part) != std::string::npos;
    return n;
  }
};

TEST_F(WeaponPartsHostTest, TheChainsawsLoopStartsOnceOverTwoStickingSwipes) {
  Script({{120, {200, 350}}, {300, {200, 350}}});
  const engine::Json before = RunWith(kChainsaw, 110);
  ASSERT_EQ(before["weapon"].value("name", ""), "Chainsaw") << before.dump();
  EXPECT_EQ(Count(before["loops"], "sawIdle"), 0) << before["loops"].dump();
  const engine::Json stuck = RunWith(kChainsaw, 290);
  EXPECT_EQ(Count(stuck["loops"], "sawIdle"), 1) << stuck["loops"].dump();
  const engine::Json flying = RunWith(kChainsaw, 310);
  EXPECT_EQ(Count(flying["loops"], "sawIdle"), 1) << "the second swipe keeps the one loop: " << flying["loops"].dump();
  const engine::Json again = RunWith(kChainsaw, 480);
  EXPECT_EQ(Count(again["loops"], "sawIdle"), 1) << again["loops"].dump();
  EXPECT_FALSE(again["weapon"].value("gameOver", true));
  EXPECT_GT(again["weapon"]["position"][0].get<double>(), stuck["weapon"]["position"][0].get<double>())
      << "both throws stuck, each further right";
}

TEST_F(WeaponPartsHostTest, ALostGlassSwordShattersAndIsWholeAfterTheRestart) {
  // A short, strongly spinning hop that comes down badly.
  Script({{120, {260, 300}}});
  const engine::Json lost = RunWith(kGlassSword, 160);
  ASSERT_EQ(lost["weapon"].value("name", ""), "GlassSword") << lost.dump();
  EXPECT_TRUE(lost["weapon"].value("gameOver", false)) << lost.dump();
  EXPECT_TRUE(lost["weapon"].value("shattered", false)) << lost["weapon"].dump();
  const engine::Json again = RunWith(kGlassSword, 200);
  EXPECT_FALSE(again["weapon"].value("shattered", true)) << again["weapon"].dump();
  EXPECT_FALSE(again["weapon"].value("gameOver", true)) << "back on its spot after the restart";
}

}  // namespace
