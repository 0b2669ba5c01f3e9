// The dimming layer behind the pop-ups: one counter of open dimmed windows, each window
// holding at most one dim, closing windows that ignore their buttons, the cloud transfer's
// shown result, and the revive that gives way to the weapon offer.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "core/LocalizationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/ComponentSubstitutes.h"
#include "services/CloudStorageControl.h"

namespace {

class PopUpDimmingTest : public test::ScreensTest {
 protected:
  // Long enough for any opening or exit animation and the one-second fade.
  void Settle() { Frames(75); }
  engine::GameObject* Cross(engine::GameObject* popUp) { return Child(popUp, "Panel/Close"); }
};

TEST_F(PopUpDimmingTest, TheCounterDrivesOneLayerAndNeverGoesBelowZero) {
  BootPlayer();
  EXPECT_EQ(Gui().FadeStatus(), 0);
  EXPECT_EQ(Gui().FadeAlpha(), 0);
  Gui().QuitGame();
  Gui().SetNoConnectionPopUp();
  Settle();
  EXPECT_EQ(Gui().FadeStatus(), 2);
  EXPECT_EQ(Gui().FadeAlpha(), 200) << "55/255 of the picture shows through";

  // Already open: neither opens again nor dims twice.
  Gui().QuitGame();
  Gui().SetNoConnectionPopUp();
  EXPECT_EQ(Gui().FadeStatus(), 2);

  Gui().ButtonQuitGameNo();
  Settle();
  EXPECT_EQ(Gui().FadeStatus(), 1);
  EXPECT_EQ(Gui().FadeAlpha(), 200) << "one window still open: still dimmed";
  EXPECT_FALSE(Gui().exitWindowGo->ActiveSelf()) << "the exit animation deactivated it";

  Gui().ButtonConnectionInfoOk();
  Frames(20);
  EXPECT_GT(Gui().FadeAlpha(), 0) << "fading out over a second";
  EXPECT_LT(Gui().FadeAlpha(), 200);
  Settle();
  EXPECT_EQ(Gui().FadeStatus(), 0);
  EXPECT_EQ(Gui().FadeAlpha(), 0);

  Gui().FadeScreen(false);
  Settle();
  EXPECT_EQ(Gui().FadeStatus(), 0);
  EXPECT_EQ(Gui().FadeAlpha(), 0);
}

TEST_F(PopUpDimmingTest, ADoubleTappedCloseGivesBackOnlyItsOwnDim) {
  BootPlayer();
  Gui().QuitGame();
  Gui().SetNoConnectionPopUp();
  Settle();
  ASSERT_EQ(Gui().FadeStatus(), 2);
  engine::GameObject* cross = Cross(Gui().popUpNoConnection.Get());
  ASSERT_TRUE(cross);
  // The second tap lands during the exit animation.
  Tap(cross, 1);
  Tap(cross, 1);
  Settle();
  EXPECT_EQ(Gui().FadeStatus(), 1);
  EXPECT_EQ(Gui().FadeAlpha(), 200) << "the other pop-up stands dimmed";
  EXPECT_TRUE(Gui().exitWindowGo->ActiveSelf());
  EXPECT_FALSE(Gui().popUpNoConnection->ActiveSelf());

  // The back key closes what is open at once; a window that already gave its dim back
  // gives nothing more.
  Gui().ButtonQuitGameNo();
  BackKey();
  Settle();
  EXPECT_EQ(Gui().FadeStatus(), 0);
  EXPECT_EQ(Gui().FadeAlpha(), 0);
  EXPECT_TRUE(Gui().OpenPopUpNames().empty());
}

TEST_F(PopUpDimmingTest, AClosingPopUpsButtonsDoNothing) {
  BootPlayer();
  Gui().QuitGame();
  Settle();
  Gui().ButtonQuitGameNo();
  Gui().ButtonQuitGameYes();
  Frames(2);
  EXPECT_FALSE(engine::Application::QuitRequested()) << "no quit from a closing dialog";
  Settle();
  EXPECT_EQ(Gui().FadeStatus(), 0);
}

TEST_F(PopUpDimmingTest, ReviveGivesWayToTheOpenWeaponOffer) {
  BootPlayer();
  Gui().SetGameplayKnifeRewarded();
  Frames(2);
  const int restarts = this->restarts.n;
  Gui().SetPopUpRevive(true);
  Frames(2);
  EXPECT_EQ(this->restarts.n, restarts + 1);
  EXPECT_FALSE(Gui().popUpReviveToReward->ActiveSelf());
  EXPECT_EQ(Gui().FadeStatus(), 1) << "only the offer's dim";
}

TEST_F(PopUpDimmingTest, EveryCloudTransferEndsInAShownResult) {
  BootPlayer();
  Manager().IsInternetAvaliable = true;
  Gui().ButtonCloudSavePopUp();
  Settle();
  Gui().ButtonCloudSaveUpload();
  Frames(2);
  engine::Text* result = Gui().cloudResultText.Get();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->GetGameObject().ActiveSelf());
  EXPECT_EQ(result->GetText(), thunk::LocalizationManager::GetTextByKey("cs_unavailable"));
  EXPECT_FALSE(Gui().cloudLoading->ActiveSelf());
  EXPECT_FALSE(Gui().cloudSaveButton->IsInteractable());
  EXPECT_FALSE(Gui().cloudDownloadButton->IsInteractable());

  // Opened again: the buttons are back, the old result gone.
  Gui().ButtonCloudSaveExit();
  Settle();
  Gui().ButtonCloudSavePopUp();
  Frames(2);
  EXPECT_TRUE(Gui().cloudSaveButton->IsInteractable());
  EXPECT_FALSE(result->GetGameObject().ActiveSelf());
}

// A storage copy that never answers.
class SilentCloudStorage : public thunk::CloudStorageControl {
 public:
  void SaveInCloud() override {}
  void DownloadFromCloud() override {}
};

TEST_F(PopUpDimmingTest, ATransferWithoutAnAnswerShowsTheErrorAfterThirtySeconds) {
  thunk::scene::ComponentSubstitutes::Use<thunk::CloudStorageControl, SilentCloudStorage>();
  BootPlayer();
  Manager().IsInternetAvaliable = true;
  Gui().ButtonCloudSavePopUp();
  Frames(25);
  Gui().ButtonCloudSaveUpload();
  Frames(59 * 29);
  EXPECT_TRUE(Gui().cloudLoading->ActiveSelf()) << "still waiting at 29 s";
  EXPECT_FALSE(Gui().cloudResultText->GetGameObject().ActiveSelf());
  Frames(59 * 2);
  EXPECT_FALSE(Gui().cloudLoading->ActiveSelf());
  ASSERT_TRUE(Gui().cloudResultText->GetGameObject().ActiveSelf());
  EXPECT_EQ(Gui().cloudResultText->GetText(), thunk::LocalizationManager::GetTextByKey("cs_error"));
}

}  // namespace
