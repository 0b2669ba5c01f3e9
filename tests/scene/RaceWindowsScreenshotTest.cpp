// The Race windows drawn off-screen through the OpenGL device, in English and in Japanese:
// the checkpoint window with its price and the slide tutorial. Every label shows its glyphs
// inside its own box.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotFixture.h"
#include "engine/text/Font.h"
#include "modes/race/RaceSaveKnifeControl.h"
#include "modes/race/RaceTutorControl.h"
#include "play/GamePlayModule.h"
#include "screens/GuiManager.h"

namespace {

// For each language the test stores a profile, boots, switches to Race and shoots the tutorial
// that opens by itself, then skips it, opens the checkpoint window by a direct call and shoots
// that. The label check walks the labels active in the live scene and looks for them in the image,
// so it must run before the scene moves on.
class RaceWindowsScreenshotTest : public test::ScreenshotTest {};

TEST_P(RaceWindowsScreenshotTest, TheCheckpointWindowAndTheTutorialDrawTheirLabels) {
  const std::string language = GetParam();
  StoreRecord("save1", {{"coins", 500}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
  StoreRecord("save3", {{"raceWeaponsIndex", 2}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
  StoreRecord("save5", DailyPrizeTakenNow());
  Boot(5);
  Manager().SetNewMode(thunk::GameMode::Race);
  Frames(30);
  thunk::GuiManager& gui = *Manager().guiManager;
  ASSERT_TRUE(gui.raceTutor->ActiveSelf()) << "the first Race visit shows the slides";
  const engine::Image tutor = Shoot("race-tutorial-" + language + ".png");
  int checked = test::ExpectActiveLabelsDrawn(world, {&tutor});
  // The slides go away only after their labels are checked; the frames that follow let them clear
  // before the checkpoint window opens.
  gui.raceTutor->GetComponent<thunk::RaceTutorControl>()->ForceSkip();
  Frames(40);

  thunk::RaceSaveKnifeControl& checkpoint = *Manager().gamePlayModule->raceSaveKnifeControl;
  EXPECT_EQ(checkpoint.showtype, thunk::RaceSaveKnifeControl::ShowType::AllShow);
  checkpoint.SetSaveWindow();
  Frames(30);
  const engine::Image window = Shoot("race-checkpoint-" + language + ".png");
  checked += test::ExpectActiveLabelsDrawn(world, {&window});
  EXPECT_EQ(checkpoint.costText->GetText(), "400");
  EXPECT_TRUE(checkpoint.saveButton->ActiveSelf());
  // The sum over both windows guards against a label check that found nothing to look at and so
  // passed without testing anything.
  EXPECT_GE(checked, 6);
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, RaceWindowsScreenshotTest, ::testing::Values("English", "Japanese"));

}  // namespace
