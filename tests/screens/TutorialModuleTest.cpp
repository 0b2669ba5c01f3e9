// The step tutorial on the whole main scene: its rules from the record's flags and the
// current screen to a hint, a cleared flag and a reported stage; the tap and next-mode
// counts; the flag reset; and the hint sounds' looped wave on the recording audio device.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ScreensFixture.h"
#include "doubles/RecordingGuiManager.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU4.h"
#include "services/AnalyticsManager.h"
#include "screens/TutorSoundReciever.h"
#include "screens/TutorialModule.h"

namespace {

using thunk::GuiState;
using thunk::PlayerData;
using Hints = std::vector<std::pair<std::string, bool>>;

// Maps each flag's name to its member in the record, so the tests can set, read and compare flags
// by name in one loop. The race flag has no entry because it lives in a different record, DataU2.
// A new flag in PlayerData must be added here, or OnlyFlags leaves it uncleared and the loops
// below never check it.
const std::map<std::string, bool PlayerData::*>& Flags() {
  static const std::map<std::string, bool PlayerData::*> flags = {
      {"mediationTutor", &PlayerData::mediationTutor},     {"endlessTutor", &PlayerData::endlessTutor},
      {"treesTutor", &PlayerData::treesTutor},             {"targetTutor", &PlayerData::targetTutor},
      {"buyNewKnifeTutor", &PlayerData::buyNewKnifeTutor}, {"collectComboTutor", &PlayerData::collectComboTutor},
      {"nextTapTutor", &PlayerData::nextTapTutor},         {"fullTutor", &PlayerData::fullTutor},
      {"shopFirstTutor", &PlayerData::shopFirstTutor},     {"shopSecondTutor", &PlayerData::shopSecondTutor},
      {"shopThirdTutor", &PlayerData::shopThirdTutor},     {"newModsTutor", &PlayerData::newModsTutor},
      {"gotoNextModsTutor", &PlayerData::gotoNextModsTutor}, {"swipeTutor", &PlayerData::swipeTutor},
      {"firstSwipeKnife", &PlayerData::firstSwipeKnife}};
  return flags;
}

// Calls the tutorial module directly and reads the effects from three places: the hint calls
// recorded by the GUI double, the flags in the player record, and the analytics and attribution
// events.
class StepTutorial : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BootPlayer();
    tutorial = Manager().tutorialModule.Get();
    ASSERT_TRUE(tutorial);
    // A token known to the test, so that Completions can pick the completion event out of the
    // other attribution events.
    thunk::AnalyticsManager::Instance()->tutorialCompleteToken = "tut7dn";
  }
  // Only these flags set (race too when named "raceTutor").
  void OnlyFlags(std::initializer_list<std::string> on) {
    // Everything is cleared first, so a flag left by boot or by an earlier table row cannot
    // satisfy a rule by accident.
    for (const auto& [name, flag] : Flags()) Manager().Data().*flag = false;
    Manager().DataU2().raceTutor = false;
    for (const std::string& name : on) {
      // The race flag needs its own branch since Flags() does not hold it. For the rest, at()
      // throws on a misspelt name instead of silently setting nothing.
      if (name == "raceTutor")
        Manager().DataU2().raceTutor = true;
      else
        Manager().Data().*Flags().at(name) = true;
    }
  }
  bool Flag(const std::string& name) { return Manager().Data().*Flags().at(name); }
  // Returns the recorder's own list by reference, so a test can clear it as well as compare it.
  Hints& TutorCalls() { return Recorded<test::RecordingGuiManager>(&Gui()).tutorCalls; }
  void Screen(GuiState state) {
    // A state that is already current is not entered again, but the two frames run in both cases.
    if (Gui().GetCurrentGuiState() != state) Gui().ChangeState(state);
    Frames(2);
  }
  // Counts from the start of the test, so callers compare it with a count taken earlier.
  int Completions() {
    int n = 0;
    for (const auto& e : attribution->Events()) n += e.token == "tut7dn";
    return n;
  }

  thunk::TutorialModule* tutorial = nullptr;
};

