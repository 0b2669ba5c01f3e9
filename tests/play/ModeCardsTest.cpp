// The mode cards in the whole scene: what shows under the card in focus, when a mode opens,
// the announcements, the closing check and the onboarding's entry points. The modes screen
// is opened and played through presses on the screen.
#include <gtest/gtest.h>

#include <deque>

#include "GameSceneFixture.h"
#include "core/hub/ServiceProvider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/ModeScroll.h"
#include "play/ModesManager.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "screens/TextNotificationManager.h"

namespace {

using thunk::GameMode;

// Boots the scene from stored records for a chosen balance, weapon count and onboarding state,
// then works the carousel by touches or by calling its handlers. Records have to be stored before
// Boot.
class ModeCardsTest : public test::GameSceneTest {
 protected:
  // A returning player with `weapons` weapons owned (the first is never listed).
  void BootWith(int coins, int weapons, engine::Json modes = engine::Json::object(), int state = 38) {
    engine::Json owned = engine::Json::array();
    // The list starts at id 2, so its length is one less than the number owned: three weapons are
    // stored as 2 and 3.
    for (int i = 2; i <= weapons; ++i) owned.push_back(i);
    StoreRecord("save1", {{"coins", coins}, {"swipeTutor", true}, {"gameVisit", 3}, {"allWeapons", owned}});
    StoreRecord("save7", {{"policyAgree", true}});
    // The onboarding state shares its record with the mode unlock flags, so it is added to the
    // caller's flags and both are stored together.
    modes["firstDateState"] = state;
    StoreRecord("save12", modes);
    Boot(5);
  }

  thunk::ModesManager& Modes() { return *thunk::ServiceProvider::ModesManager(); }
  thunk::ModeScroll& Scroll() { return *world.FindObjectOfType<thunk::ModeScroll>(true); }
  thunk::GuiManager& Gui() { return *thunk::ServiceProvider::GuiManager(); }
  std::deque<thunk::NotificatinData>& Toasts() {
    return thunk::TextNotificationManager::Instance()->m_queue;
  }

  void Tap(float x, float y, int after = 3) {
    input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
    Frames(2);
    input->Queue({engine::InputEventType::Up, 0, {x, y}, {}});
    Frames(after);
  }
  // The plain modes button at the top right, then the screen's first frames.
  void OpenModes() {
    // The press is left out when the modes screen is already current, so the helper works from
    // either state.
    if (Gui().GetCurrentGuiState() != thunk::GuiState::Modes) Gui().ButtonModes();
    Frames(5);
  }
  // One card to the left (or right) with a long drag, and the snap.
  void Swipe(float dx) {
    input->Queue({engine::InputEventType::Down, 0, {540, 900}, {}});
    Frames(1);
    // The drag is split into six moves with a frame between them, so the carousel sees a gradual
    // motion. With dx = -500 the finger goes from 540 to 40.
    for (int i = 1; i <= 6; ++i) {
      input->Queue({engine::InputEventType::Drag, 0, {540 + dx * i / 6, 900}, {}});
      Frames(1);
    }
    input->Queue({engine::InputEventType::Up, 0, {540 + dx, 900}, {}});
    Frames(40);
  }
  void FocusCard(int index) {
    // Calls the focus handler directly, which refreshes the controls for that card without a drag.
    Modes().UpdateItemOptions(index, true);
  }
  bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }
  int ShownControls() {
    auto& m = Modes();
    // Adding the results counts the visible controls: 0 means a bare card, and 1 after an unlock
    // means that the play button stands alone.
    return Shown(m.playButtonGo) + Shown(m.buyButtonGo) + Shown(m.priceLabelGo) + Shown(m.questLabelGo) +
           Shown(m.unlockButtonGo);
  }
};

TEST_F(ModeCardsTest, UpToOnboardingState30NoControlsAndNoToast) {
  // 5000 coins and 20 weapons cover the Boom price of 1500 coins and the Trees price of 6 weapons.
  // Hidden controls on those cards therefore come from the onboarding state and not from a price.
  BootWith(5000, 20);
  Manager().firstDateModule->SetState(thunk::FirstDateState::ArcadeFinishedBye);
  OpenModes();
  ASSERT_EQ(Gui().GetCurrentGuiState(), thunk::GuiState::Modes);
  for (int card = 0; card < 7; ++card) {
    FocusCard(card);
    EXPECT_EQ(ShownControls(), 0) << "card " << card;
  }
  // Announcing a mode this early still records it as pending, but neither a toast nor the sign on
  // the modes button appears.
  Modes().UnlockClimbMode();
  EXPECT_TRUE(Toasts().empty());
  EXPECT_FALSE(Gui().modesSigned);
  EXPECT_TRUE(Modes().NeedUnlock(GameMode::Trees)) << "only the pending flag is set";
}

