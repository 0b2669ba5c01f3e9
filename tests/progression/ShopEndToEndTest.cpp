// The game binary run headless on a returning player with 5000 coins: the weapons button,
// a closed coin weapon's card, the buy button and a second press where it stood; the weapon
// is saved Selected and paid once, and the next run plays it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"

namespace {

// On the host's 1080 x 1920 screen (pixels, y down): the down bar's weapons button, the
// eighth card (the Dagger, 250 coins) of the first page, and the detail area's action button.
constexpr int kWeaponsX = 150, kWeaponsY = 1780;
constexpr int kCardX = 920, kCardY = 1300;
constexpr int kActionX = 810, kActionY = 790;
constexpr int kDagger = 7, kDaggerPrice = 250;

class ShopEndToEnd : public test::GameBinaryTest {};

TEST_F(ShopEndToEnd, ABoughtWeaponIsPaidOnceSavedSelectedAndPlayedNextRun) {
  StoreRecords({{"save1", R"({"coins": 5000, "swipeTutor": true, "gameVisit": 3})"},
                {"save7", R"({"policyAgree": true})"},
                {"save12", R"({"firstDateState": 38})"},
                {"save5", test::kDailyPrizeTaken}});
  {
    std::ofstream input(dir.File("input.jsonl"));
    test::WriteTap(input, 60, kWeaponsX, kWeaponsY);
    test::WriteTap(input, 100, kCardX, kCardY);
    test::WriteTap(input, 130, kActionX, kActionY);
    test::WriteTap(input, 134, kActionX, kActionY);
  }
  ASSERT_EQ(Run(180), 0);
  const engine::Json saved = Stored("save1");
  EXPECT_EQ(saved.value("coins", -1), 5000 - kDaggerPrice) << ReadFile("log.txt");
  ASSERT_GT(saved["weaponStates"].size(), static_cast<size_t>(kDagger));
  EXPECT_EQ(saved["weaponStates"][kDagger], 2);
  EXPECT_EQ(saved["weaponStates"][0], 0);
  EXPECT_EQ(saved["allWeapons"], engine::Json::array({kDagger + 1}));

  std::ofstream(dir.File("input.jsonl"), std::ios::trunc).close();
  ASSERT_EQ(Run(10), 0);
  EXPECT_EQ(Dump()["play"].value("weaponId", -1), kDagger);
}

}  // namespace
