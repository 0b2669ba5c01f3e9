// The special weapons' parts in the built game, headless, with scripted swipes and real
// physics: a profile whose selected weapon is the chainsaw or the glass sword.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameManagerHostFixture.h"

namespace {

constexpr int kChainsaw = 47, kGlassSword = 97;

class WeaponPartsHostTest : public test::GameManagerHostTest {
 protected:
  // Runs on a fresh profile of a returning player past the onboarding with the weapon selected.
  engine::Json RunWith(int weapon, int frames, const std::string& args) {
    std::filesystem::remove(Profile());
    std::vector<int> states(126, 1);
    states[0] = 0;
    states[static_cast<size_t>(weapon)] = 2;
    StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"weaponStates", states}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save12", {{"firstDateState", 38}});
    return Run(frames, args);
  }
  // Swipes from the lower middle of the screen over six frames, each starting at its frame.
  std::string Script(const std::vector<std::pair<int, std::pair<int, int>>>& swipes) {
    const std::string path = dir.File("swipes.jsonl");
    std::ofstream out(path);
    for (const auto& [frame, d] : swipes) {
      const int x = 540, y = 1400;
      out << "{\"frame\":" << frame << ",\"type\":\"down\",\"x\":" << x << ",\"y\":" << y << "}\n";
      for (int i = 1; i <= 6; ++i)
        out << "{\"frame\":" << frame + i << ",\"type\":\"drag\",\"x\":" << x + d.first * i / 6
            << ",\"y\":" << y - d.second * i / 6 << "}\n";
      out << "{\"frame\":" << frame + 7 << ",\"type\":\"up\",\"x\":" << x + d.first << ",\"y\":" << y - d.second << "}\n";
    }
    return "--seed 3 --clock 2026-12-27T10:00:00Z --input " + path;
  }
  static int Count(const engine::Json& loops, const std::string& part) {
    int n = 0;
    for (const auto& clip : loops) n += clip.get<std::string>().find(part) != std::string::npos;
    return n;
  }
};

TEST_F(WeaponPartsHostTest, TheChainsawsLoopStartsOnceOverTwoStickingSwipes) {
  const std::string args = Script({{120, {200, 350}}, {300, {200, 350}}});
  const engine::Json before = RunWith(kChainsaw, 110, args);
  ASSERT_EQ(before["weapon"].value("name", ""), "Chainsaw") << before.dump();
  EXPECT_EQ(Count(before["loops"], "sawIdle"), 0) << before["loops"].dump();
  const engine::Json stuck = RunWith(kChainsaw, 290, args);
  EXPECT_EQ(Count(stuck["loops"], "sawIdle"), 1) << stuck["loops"].dump();
  const engine::Json flying = RunWith(kChainsaw, 310, args);
  EXPECT_EQ(Count(flying["loops"], "sawIdle"), 1) << "the second swipe keeps the one loop: " << flying["loops"].dump();
  const engine::Json again = RunWith(kChainsaw, 480, args);
  EXPECT_EQ(Count(again["loops"], "sawIdle"), 1) << again["loops"].dump();
  EXPECT_FALSE(again["weapon"].value("gameOver", true));
  EXPECT_GT(again["weapon"]["position"][0].get<double>(), stuck["weapon"]["position"][0].get<double>())
      << "both throws stuck, each further right";
}

TEST_F(WeaponPartsHostTest, ALostGlassSwordShattersAndIsWholeAfterTheRestart) {
  // A short, strongly spinning hop that comes down badly.
  const std::string args = Script({{120, {260, 300}}});
  const engine::Json lost = RunWith(kGlassSword, 160, args);
  ASSERT_EQ(lost["weapon"].value("name", ""), "GlassSword") << lost.dump();
  EXPECT_TRUE(lost["weapon"].value("gameOver", false)) << lost["weapon"].dump();
  EXPECT_TRUE(lost["weapon"].value("shattered", false)) << lost["weapon"].dump();
  const engine::Json again = RunWith(kGlassSword, 200, args);
  EXPECT_FALSE(again["weapon"].value("shattered", true)) << again["weapon"].dump();
  EXPECT_FALSE(again["weapon"].value("gameOver", true)) << "back on its spot after the restart";
}

}  // namespace