// Each row sets the flags and the screen, makes one NextTutor call and compares hint, flags and
// events with the state just before it.
TEST_F(StepTutorial, NextTutorRulesFromFlagsAndScreenToHintFlagAndStage) {
  struct Case {
    std::initializer_list<std::string> flags;
    GuiState screen;
    bool buyNewKnife;
    const char* hint;     // "" for none
    const char* cleared;  // the flag the rule clears
    int stage;            // 0: no event
  };
  // The buyNewKnife argument decides between two rows with equal flags: with nextTapTutor and
  // buyNewKnifeTutor set in play, true gives hint full3 and stage 2, while false gives no hint and
  // stage 7.
  const Case cases[] = {
      {{"nextTapTutor", "collectComboTutor"}, GuiState::GamePlay, false, "full2", "collectComboTutor", 1},
      {{"nextTapTutor", "buyNewKnifeTutor"}, GuiState::GamePlay, true, "full3", "buyNewKnifeTutor", 2},
      {{"nextTapTutor", "shopFirstTutor"}, GuiState::Weapons, false, "full4", "shopFirstTutor", 3},
      {{"nextTapTutor", "shopSecondTutor"}, GuiState::Weapons, false, "full5", "shopSecondTutor", 4},
      {{"nextTapTutor", "shopThirdTutor"}, GuiState::Weapons, false, "full5.5", "shopThirdTutor", 5},
      {{"nextTapTutor", "newModsTutor", "swipeTutor"}, GuiState::GamePlay, false, "full6", "newModsTutor", 6},
      // No hint rule holds in play: the tutorial completes.
      {{"nextTapTutor", "buyNewKnifeTutor"}, GuiState::GamePlay, false, "", "nextTapTutor", 7},
      {{"nextTapTutor"}, GuiState::GamePlay, false, "", "nextTapTutor", 7},
      // The shop's first hint waits for the buy hint; nothing outside play and the collection.
      {{"nextTapTutor", "shopFirstTutor", "buyNewKnifeTutor"}, GuiState::Weapons, false, "", "", 0},
      {{"nextTapTutor", "collectComboTutor"}, GuiState::Achivments, false, "", "", 0},
      // Neither nextTapTutor nor the Endless view: nothing at all.
      {{"collectComboTutor", "shopFirstTutor"}, GuiState::GamePlay, false, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hint) + " stage " + std::to_string(c.stage));
    // The screen changes before the flags are set and the calls cleared, so whatever the change
    // itself triggers does not count towards the row.
    Screen(c.screen);
    OnlyFlags(c.flags);
    tutorial->endlessViewTutor = false;
    TutorCalls().clear();
    // The recorders keep their events across rows and stage 7 comes up twice, so the checks below
    // compare differences and not totals.
    const int events = analytics->Count("Tutorial");
    const std::string stageEvent = "tutorial_stage_" + std::to_string(c.stage);
    const int stageEvents = analytics->Count(stageEvent);
    const int completions = Completions();
    // A copy, not a reference: it must keep the flags as they were while the call changes the live
    // record.
    const thunk::PlayerData before = Manager().Data();

    tutorial->NextTutor(c.buyNewKnife);

    // An empty hint means that no call at all is expected, not a call with an empty name.
    const Hints expected = *c.hint ? Hints{{c.hint, true}} : Hints{};
    EXPECT_EQ(TutorCalls(), expected);
    for (const auto& [name, flag] : Flags()) {
      const bool was = before.*flag;
      // Stage 6 is the one rule that clears two flags, newModsTutor and swipeTutor. An empty
      // cleared name matches no flag, so those rows require every flag to stay as it was.
      const bool cleared = name == c.cleared || (c.stage == 6 && name == "swipeTutor");
      EXPECT_EQ(Manager().Data().*flag, cleared ? false : was) << name;
    }
    // Every stage sends one general event and one named after its number; stage 0 must send no
    // general event.
    EXPECT_EQ(analytics->Count("Tutorial"), events + (c.stage ? 1 : 0));
    if (c.stage) {
      EXPECT_EQ(analytics->Count(stageEvent), stageEvents + 1);
    }
    // Completion is what switches the Endless view on, and it sends the attribution event exactly
    // once.
    EXPECT_EQ(tutorial->endlessViewTutor, c.stage == 7);
    EXPECT_EQ(Completions(), completions + (c.stage == 7 ? 1 : 0));
  }
}

