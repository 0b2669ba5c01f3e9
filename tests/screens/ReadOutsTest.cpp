// The play screen's read-outs in the whole scene: which per-mode objects each mode's
// preparation leaves shown, the current number and its copy, the Trees height arrow, the
// smile's tilt, the Target markers, the combo timer bar and the coin counter's burst.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "core/hub/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/UpdateControl.h"

namespace {

using thunk::GameMode;

// Boots the whole play scene with all modes unlocked, then drives the GuiManager directly. The
// tests read the texts, active flags and animator trigger logs it leaves behind. Records must be
// stored before Boot, because the scene starts from them.
class ReadOutsTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // A returning player with every mode open.
    StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save12", {{"firstDateState", 38}, {"climbLevelUnlocked", true}, {"targetLevelUnlocked", true},
                           {"raceLevelUnlocked", true}, {"boomLevelUnlocked", true}});
    // With the day's prize already taken, the calendar does not claim the screen at start-up and
    // the play screen is left free for the tests.
    StoreRecord("save5", DailyPrizeTakenNow());
    Boot(5);
  }
  // Three frames let the change of mode run through before anything is read. A failed ASSERT here
  // leaves only this helper, so the calling test runs on in the old mode.
  void Mode(GameMode mode) {
    Manager().SetNewMode(mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), mode);
  }
  // An empty string means that nothing was triggered since the log was last cleared. Without a
  // clear beforehand, a trigger from an earlier step is still reported as the last one.
  static std::string Last(const engine::Animator& animator) {
    return animator.TriggerLog().empty() ? "" : animator.TriggerLog().back();
  }
};

// All rows run in one scene without a reboot, so each mode must also hide what the mode before it
// showed. That is why Endless, Fight and Trees come round again at the end, after different
// neighbours. EndlessMultiPlayer expects every column to be false, the endlessMultiPlayer object
// included.
TEST_F(ReadOutsTest, EachModesPreparationLeavesItsOwnReadOutsShown) {
  struct Row {
    GameMode mode;
    bool arrowLeft, endless, zen, trees, target, race, fight, boom;
  } rows[] = {
      {GameMode::Meditation, false, false, true, false, false, false, false, false},
      {GameMode::Endless, true, true, false, false, false, false, false, false},
      {GameMode::Trees, false, false, false, true, false, false, false, false},
      {GameMode::Target, false, false, false, false, true, false, false, false},
      {GameMode::EndlessMultiPlayer, false, false, false, false, false, false, false, false},
      {GameMode::Race, true, false, false, false, false, true, false, false},
      {GameMode::Fight, true, false, false, false, false, false, true, false},
      {GameMode::Boom, false, false, false, false, false, false, false, true},
      {GameMode::Endless, true, true, false, false, false, false, false, false},
      {GameMode::Fight, true, false, false, false, false, false, true, false},
      {GameMode::Trees, false, false, false, true, false, false, false, false},
  };
  // A missing object fails the test and then counts as hidden, so it is not dereferenced. ASSERT
  // cannot be used here because the lambda returns a value.
  auto shown = [](const engine::Ref<engine::GameObject>& g) {
    EXPECT_TRUE(g) << "every read-out is in the scene";
    return g && g->ActiveSelf();
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.mode));
    Mode(r.mode);
    thunk::GuiManager& gui = Gui();
    EXPECT_EQ(shown(gui.arrowLeft), r.arrowLeft);
    for (const auto* g : {&gui.endlessPrize, &gui.endlessTakeShoot, &gui.endlessMultiPlayer}) EXPECT_EQ(shown(*g), r.endless);
    EXPECT_EQ(shown(gui.zenCombo), r.zen);
    EXPECT_EQ(shown(gui.arrowUp), r.trees);
    EXPECT_EQ(shown(gui.droneMessage), r.trees);
    EXPECT_EQ(shown(gui.targetChest), r.target);
    // The markers are switched through the image component and not the object's active flag; the
    // first one stands for the rest.
    EXPECT_EQ(gui.attemptsImages[0]->Enabled(), r.target) << "the attempt markers";
    EXPECT_EQ(shown(gui.raceLives), r.race);
    EXPECT_EQ(shown(gui.raceSaveKnife), r.race);
    EXPECT_EQ(shown(gui.fightPosition), r.fight);
    EXPECT_EQ(shown(gui.boomAttempt), r.boom);
    // This holds in the Fight rows too: entering the mode leaves the timer hidden, and
    // SetFightTimer shows it after the loop.
    EXPECT_FALSE(shown(gui.fightTimer)) << "the Fight timer only once started";
    EXPECT_EQ(gui.bestText->GetText(), r.mode == GameMode::Fight  ? "Fight"
                                       : r.mode == GameMode::Boom ? "LEVEL"
                                                                  : "BEST");
    // Only Fight changes the colour. Boom has its own caption but keeps the default colour.
    EXPECT_EQ(gui.bestNumber->GetColor(), r.mode == GameMode::Fight ? gui.bestColorFight : gui.bestColorDefault);
  }
  Mode(GameMode::Fight);
  Gui().SetFightTimer();
  EXPECT_TRUE(Gui().fightTimer->ActiveSelf());
}

