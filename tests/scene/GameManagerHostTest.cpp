#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameManagerHostFixture.h"

namespace {

using GameManagerHostTest = test::GameManagerHostTest;

TEST_F(GameManagerHostTest, FreshProfileWaitsInTheConsentWindow) {
  const engine::Json dump = Run(300);
  EXPECT_EQ(dump.value("consentWindowWaiting", false), true) << dump.dump();
  EXPECT_EQ(dump.value("screen", ""), "Menu");
  EXPECT_EQ(dump.value("gameState", -1), 2) << "still in the menu";
  EXPECT_EQ(dump.value("firstDateState", -1), 0);
  EXPECT_EQ(dump.value("coins", -1), 100);
  EXPECT_FALSE(StoredText("save12").empty()) << "the new player's records were saved";
}

TEST_F(GameManagerHostTest, ConsentedFinishedProfileReachesPlayInMeditation) {
  StoreRecord("save1", {{"coins", 345}, {"swipeTutor", true}, {"gameVisit", 4}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", 38}});
  const engine::Json dump = Run(120, "--dpi 160");
  EXPECT_EQ(dump.value("consentWindowWaiting", true), false) << dump.dump();
  EXPECT_EQ(dump.value("screen", ""), "GamePlay");
  EXPECT_EQ(dump.value("mode", ""), "Meditation");
  EXPECT_EQ(dump.value("gameState", -1), 0);
  EXPECT_EQ(dump.value("firstDateState", -1), 38);
  EXPECT_EQ(dump.value("coins", -1), 345);
  EXPECT_EQ(dump.value("dragThreshold", -1), 11);
}

TEST_F(GameManagerHostTest, ScriptedFocusLossSavesAndIsLogged) {
  StoreRecord("save1", {{"coins", 345}, {"swipeTutor", true}, {"gameVisit", 4}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", 38}});
  const std::string input = dir.File("input.jsonl");
  std::ofstream(input) << "{\"frame\":60,\"type\":\"focus\",\"value\":false}\n"
                          "{\"frame\":61,\"type\":\"clock\",\"seconds\":360}\n"
                          "{\"frame\":62,\"type\":\"focus\",\"value\":true}\n"
                          "{\"frame\":90,\"type\":\"pause\",\"value\":true}\n"
                          "{\"frame\":91,\"type\":\"pause\",\"value\":false}\n";
  Run(120, "--input " + input);
  const std::string log = LogText();
  for (const char* line : {"focus False", "focus True", "pause True", "pause False"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // Saved at the focus loss: the stored record now has every field, not just the three
  // written above.
  auto save1 = engine::ParseJson(StoredText("save1"));
  ASSERT_TRUE(save1.has_value());
  EXPECT_EQ(save1->value("coins", -1), 345);
  EXPECT_TRUE(save1->contains("weaponStates"));
}

}  // namespace