// With a restore pending, completing also closes the hint and opens the restore pop-up, then drops
// the request so that it is not served twice.
TEST_F(StepTutorial, CompletingWithACloudRestorePendingOpensItsPopUp) {
  OnlyFlags({"nextTapTutor"});
  Manager().NeedCloudRestore = true;
  tutorial->NextTutor(false);
  EXPECT_EQ(Recorded<test::RecordingGuiManager>(&Gui()).cloudRestorePopUps, 1);
  EXPECT_FALSE(Manager().NeedCloudRestore);
  EXPECT_EQ(TutorCalls(), (Hints{{"", false}})) << "the hint closed first";
}

// The counted calls start only after the switch to Endless: the first two stay silent and the
// third shows the hint and ends the view. Had the Meditation call counted, the hint would come one
// call early.
TEST_F(StepTutorial, TheNextTapHintComesOnTheThirdEndlessCallInPlay) {
  OnlyFlags({});
  tutorial->endlessViewTutor = true;
  tutorial->NextTutor(false);  // Meditation: not counted
  Manager().SetNewMode(thunk::GameMode::Endless);
  // The mode switch gets a few frames to take effect, and the assertion after it makes sure that
  // the next calls really run in Endless.
  Frames(5);
  ASSERT_EQ(Manager().GetGeneratorMode(), thunk::GameMode::Endless);
  tutorial->NextTutor(false);
  tutorial->NextTutor(false);
  EXPECT_TRUE(TutorCalls().empty());
  tutorial->NextTutor(false);
  EXPECT_EQ(TutorCalls(), (Hints{{"nextTap", true}}));
  EXPECT_FALSE(tutorial->endlessViewTutor);
  tutorial->NextTutor(false);
  EXPECT_EQ(TutorCalls().size(), 1u) << "nothing once the view is over";
}