TEST_F(ReadOutsTest, TheCurrentNumberDroppingToZeroPlaysItsCopy) {
  thunk::GuiManager& gui = Gui();
  gui.SetCurrentNumber(5, true);
  EXPECT_EQ(gui.currentNumber->GetText(), "5");
  EXPECT_EQ(Last(*gui.currentNumberAnim), "boom");
  // Cleared so that the "action" read below can only come from the drop from 5 to 0.
  gui.currentNumberCopyAnim->ClearTriggerLog();
  gui.SetCurrentNumber(0, true);
  EXPECT_EQ(gui.currentNumber->GetText(), "0");
  EXPECT_EQ(Last(*gui.currentNumberAnim), "reset");
  EXPECT_EQ(gui.currentNumberAnimCopy->GetText(), "0");
  EXPECT_EQ(Last(*gui.currentNumberCopyAnim), "action");
  gui.currentNumberAnim->ClearTriggerLog();
  gui.currentNumberCopyAnim->ClearTriggerLog();
  // The main number still gets its "reset" when nothing changes, exactly once, while the copy
  // stays silent. This call also passes false, unlike the two before it.
  gui.SetCurrentNumber(0, false);  // already 0
  EXPECT_EQ(gui.currentNumberAnim->TriggerLog(), std::vector<std::string>{"reset"});
  EXPECT_TRUE(gui.currentNumberCopyAnim->TriggerLog().empty());
}

// The steps form one sequence, since the arrow remembers whether it is in. A zero changes neither
// the text nor the arrow: after 3 the text stays "3". The arrow enters at 2 or more if it is out,
// and leaves at 1 or below if it is in, so 3, 0, 1 gives nothing, nothing, "exit", and a repeated
// 1 or -3 gives nothing more.
TEST_F(ReadOutsTest, TheTreesArrowEntersExitsAndKeepsItsNumber) {
  Mode(GameMode::Trees);
  thunk::GuiManager& gui = Gui();
  struct Step {
    int value;
    const char* text;
    const char* trigger;  // "" none
  } steps[] = {{0, "0", ""}, {5, "5", "enter"}, {3, "3", ""},     {0, "3", ""},
               {1, "1", "exit"}, {1, "1", ""},  {2, "2", "enter"}, {-3, "-3", "exit"}, {-3, "-3", ""}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    gui.arrowUpAnim->ClearTriggerLog();
    gui.SetTreesArrowUp(s.value);
    Frames(1);
    EXPECT_EQ(gui.arrowUpText->GetText(), s.text);
    EXPECT_EQ(Last(*gui.arrowUpAnim), s.trigger);
  }
}

TEST_F(ReadOutsTest, TheSmileTiltsByWholeDegreesFromMinus15To14) {
  thunk::GuiManager& gui = Gui();
  // Seeding here, after the boot, makes the 200 tilts the same on every run. With 30 possible
  // angles, 200 draws are enough for each to turn up, which the set comparison below demands.
  gui.smileRandom.InitState(17);
  std::set<int> angles;
  for (int i = 0; i < 200; ++i) {
    // Odd turns ask for smileGood1, so the last one, 199, decides the sprite checked after the
    // loop.
    gui.SetSmile(i % 2 ? "smileGood1" : "smileVeryBad2");
    float z = gui.smileImage->GetTransform().LocalEulerAngles().z;
    // Euler angles can come back in the range 0 to 360, so a tilt of -15 may read as 345 and is
    // brought back to -15 here.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, std::round(z), 1e-3f);
    angles.insert(static_cast<int>(std::lround(z)));
  }
  std::set<int> all;
  for (int z = -15; z <= 14; ++z) all.insert(z);
  EXPECT_EQ(angles, all);
  EXPECT_EQ(gui.smileImage->GetSprite(), gui.smileSprites.at("smileGood1")) << "the last one asked for";
  EXPECT_EQ(Last(*gui.smileAnim), "enter");
  EXPECT_EQ(gui.smileSprites.size(), 8u) << "every smile of the game manager's lists is drawn";
  Frames(15);
  EXPECT_GT(gui.smileAnim->GetTransform().LocalScale().x, 0.8f) << "it pops in";
  const engine::Image& face = gui.smileImage->GetSprite()->texture->image;
  EXPECT_GT(face.Pixel(80, 80).a, 0.9f) << "a face is drawn";
  EXPECT_TRUE(gui.smileImage->GetGameObject().ActiveInHierarchy());
}