TEST_F(ModeCardsTest, QuestCardAtItsPriceShowsAFullBarAndOpensOnlyOnThePress) {
  BootWith(0, 3);
  // The price is lowered before the screen opens so that the three owned weapons meet it exactly.
  Modes().items[2].unlockPrice = 3;  // Trees, priced at the weapons owned
  OpenModes();
  Swipe(-500);
  Swipe(-500);
  ASSERT_EQ(Modes().CurrentIndex(), 2);
  EXPECT_TRUE(Shown(Modes().questLabelGo));
  EXPECT_TRUE(Shown(Modes().unlockButtonGo));
  EXPECT_FALSE(Shown(Modes().playButtonGo));
  EXPECT_EQ(Modes().questProgressText->GetText(), "3\\3");
  // The bar is drawn by pulling in its right edge, so an offset of 0 means that nothing is
  // missing.
  EXPECT_FLOAT_EQ(Modes().questProgressRect->OffsetMax().x, 0) << "the bar is full";
  EXPECT_EQ(Modes().questProgressDescriptionText->GetText(), "Collect 3 weapons to unlock");
  Frames(120);
  EXPECT_FALSE(Manager().DataU11().climbLevelUnlocked) << "reaching the price opens nothing by itself";

  Modes().ButtonUnlockMode();
  // The record changes on the press itself, while the card's own unlocked flag and the play button
  // follow after the pause. Checking them before the 70 frames have passed would be too early.
  EXPECT_TRUE(Manager().DataU11().climbLevelUnlocked);
  EXPECT_FALSE(Shown(Modes().unlockButtonGo));
  Frames(70);  // the unlock pause
  EXPECT_TRUE(Modes().Items()[2].unlocked);
  EXPECT_TRUE(Shown(Modes().playButtonGo));
  EXPECT_EQ(ShownControls(), 1);
}

TEST_F(ModeCardsTest, QuestCardBelowItsPriceShowsItsShareOfTheBar) {
  BootWith(0, 3);
  OpenModes();
  FocusCard(2);  // Trees at 6 weapons
  EXPECT_EQ(Modes().questProgressText->GetText(), "3\\6");
  const float full = Modes().questProgressRect->GetComponent<engine::RectTransform>()->ParentRect()->GetRect().width;
  // With 3 of 6 weapons half the width is missing, so the right edge is pulled in by half of the
  // parent's width, as a negative offset.
  EXPECT_NEAR(Modes().questProgressRect->OffsetMax().x, -full / 2, 0.5f);
  EXPECT_FALSE(Shown(Modes().unlockButtonGo));
  FocusCard(4);  // Race counts Endless platforms
  EXPECT_EQ(Modes().questProgressText->GetText(), "0\\250");
}

TEST_F(ModeCardsTest, MoneyCardShowsTheBuyButtonFromExactlyItsPrice) {
  BootWith(1500, 20);
  OpenModes();
  FocusCard(6);  // Boom, 1500 coins
  EXPECT_TRUE(Shown(Modes().buyButtonGo));
  EXPECT_FALSE(Shown(Modes().priceLabelGo));
  EXPECT_EQ(Modes().buyPriceText->GetText(), "1500");
  // One coin less gives 1499, the largest balance that is too small. Focusing the card again
  // refreshes its controls from the new balance.
  Manager().SpendMoney(1);
  FocusCard(6);
  EXPECT_FALSE(Shown(Modes().buyButtonGo));
  EXPECT_TRUE(Shown(Modes().priceLabelGo));
  EXPECT_EQ(Modes().lockedPriceText->GetText(), "1500");
}

// The button's visibility reflects the balance at the last refresh, so the press has to compare
// again. At 1400 it takes no coins, opens nothing and swaps the buy button for the price label.
TEST_F(ModeCardsTest, BuyPressTestsThePriceWhenTheBalanceFellMeanwhile) {
  BootWith(1500, 20);
  OpenModes();
  FocusCard(6);
  ASSERT_TRUE(Shown(Modes().buyButtonGo));
  Manager().SpendMoney(100);  // spent elsewhere while the button shows
  Modes().ButtonBuyMode();
  EXPECT_FALSE(Manager().DataU11().boomLevelUnlocked);
  EXPECT_EQ(Manager().Coins(), 1400);
  EXPECT_TRUE(Shown(Modes().priceLabelGo));
  EXPECT_FALSE(Shown(Modes().buyButtonGo));
  EXPECT_EQ(Modes().lockedPriceText->GetText(), "1500");

  // SetMoney adds to the balance: 1400 and 100 make the 1500 that the purchase then takes down to
  // 0.
  Manager().SetMoney(100);
  FocusCard(6);
  Modes().ButtonBuyMode();
  EXPECT_TRUE(Manager().DataU11().boomLevelUnlocked);
  EXPECT_EQ(Manager().Coins(), 0);
}

