// The screen controller in the whole scene: screen changes, the bar buttons' close order, the
// down bar's rule and position, the back key and the daily prize at start-up. Buttons are
// pressed through the real event system wherever a tap reaches them.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "core/records/PlayerData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

using thunk::GuiState;

class ScreenControllerTest : public test::ScreensTest {};

struct ScreenReader {
  thunk::GuiManager* gui = nullptr;
  std::vector<GuiState> seen;
  void OnStarted() { seen.push_back(gui->GetCurrentGuiState()); }
};

TEST_F(ScreenControllerTest, ChangingToTheCurrentScreenDoesNothingAndPlayStartedSeesTheOldScreen) {
  BootPlayer();
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::GamePlay);
  ScreenReader reader{&Gui()};
  thunk::EventManager::onGamePlayStarted.Add(&reader, &ScreenReader::OnStarted);
  Gui().collectButton->SetActive(false);
  Manager().NeedCloudRestore = true;
  Gui().ChangeState(GuiState::GamePlay);
  EXPECT_TRUE(reader.seen.empty()) << "no event";
  EXPECT_FALSE(Gui().collectButton->ActiveSelf()) << "no bar rule";
  EXPECT_TRUE(Manager().NeedCloudRestore) << "no cloud-restore check";
  EXPECT_EQ(Gui().GetPreviousGuiState(), GuiState::Menu);

  Tap(Gui().modesButton.Get());
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::Modes);
  Gui().ChangeState(GuiState::GamePlay);
  ASSERT_EQ(reader.seen.size(), 1u);
  EXPECT_EQ(reader.seen[0], GuiState::Modes) << "handlers read the old screen";
  EXPECT_TRUE(Gui().gamePlay->ActiveSelf());
  EXPECT_FALSE(Gui().modes->ActiveSelf());
  thunk::EventManager::onGamePlayStarted.Remove(&reader, &ScreenReader::OnStarted);
}

TEST_F(ScreenControllerTest, SideScreensChainBackAndTheOwnButtonIsAFullClose) {
  BootPlayer();
  // Achivments opened from the modes screen (as the quest screen does).
  Tap(Gui().modesButton.Get());
  Gui().ChangeState(GuiState::Achivments);
  Gui().achievementsButtonImage->SetColor(Gui().activeColor);
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::Achivments);
  EXPECT_EQ(Gui().GetPreviousGuiState(), GuiState::Modes);
  EXPECT_EQ(Gui().achievementsButtonImage->GetColor(), Gui().activeColor);

  Tap(Gui().collectButton.Get());
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::Weapons);
  EXPECT_EQ(Gui().GetPreviousGuiState(), GuiState::Achivments);
  EXPECT_TRUE(Gui().weapons->ActiveSelf());
  for (const auto& window : {Gui().achivments, Gui().modes, Gui().gamePlay}) EXPECT_FALSE(window->ActiveSelf());
  EXPECT_EQ(Gui().achievementsButtonImage->GetColor(), Gui().nonActiveColor);

  // The weapons button again: back to the previous screen, a tap and a restart of play.
  const int taps = Played("guiTap");
  const int restarts = this->restarts.n;
  Tap(Gui().collectButton.Get());
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::Achivments);
  EXPECT_EQ(Played("guiTap"), taps + 1);
  EXPECT_EQ(this->restarts.n, restarts + 1);

  // The side screen's own back arrow returns without a restart; its cross restarts.
  Tap(Child(Gui().achivments.Get(), "Ribbon/Back"));
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::Weapons);
  EXPECT_EQ(this->restarts.n, restarts + 1);
  Tap(Child(Gui().weapons.Get(), "Ribbon/Close"));
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::Achivments);
  EXPECT_EQ(this->restarts.n, restarts + 2);
}

TEST_F(ScreenControllerTest, TheCoinBankOfflineOpensNoConnectionAndStillSendsItsEvent) {
  BootPlayer();
  Manager().IsInternetAvaliable = false;
  Tap(Gui().moneyShopButton.Get());
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::GamePlay);
  EXPECT_TRUE(Gui().popUpNoConnection->ActiveSelf());
  EXPECT_EQ(analytics->Count("ComboModeClickShop"), 1) << "sent from play before the connection test";
  Tap(Child(Gui().popUpNoConnection.Get(), "Panel/Button0"), 20);
  EXPECT_FALSE(Gui().popUpNoConnection->ActiveSelf());

  Manager().IsInternetAvaliable = true;
  Tap(Gui().moneyShopButton.Get());
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::GoldenShop);
  EXPECT_EQ(analytics->Count("ComboModeClickShop"), 2);

  // On the calendar the bank does nothing online; offline it still tells of the connection.
  Gui().ButtonCloseGoldenShop(false);
  Gui().ButtonViewDailyPrize();
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::DailyPrize);
  Gui().ButtonGoldenShop();
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::DailyPrize);
  EXPECT_EQ(analytics->Count("ComboModeClickShop"), 2) << "not from the calendar";
  EXPECT_EQ(Gui().FadeStatus(), 0);
  Manager().IsInternetAvaliable = false;
  Gui().ButtonGoldenShop();
  EXPECT_TRUE(Gui().popUpNoConnection->ActiveSelf());
}