TEST_F(ReadOutsTest, TheComboTimerBarShrinksOverASecond) {
  thunk::GuiManager& gui = Gui();
  gui.SetComboTimer(true);
  Frames(30);  // 0.508 s
  // After 0.508 s about 0.492 of the width is left. The tolerance of one frame, 1/59 or about
  // 0.017, covers the difference from a half.
  EXPECT_NEAR(gui.comboTimerRect->SizeDelta().x, 0.5f * gui.startWidthComboTimer, gui.startWidthComboTimer / 59);
  Frames(40);
  // Seventy frames are about 1.19 s, past the end, so the width must stop at exactly zero and not
  // turn negative.
  EXPECT_EQ(gui.comboTimerRect->SizeDelta().x, 0);
  // Running out does not trigger "exit"; that comes only when the timer is switched off.
  EXPECT_EQ(Last(*gui.comboTimerAnim), "enter");
  gui.SetComboTimer(false);
  EXPECT_EQ(Last(*gui.comboTimerAnim), "exit");
}

TEST_F(ReadOutsTest, TheWhatsNewPopUpStartsTheModeItPresents) {
  thunk::GuiManager& gui = Gui();
  gui.SetUpdateInfo();
  Frames(20);
  // The component is kept across the closing, which only deactivates the pop-up, so it can be
  // pressed again at the end.
  auto* update = gui.updateInfo->GetComponent<thunk::UpdateControl>();
  ASSERT_NE(update, nullptr);
  update->StartNewMode();
  Frames(30);
  EXPECT_FALSE(gui.updateInfo->ActiveSelf());
  EXPECT_EQ(gui.FadeStatus(), 0);
  EXPECT_EQ(Manager().GetGeneratorMode(), GameMode::Boom) << "card 7";
  EXPECT_EQ(gui.GetCurrentGuiState(), thunk::GuiState::GamePlay);
  update->StartNewMode();  // closed: its buttons do nothing
  EXPECT_EQ(gui.FadeStatus(), 0);
}

TEST_F(ReadOutsTest, TargetMarkersPriceAndCoins) {
  Mode(GameMode::Target);
  thunk::GuiManager& gui = Gui();
  gui.SetTargetAttempt(2, 0);
  gui.SetTargetAttempt(3, 25);
  // An attempt worth 0 hides its marker image and shows "x" in place of a number.
  EXPECT_FALSE(gui.attemptsImages[2]->Enabled());
  EXPECT_EQ(gui.attemptsNumbers[2]->GetText(), "x");
  EXPECT_EQ(gui.attemptsNumbers[3]->GetText(), "25");
  // The trigger is named after the marker's index, so the second call leaves "3" as the last one.
  EXPECT_EQ(Last(*gui.attemptsAnim), "3");
  {
    // The capture spans just this call. An index with no marker must be reported in the log and
    // not reach past the arrays.
    engine::LogCapture log;
    gui.SetTargetAttempt(8, 1);
    EXPECT_TRUE(log.Contains("[GuiManager] no Target attempt marker 8"));
  }
  // A combo of 1 shows no multiplier; from the 3 below the text becomes "x3".
  gui.SetPricing(40, 1);
  EXPECT_EQ(gui.pricingCombo->GetText(), "");
  gui.SetPricing(40, 3);
  EXPECT_EQ(gui.pricingCount->GetText(), "40");
  EXPECT_EQ(gui.pricingCombo->GetText(), "x3");

  // Takes away the keys played so far, so the coin sound found below belongs to SetCoins.
  test::TakePlayedKeys(*audio->Null());
  gui.SetCoins(7);  // a spending plays the same sound and burst
  EXPECT_EQ(gui.coinsText->GetText(), "7");
  EXPECT_TRUE(gui.boomParticles->ActiveSelf());
  const auto played = test::TakePlayedKeys(*audio->Null());
  EXPECT_NE(std::find(played.begin(), played.end(), "guiCoin"), played.end());
  Frames(40);
  EXPECT_FALSE(gui.boomParticles->ActiveSelf()) << "the burst hides when it is over";
}

}  // namespace