TEST_F(ModeCardsTest, WeaponsBelowThePriceCloseTheModeAtTheNextLoad) {
  BootWith(0, 20, {{"climbLevelUnlocked", true}, {"raceLevelUnlocked", true}});
  ASSERT_TRUE(Manager().DataU11().climbLevelUnlocked);
  // Four listed weapons and the unlisted first one make five, one below the Trees price. Opening
  // the screen runs the check that closes the mode.
  Manager().Data().allWeapons.resize(4);  // 5 owned, Trees costs 6
  OpenModes();
  EXPECT_FALSE(Manager().DataU11().climbLevelUnlocked);
  EXPECT_FALSE(Modes().Items()[2].unlocked);
  EXPECT_TRUE(Manager().DataU11().raceLevelUnlocked) << "Race counts platforms and never closes";
}

// The second announcement is held back while the first is unseen, though both modes are pending.
// Bringing a card into focus lifts this, so the Fight announcement adds a second entry to the
// queue.
TEST_F(ModeCardsTest, OneToastBetweenTwoCarouselVisitsAndTheCarouselOpensOnThePendingCard) {
  BootWith(0, 20);
  Modes().UnlockTargetMode();
  Modes().UnlockClimbMode();
  ASSERT_EQ(Toasts().size(), 1u);
  EXPECT_EQ(Toasts()[0].text, "New mode unlocked!");
  EXPECT_TRUE(Gui().modesSigned);
  OpenModes();
  EXPECT_FALSE(Gui().modesSigned);
  // The scroll index runs negative as the carousel moves on, so -3 is the card with index 3.
  EXPECT_EQ(Scroll().CurItemIndex(), -3) << "on the Target card, pending first";
  EXPECT_EQ(Modes().CurrentIndex(), 3);
  Modes().UnlockFightMode();
  EXPECT_EQ(Toasts().size(), 2u) << "a card came into focus: the next announcement is told";
}

// The onboarding's silent finish at start-up opens card 1 and keeps what the records hold.
TEST_F(ModeCardsTest, SilentOnboardingFinishAtStartKeepsTheSavedModes) {
  BootWith(0, 20, {{"climbLevelUnlocked", true}, {"boomLevelUnlocked", true}}, 26);
  EXPECT_EQ(Manager().FirstDateState(), 38);
  EXPECT_TRUE(Manager().DataU11().arcadeLevelUnlocked);
  EXPECT_TRUE(Manager().DataU11().climbLevelUnlocked);
  EXPECT_TRUE(Manager().DataU11().boomLevelUnlocked);
  // The stored record is read as well, since correct flags in memory would not show that they were
  // saved. The false defaults make a missing key fail the test.
  const engine::Json saved = StoredRecord("save12");
  EXPECT_TRUE(saved.value("climbLevelUnlocked", false));
  EXPECT_TRUE(saved.value("arcadeLevelUnlocked", false));
}

TEST_F(ModeCardsTest, CarouselIgnoresTouchesBelowState24AndScrollsItselfInState20) {
  BootWith(0, 20, {{"arcadeLevelUnlocked", true}});
  // The state is set before the screen opens, so the carousel is already closed to touches when
  // the swipe and the tap arrive.
  Manager().firstDateModule->SetState(thunk::FirstDateState::ModesWaitPlay);  // 23
  OpenModes();
  Swipe(-500);
  EXPECT_EQ(Scroll().CurItemIndex(), 0);
  EXPECT_FLOAT_EQ(Scroll().content->AnchoredPosition().x, 0);
  Tap(100, 900);
  EXPECT_EQ(Scroll().CurItemIndex(), 0);

  Modes().ButtonChangeMode();  // back to play, then the first opening of the modes
  Frames(3);
  Manager().firstDateModule->SetState(thunk::FirstDateState::ModesFirstOpen);
  OpenModes();
  EXPECT_EQ(Modes().CurrentIndex(), 0);
  // No touch is sent here. During these frames the carousel moves from card 0 to card 1 by itself,
  // which puts the content one step to the left and takes the onboarding from 20 to 21.
  Frames(120);
  EXPECT_EQ(Scroll().CurItemIndex(), -1);
  EXPECT_FLOAT_EQ(Scroll().content->AnchoredPosition().x, -Scroll().stepX);
  EXPECT_EQ(Modes().CurrentIndex(), 1);
  EXPECT_EQ(Manager().FirstDateState(), 21);
}

}  // namespace
