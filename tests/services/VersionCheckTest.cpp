/*
 * Checks when a newer store version opens the update pop-up, and how the invite count unlocks the
 * fight level. Start boots a stored player and sets the build number; Publish ends the fetch that
 * Boot began, with a StoreVersion to compare against it. On the menu the pop-up opens at
 * activation, while in play it waits for the next menu event.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "engine/ui/Text.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "screens/GuiManager.h"
#include "services/InviteControl.h"
#include "services/UpdateVersionReceiver.h"

namespace {

using thunk::GuiState;

class VersionCheckTest : public test::GameSceneTest {
 protected:
  VersionCheckTest() : remote(Platform().Install<thunk::platform::RecordingRemoteConfigDevice>()) {}
  // A returning player at onboarding state 35 on a build numbered `build`.
  void Start(int build) {
    StoreReturningPlayer();
    // Stored before Boot, so that the scene starts from this onboarding state.
    StoreRecord("save12", {{"firstDateState", 35}});
    Boot(2);
    // The receiver is found in the world, so this can only follow Boot. It must also come before
    // Publish, whose activation makes the comparison.
    world.FindObjectOfType<thunk::UpdateVersionReceiver>()->currentUpdate = build;
  }
  void Publish(int version) {
    remote.SetServerValue("StoreVersion", std::to_string(version));
    // The staged version takes effect only when the fetch ends, and the frame after it lets the
    // result reach the receiver.
    remote.EndFetch(true);
    Frames(1);
  }
  bool PopUpOpen() { return Manager().guiManager->popUpNewVersion->ActiveSelf(); }
  thunk::platform::RecordingRemoteConfigDevice& remote;
};

TEST_F(VersionCheckTest, ANewerVersionOnTheMenuOpensThePopUpAtActivation) {
  Start(4);
  Manager().guiManager->ChangeState(GuiState::Menu);
  Frames(1);
  Publish(5);
  EXPECT_TRUE(PopUpOpen());
}

TEST_F(VersionCheckTest, ANewerVersionInPlayOpensThePopUpAtTheNextMenu) {
  Start(4);
  // The test means something only in play, since on the menu the pop-up would open at once.
  ASSERT_EQ(Manager().guiManager->GetCurrentGuiState(), GuiState::GamePlay);
  Publish(5);
  EXPECT_FALSE(PopUpOpen());
  thunk::EventManager::Menu();
  Frames(1);
  EXPECT_TRUE(PopUpOpen());
}

// The store version must be greater than the build: 5 against 5 opens nothing, neither at
// activation nor at the next menu.
TEST_F(VersionCheckTest, TheSameVersionDoesNothing) {
  Start(5);
  Manager().guiManager->ChangeState(GuiState::Menu);
  Publish(5);
  EXPECT_FALSE(PopUpOpen());
  thunk::EventManager::Menu();
  Frames(1);
  EXPECT_FALSE(PopUpOpen());
}

TEST_F(VersionCheckTest, TheSecondInviteUnlocksFightAndTheCountStopsAtTwo) {
  Start(1);
  auto* invites = world.FindObjectOfType<thunk::InviteControl>(true);
  ASSERT_NE(invites, nullptr) << "on the invite window";
  invites->IncreaseCount();
  EXPECT_FALSE(Manager().IsFightLevelUnlocked());
  EXPECT_EQ(invites->countText->GetText(), "1/2");
  EXPECT_TRUE(invites->unlocked[0]->ActiveSelf());
  EXPECT_FALSE(invites->locked[0]->ActiveSelf());
  invites->IncreaseCount();
  EXPECT_TRUE(Manager().IsFightLevelUnlocked());
  EXPECT_EQ(invites->countText->GetText(), "2/2");
  // A third invite leaves the count at 2, so the text cannot pass "2/2".
  invites->IncreaseCount();
  EXPECT_EQ(invites->InviteCount(), 2);
}

}  // namespace
