// The jumping figure with real physics: what a weapon part's hit on each side does, the
// coins it pops and pays, and its reset.
#include <gtest/gtest.h>

#include <set>

#include "PropsFixture.h"
#include "SoundFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/random/Random.h"
#include "props/MarioCoinsControl.h"
#include "props/MarioControl.h"

namespace {

// Fires tagged probes at a figure placed away from the level and reads the outcome from the sounds
// played, the coins shown or paid and the quest steps. Hit launches a probe and runs the frames it
// needs, and Played takes the sound keys gathered since the last call, so the order of these calls
// decides which sounds a check sees. The number of coins is drawn in ResetAdd, which is why tests
// that depend on it seed the random generator first.
const engine::Vector3 kAt{-30, 24, 0};

class FigureTest : public test::PropsTest {
 protected:
  void SetUp() override {
    // The audio system is added before the boot, and the keys gathered up to the end of the setup
    // are thrown away, so a test's first Played holds only its own sounds.
    audio = world.AddSystem<engine::AudioSystem>();
    BootIntoPlay();
    figureGo = Prop("Figure", kAt);
    figure = figureGo->GetComponent<thunk::MarioControl>();
    test::TakePlayedKeys(*audio->Null());
  }
  // A blade from the right into the right side (or from the left into the left side).
  void Hit(bool rightSide, const char* tag = "Blade") {
    const float side = rightSide ? 1 : -1;
    // The probe starts 5 units out at 40 units a second, so it would reach the figure's centre
    // line in 0.125 s.
    engine::GameObject* probe = Probe(tag, kAt + engine::Vector3{side * 5, 2.2f, 0}, {-side * 40, 0, 0});
    Frames(12);
    // Switched off so that it cannot touch the figure again during later frames or the next hit.
    probe->SetActive(false);
  }
  std::vector<std::string> Played() { return test::TakePlayedKeys(*audio->Null()); }
  int ShownCoins() {
    int n = 0;
    for (int i = 0; i < figure->coinsPool->ChildCount(); ++i) n += figure->coinsPool->GetChild(i)->GetGameObject().ActiveSelf();
    return n;
  }

  engine::AudioSystem* audio = nullptr;
  engine::GameObject* figureGo = nullptr;
  thunk::MarioControl* figure = nullptr;
};

TEST_F(FigureTest, EachReusePopsOneToThreeCoinsBySeededDraws) {
  std::set<int> counts;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Must come before ResetAdd, which makes the draw.
    engine::Random::Main().InitState(seed * 7919);
    figure->ResetAdd();
    const int count = figure->CoinsCount();
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 3);
    counts.insert(count);
    int pops = 0;
    // Four hits are one more than the largest count, so the figure runs out in every round. With a
    // count of 2, the first two hits play marioRight and the last two do not, which gives 2 pops.
    for (int hit = 0; hit < 4; ++hit) {
      Hit(true);
      const auto keys = Played();
      pops += std::count(keys.begin(), keys.end(), "marioRight");
      Frames(60);  // past the pause
    }
    EXPECT_EQ(pops, count) << "seed " << seed;
  }
  EXPECT_EQ(counts.size(), 3u) << "every count from 1 to 3 is drawn";
}

TEST_F(FigureTest, SecondRightHitWithinASecondPopsNothingButCountsTheQuest) {
  engine::Random::Main().InitState(3);
  figure->ResetAdd();
  // At least two coins are needed, or the silent second hit could come from an empty figure and
  // not from the pause.
  ASSERT_GE(figure->CoinsCount(), 2);
  Hit(true);
  EXPECT_EQ(Played(), std::vector<std::string>({"marioRight", "coinUp"})) << "the popped coin flies at once";
  Hit(true);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Quests().Steps(21), 2);
  EXPECT_EQ(ShownCoins(), 1);
}

TEST_F(FigureTest, WithNoCoinLeftOnlyTheLeftSoundPlaysUntilTheReset) {
  engine::Random::Main().InitState(1);
  figure->ResetAdd();
  const int count = figure->CoinsCount();
  for (int i = 0; i < count; ++i) {
    Hit(true);
    Frames(60);
  }
  // Drops the sounds of the hits that used up the coins.
  Played();
  Hit(true);
  EXPECT_EQ(Played(), std::vector<std::string>({"marioLeft"}));
  Frames(120);
  Hit(true);
  EXPECT_TRUE(Played().empty()) << "right hits stay blocked";
  figure->ResetAdd();
  Hit(true);
  EXPECT_EQ(Played().front(), "marioRight");
}

TEST_F(FigureTest, CoinPaysCostTimesWeaponAndClub) {
  // Every pooled coin gets the cost, so it does not matter which one pops.
  for (int i = 0; i < figure->coinsPool->ChildCount(); ++i)
    figure->coinsPool->GetChild(i)->GetGameObject().GetComponent<thunk::MarioCoinsControl>()->cost = 5;
  Play().coinsMultiplier = 2;
  Manager().ProfessionalClubActivated = true;
  const int before = Manager().Coins();
  Hit(true);
  Frames(90);
  // 5 for the cost, times 2 for the weapon, times 3 for the club makes 30.
  EXPECT_EQ(Manager().Coins(), before + 30);
  EXPECT_EQ(ShownCoins(), 0) << "a paid coin hides";
}

// Knocked over, the figure falls onto whatever lies below; only weapon parts count, and the
// reset stands it where it was set up.
TEST_F(FigureTest, LeftHitKnocksItOverOnlyWeaponPartsCountAndTheResetRestoresItsPose) {
  Hit(false);
  EXPECT_EQ(Played(), std::vector<std::string>({"marioLeft"}));
  EXPECT_FALSE(figureGo->GetComponent<engine::Rigidbody>()->IsKinematic());
  Frames(40);
  EXPECT_LT(figureGo->GetTransform().Position().y, kAt.y - 1) << "it falls";
  Hit(true, "Untagged");
  EXPECT_EQ(Quests().Steps(21), 1) << "a plain collider counts nothing";
  figure->ResetAdd();
  EXPECT_TRUE(figureGo->GetComponent<engine::Rigidbody>()->IsKinematic());
  // The figure was built without a parent, so its local position can be compared with kAt
  // directly.
  EXPECT_FLOAT_EQ(figureGo->GetTransform().LocalPosition().x, kAt.x);
  EXPECT_FLOAT_EQ(figureGo->GetTransform().LocalPosition().y, kAt.y);
}

}  // namespace
