// The onboarding's gates read in the whole main scene at the states on either side of each
// threshold: what a start at a saved state shows, and what each reader does when it acts
// while the onboarding is in a state.
#include <gtest/gtest.h>

#include <string>

#include "OnboardingFixture.h"
#include "core/records/PlayerDataU4.h"
#include "core/records/JsonDateTime.h"
#include "engine/time/Clock.h"
#include "progression/AchivmentsManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "scene/ComponentSubstitutes.h"
#include "progression/DailyQuestButtonNotifyControl.h"
#include "screens/FirstDateGates.h"

namespace {

using thunk::FirstDateState;
using thunk::GuiState;

bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveInHierarchy(); }

// A start at a saved state: where the onboarding is, and which of the heads-up buttons and
// decoys show once the start has settled (the Skip bar comes back through its animation).
struct StartCase {
  int saved;
  FirstDateState after;
  bool overlay, chest, questsButton, downBar, fakeChest, fakeQuests;
};

class OnboardingStartShows : public test::OnboardingTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(OnboardingStartShows, TheHeadsUpAndDecoysOfTheSavedState) {
  const StartCase& c = GetParam();
  BootAtState(c.saved);
  // A start at 23 or less resets the records: consent is asked again before play.
  if (Gui().ConsentWindowShown()) {
    Tap(Gui().agreePrivacyToggle->GetGameObject());
    Tap(Gui().gdprPlayNowButton->GetGameObject(), 5);
  }
  Frames(59 * 4);
  EXPECT_EQ(Now(), c.after);
  EXPECT_EQ(Shown(Onboarding().rootFirstDateGo), c.overlay);
  EXPECT_EQ(Shown(Onboarding().prizeGo), c.chest) << "the prize chest button";
  EXPECT_EQ(Shown(Onboarding().dailyQuestsGo), c.questsButton) << "the daily quests button";
  EXPECT_EQ(Shown(Onboarding().downButtonsGroupGo), c.downBar) << "the down bar";
  EXPECT_EQ(Shown(Onboarding().fakePrizeGo), c.fakeChest);
  EXPECT_EQ(Shown(Onboarding().fakeDailyQuestsGo), c.fakeQuests);
}

constexpr StartCase kStarts[] = {
    // 23 or less starts again as a new player (after consent the camera drop leads into the
    // greeting); the heads-up cleared for the first throws.
    {23, FirstDateState::Greeting, true, false, false, false, false, false},
    // 24 to 31 (and 34, 37) finish at start: everything is restored.
    {24, FirstDateState::Finished, false, true, true, true, false, false},
    {30, FirstDateState::Finished, false, true, true, true, false, false},
    {31, FirstDateState::Finished, false, true, true, true, false, false},
    // Skip: the chest waits for 34 and the quests button for 38; the bar comes back.
    {32, FirstDateState::Skip, true, false, false, true, false, false},
    {33, FirstDateState::Prize, true, false, false, false, true, false},
    {36, FirstDateState::DailyQuests, true, true, false, false, false, true},
    {37, FirstDateState::Finished, false, true, true, true, false, false},
    {38, FirstDateState::Finished, false, true, true, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Saved, OnboardingStartShows, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return "State" + std::to_string(info.param.saved); });

// The readers, each asked while the onboarding is in the state (a finished profile put back
// into it, the state's own entry not run).
class OnboardingReadersAt : public test::OnboardingTest, public ::testing::WithParamInterface<int> {
 protected:
  OnboardingReadersAt() { thunk::scene::ComponentSubstitutes::Use<thunk::AchivmentsManager, thunk::AchivmentsManager>(); }
};

TEST_P(OnboardingReadersAt, EachReaderActsAsItsGateSays) {
  const int s = GetParam();
  BootAtState(38);
  ASSERT_EQ(Now(), FirstDateState::Finished);
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::GamePlay);
  Onboarding().ForceState(static_cast<FirstDateState>(s));
  Frames(2);
  SCOPED_TRACE("state " + std::to_string(s));

  // The daily quests button's face shows from the quests step (36) on.
  auto* quests = world.FindObjectOfType<thunk::DailyQuestButtonNotifyControl>(true);
  ASSERT_TRUE(quests && quests->body);
  EXPECT_EQ(quests->body->ActiveSelf(), s >= 36) << "quests button";

  // The down bar follows the screens above 30: a screen that hides it hides its buttons.
  Gui().SwitchDownButtons(GuiState::About);
  EXPECT_EQ(Gui().collectButton->ActiveSelf(), s <= 30) << "down bar follows the screens";
  for (const auto& button : {Gui().collectButton, Gui().bagesButton, Gui().modesButton, Gui().moneyShopButton})
    button->SetActive(true);

  // The down bar is raised for the banner above 32.
  const engine::Vector2 at = Gui().downButtonGroup->AnchoredPosition();
  Gui().downButtonGroup->SetAnchoredPosition({at.x, 12345});
  Gui().InitAdsButtons();
  EXPECT_EQ(Gui().downButtonGroup->AnchoredPosition().y != 12345, s > 32) << "bar height for the banner";
  Gui().downButtonGroup->SetAnchoredPosition(at);

  // The back key acts above 30.
  Gui().ButtonAchivments();
  Frames(5);
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::Achivments);
  input->Queue({engine::InputEventType::Key, 0, {}, "Escape"});
  Frames(5);
  EXPECT_EQ(Gui().GetCurrentGuiState() != GuiState::Achivments, s > 30) << "back key";
  if (Gui().GetCurrentGuiState() == GuiState::Achivments) Gui().ButtonCloseAchivments(true);
  Frames(30);
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::GamePlay);

  // The pause window in play from 32 on.
  Manager().OnApplicationPause(true);
  Manager().OnApplicationPause(false);
  Frames(5);
  EXPECT_EQ(Shown(Gui().popUpPause), s >= 32) << "pause window";
  if (Shown(Gui().popUpPause)) Gui().ButtonPauseOk();
  Frames(30);

  // The daily prize opens by itself above 30 when it is due.
  Manager().DataU4().dailyPrizeLastDay = thunk::JsonDateTime(engine::Clock::Main().UtcNow().AddDays(-2));
  Gui().ShowDailyPrize();
  EXPECT_EQ(Gui().GetCurrentGuiState() == GuiState::DailyPrize, s > 30) << "daily prize";
  if (Gui().GetCurrentGuiState() == GuiState::DailyPrize) Gui().ButtonPlay();
  Frames(30);

  // An achievement's notice shows above 30, but not during Prize and DailyQuests.
  thunk::AchivmentsManager& achievements = *world.FindObjectOfType<thunk::AchivmentsManager>(true);
  ASSERT_EQ(achievements.State(4).value_or(thunk::AchivmentState::Open), thunk::AchivmentState::Closed);
  achievements.NewAchivment(4, true);
  EXPECT_EQ(achievements.PopUpShown(), thunk::first_date_gates::AchievementNoticeShows(s)) << "achievement notice";
}

INSTANTIATE_TEST_SUITE_P(Boundaries, OnboardingReadersAt, ::testing::Values(23, 24, 30, 31, 32, 33, 34, 36, 37, 38),
                         [](const auto& info) { return "State" + std::to_string(info.param); });

}  // namespace