// The bar rule of every screen value: below state 31 nothing changes; from 31 the shown
// screens show the four buttons and their captions, the hidden ones hide the buttons only.
class BarRuleTest : public test::ScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(BarRuleTest, EveryScreenValue) {
  enum Rule { Show, Hide, Keep };
  const Rule rules[] = {Show, Show, Keep, Show, Show, Hide, Show, Hide, Keep, Hide, Keep, Hide, Show};
  const int state = GetParam();
  BootPlayer();
  ForceState(state);
  for (int screen = 0; screen <= 13; ++screen) {
    SCOPED_TRACE(screen);
    for (bool before : {false, true}) {
      for (const auto& button : {Gui().collectButton, Gui().bagesButton, Gui().modesButton, Gui().moneyShopButton})
        button->SetActive(before);
      Gui().SwitchButtonsText(false);
      Gui().SwitchDownButtons(static_cast<GuiState>(screen));
      const Rule rule = state <= 30 || screen > 12 ? Keep : rules[screen];
      const bool shown = rule == Show || (rule == Keep && before);
      EXPECT_EQ(Gui().modesButton->ActiveSelf(), shown);
      EXPECT_EQ(Gui().moneyShopButton->ActiveSelf(), shown);
      EXPECT_EQ(Gui().buttonsText[0]->Enabled(), rule == Show) << "captions change only when shown";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, BarRuleTest, ::testing::Values(30, 31));

struct BarCase {
  int state;
  bool noAds;
  float y;
};

class BarPositionTest : public test::ScreensTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarPositionTest, LowerWithNoAdsFromStateThirtyThree) {
  const BarCase& c = GetParam();
  BootPlayer(c.state);
  Gui().downButtonGroup->SetAnchoredPosition({3, 7});
  Manager().Data().noAds = c.noAds;
  Gui().InitAdsButtons();
  EXPECT_EQ(Gui().downButtonGroup->AnchoredPosition().y, c.y);
  EXPECT_EQ(Gui().downButtonGroup->AnchoredPosition().x, 3);
}

INSTANTIATE_TEST_SUITE_P(StatesAndNoAds, BarPositionTest,
                         ::testing::Values(BarCase{32, false, 7}, BarCase{32, true, 7}, BarCase{33, false, 50},
                                           BarCase{33, true, 20}));

TEST_F(ScreenControllerTest, TheBackKeyClosesOpenPopUpsTogetherAndQuitsOnlyFromPlay) {
  BootPlayer();
  Gui().SetPause();
  Gui().ButtonSettings();
  ASSERT_EQ(Gui().FadeStatus(), 2);
  BackKey();
  EXPECT_FALSE(Gui().popUpPause->ActiveSelf());
  EXPECT_FALSE(Gui().settingsPopUpGo->ActiveSelf());
  EXPECT_FALSE(Gui().exitWindowGo->ActiveSelf()) << "no quit dialog on the same press";
  EXPECT_EQ(Gui().FadeStatus(), 0);
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::GamePlay);

  // A blocking window: nothing at all.
  for (auto blocking : {&thunk::GuiManager::invitePopUp, &thunk::GuiManager::raceTutor}) {
    Gui().SetPause();
    (Gui().*blocking)->SetActive(true);
    BackKey();
    EXPECT_TRUE(Gui().popUpPause->ActiveSelf());
    EXPECT_FALSE(Gui().exitWindowGo->ActiveSelf());
    (Gui().*blocking)->SetActive(false);
    BackKey();
    EXPECT_FALSE(Gui().popUpPause->ActiveSelf());
  }

  // From play the quit dialog; its No closes it.
  BackKey();
  ASSERT_TRUE(Gui().exitWindowGo->ActiveSelf());
  EXPECT_EQ(Gui().FadeStatus(), 1);
  Tap(Child(Gui().exitWindowGo.Get(), "Panel/Button0"), 20);
  EXPECT_FALSE(Gui().exitWindowGo->ActiveSelf());
  EXPECT_EQ(Gui().FadeStatus(), 0);

  // A side screen closes fully; the calendar ignores the key.
  Tap(Gui().bagesButton.Get());
  const int restarts = this->restarts.n;
  BackKey();
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::GamePlay);
  EXPECT_EQ(this->restarts.n, restarts + 1);
  Gui().ButtonViewDailyPrize();
  BackKey();
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::DailyPrize);
  EXPECT_FALSE(Gui().exitWindowGo->ActiveSelf());
}

TEST_F(ScreenControllerTest, TheBackKeyOnTheMenuSavesBeforeTheQuitDialog) {
  BootPlayer();
  Gui().ChangeState(GuiState::Menu);
  Manager().Data().coins = 777;
  BackKey();
  EXPECT_TRUE(Gui().exitWindowGo->ActiveSelf());
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 777);
}

TEST_F(ScreenControllerTest, TheBackKeyWaitsForStateThirtyOne) {
  BootPlayer();
  ForceState(30);
  BackKey();
  EXPECT_FALSE(Gui().exitWindowGo->ActiveSelf());
}

// The calendar is due a whole day (UTC) after the last prize; due at start-up it takes the
// screen before the one-frame start, which then does not start play.
class DailyPrizeStartTest : public test::ScreensTest, public ::testing::WithParamInterface<double> {};

TEST_P(DailyPrizeStartTest, OpensAtADayAndHoldsBackTheStart) {
  const bool due = GetParam() >= 86400;
  BootPlayer(38, GetParam(), 1);
  EXPECT_EQ(Gui().GetCurrentGuiState(), due ? GuiState::DailyPrize : GuiState::Menu);
  Frames(3);
  EXPECT_EQ(Gui().GetCurrentGuiState(), due ? GuiState::DailyPrize : GuiState::GamePlay);
  EXPECT_EQ(Manager().GameState() == thunk::GameState::GamePlay, !due);
  EXPECT_EQ(Gui().dailyPrize->ActiveSelf(), due);
}

INSTANTIATE_TEST_SUITE_P(SecondsSinceThePrize, DailyPrizeStartTest, ::testing::Values(86400.0 - 60, 86400.0));

}  // namespace