// The counter must still be 0 after the call under the modal window, or the hints would fall on
// calls 2, 5 and 8.
TEST_F(StepTutorial, NextModeHintOnTheThirdSixthAndNinthCallAndItsFlagClearedOnTheTenth) {
  OnlyFlags({"gotoNextModsTutor"});
  Gui().SetModalWindowOpened(true);
  tutorial->NextModeTutor();
  Gui().SetModalWindowOpened(false);
  EXPECT_EQ(tutorial->countToGoNextModeTutor, 0) << "not counted under a modal window";
  std::vector<int> hintedAt;
  for (int call = 1; call <= 10; ++call) {
    const size_t before = TutorCalls().size();
    // Checked before every call, the tenth included, so the flag has to survive nine calls and be
    // cleared by the tenth alone.
    EXPECT_TRUE(Flag("gotoNextModsTutor")) << call;
    tutorial->NextModeTutor();
    if (TutorCalls().size() > before) hintedAt.push_back(call);
  }
  EXPECT_EQ(hintedAt, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(TutorCalls().back(), (std::pair<std::string, bool>{"gotoNextMode", true}));
  EXPECT_FALSE(Flag("gotoNextModsTutor"));
}

// The first half maps flag sets to the hint Tutor shows, one recorded call for each of the five
// calls, in order. The second half covers the ways to close a hint.
TEST_F(StepTutorial, ModeHintAndClosingIt) {
  OnlyFlags({});
  tutorial->Tutor();
  OnlyFlags({"swipeTutor", "shopThirdTutor", "treesTutor"});
  tutorial->Tutor();
  OnlyFlags({"newModsTutor", "endlessTutor"});
  tutorial->Tutor();
  OnlyFlags({"mediationTutor"});
  tutorial->Tutor();
  OnlyFlags({"raceTutor"});
  tutorial->Tutor();  // Meditation without its flag
  EXPECT_EQ(TutorCalls(), (Hints{{"", false}, {"full1", true}, {"lockMediation", true}, {"mediation", true},
                                 {"default", true}}));

  TutorCalls().clear();
  OnlyFlags({"newModsTutor", "mediationTutor"});
  // With newModsTutor set, DisableTutor shows lockDefault and keeps mediationTutor, whereas
  // SkipTutor below clears mediationTutor but leaves endlessTutor.
  tutorial->DisableTutor();
  EXPECT_TRUE(Flag("mediationTutor"));
  OnlyFlags({"mediationTutor", "endlessTutor"});
  tutorial->SkipTutor();
  EXPECT_FALSE(Flag("mediationTutor"));
  EXPECT_TRUE(Flag("endlessTutor"));
  OnlyFlags({"nextTapTutor", "buyNewKnifeTutor"});
  tutorial->DisableNextTapTutor();
  tutorial->DisableModsTapTutor();
  EXPECT_FALSE(Flag("nextTapTutor"));
  EXPECT_FALSE(Flag("buyNewKnifeTutor"));
  EXPECT_EQ(TutorCalls(), (Hints{{"lockDefault", true}, {"", false}, {"", false}}));
}

TEST_F(StepTutorial, RestoreSetTutorCompleteClearsEveryFlag) {
  OnlyFlags({"mediationTutor", "endlessTutor", "treesTutor", "targetTutor", "buyNewKnifeTutor", "collectComboTutor",
             "nextTapTutor", "fullTutor", "shopFirstTutor", "shopSecondTutor", "shopThirdTutor", "newModsTutor",
             "gotoNextModsTutor", "swipeTutor", "firstSwipeKnife", "raceTutor"});
  // Both fields start at values other than the expected ones, so the checks prove that the call
  // wrote them.
  Manager().DataU4().fightLevelUnlocked = false;
  Manager().DataU4().updateInfoVersion = 0;
  tutorial->RestoreSetTutorComplete();
  for (const auto& [name, flag] : Flags()) EXPECT_FALSE(Manager().Data().*flag) << name;
  EXPECT_FALSE(Manager().DataU2().raceTutor);
  EXPECT_TRUE(Manager().DataU4().fightLevelUnlocked);
  EXPECT_EQ(Manager().DataU4().updateInfoVersion, 2);
}

// Follows the looped voices on the recording device, since a loop that is never stopped would go
// on sounding after its hint.
TEST_F(StepTutorial, ButtonWaveKeepsOneLoopAndStopLeavesNoneBehind) {
  auto* sounds = world.FindObjectOfType<thunk::TutorSoundReciever>(true);
  ASSERT_TRUE(sounds);
  audio->Null()->ClearRecords();
  sounds->ButtonWave();
  sounds->ButtonWave();
  // Returns how many looped plays were started since the records were cleared, and how many of
  // those voices still sound. Two waves therefore give 2 and 1, and after the stop 2 and 0.
  auto loopsPlaying = [this] {
    int playing = 0, loops = 0;
    for (const auto& r : audio->Null()->Records())
      if (r.kind == engine::AudioRecord::Kind::Play && r.loop) {
        ++loops;
        playing += audio->Null()->IsPlaying(r.voice);
      }
    return std::pair{loops, playing};
  };
  EXPECT_EQ(loopsPlaying(), (std::pair{2, 1})) << "the second wave stopped the first";
  sounds->StopButtonWave();
  EXPECT_EQ(loopsPlaying(), (std::pair{2, 0}));
  EXPECT_FALSE(sounds->buttonWaveSoundLink);

  // A wave still playing stops with its receiver.
  sounds->ButtonWave();
  // Deactivating the object has to stop the loop without a call to StopButtonWave.
  sounds->GetGameObject().SetActive(false);
  EXPECT_EQ(loopsPlaying().second, 0);
  EXPECT_EQ(test::TakePlayedKeys(*audio->Null()),
            (std::vector<std::string>{"tutorButtonWave", "tutorButtonWave", "tutorButtonWave"}));
}

}  // namespace
