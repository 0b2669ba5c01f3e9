// The onboarding walked end to end in the whole main scene with real physics, from a fresh
// profile: consent and every decoy by taps, the swipes scripted, on both roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OnboardingFixture.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU11.h"
#include "core/records/PlayerDataU2.h"
#include "core/types/ItemState.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Toggle.h"
#include "play/ModesManager.h"
#include "progression/DailyQuestsControl.h"
#include "progression/GachaControl.h"
#include "core/hub/ServiceProvider.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/DragHelper.h"

namespace {

using thunk::FirstDateState;

class OnboardingRoadTest : public test::OnboardingTest {
 public:
  // The real shop and daily quests: the road buys, selects and opens quests through them.
  OnboardingRoadTest() {
    using thunk::scene::ComponentSubstitutes;
    ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
    ComponentSubstitutes::Use<thunk::DailyQuestsControl, thunk::DailyQuestsControl>();
  }
  // The consent window's toggle and its play button, by taps.
  void GiveConsent() {
    ASSERT_TRUE(Gui().ConsentWindowShown());
    Tap(Gui().agreePrivacyToggle->GetGameObject());
    Tap(Gui().gdprPlayNowButton->GetGameObject(), 5);
  }
  // A swipe up from the weapon's spot (dx right, dy up, in pixels).
  struct Swipe {
    float dx, dy;
  };
  // One throw of `swipes[at]`, then the frames the weapon takes to come to rest; true when
  // it landed. A loss moves `at` on to the next swipe of the list, a landing keeps it:
  // lengths that suit one weapon or one gap are kept while they land.
  bool Throw(const std::vector<Swipe>& swipes, size_t& at) {
    const int landings = Onboarding().Count("thrusted");
    SwipeAt(540, 1400, swipes[at % swipes.size()].dx, swipes[at % swipes.size()].dy);
    Frames(2);
    Settle(59 * 15);
    Frames(10);
    const bool landed = Onboarding().Count("thrusted") > landings;
    if (!landed) ++at;
    return landed;
  }
  // Meditation swipes that land back on the stump with the first knife or the gift; all
  // end in the combo hint's upper zone.
  bool ComboSwipe() { return Throw(kComboSwipes, combo); }
  // Endless swipes from short to long, for the gaps of the first chunks.
  bool ArcadeSwipe() { return Throw(kArcadeSwipes, arcade); }
  // A swipe back to the left, into the gap behind the platform: a lost throw.
  void LosingSwipe() {
    SwipeAt(540, 1400, -300, 300);
    Frames(2);
    Settle(59 * 15);
    Frames(10);
  }
  // Swipes until the onboarding leaves `state` (at most `limit` swipes); the swipes made.
  int SwipeWhile(FirstDateState state, bool (OnboardingRoadTest::*swipe)(), int limit = 40) {
    int n = 0;
    while (Now() == state && n < limit) {
      (this->*swipe)();
      ++n;
    }
    return n;
  }
  // The prize chest the prize decoy opened, by taps: the chest and its items, then no to
  // the second chest and to the reminder; true once it has closed.
  bool TakeThePrize() {
    thunk::GachaControl& chest = *thunk::ServiceProvider::GachaControl();
    for (int i = 0; i < 200; ++i) {
      const bool shown = chest.gachaView && chest.gachaView->ActiveInHierarchy();
      if (chest.rewardNewChest && chest.rewardNewChest->ActiveInHierarchy()) {
        Tap(chest.rewardNewChest->GetTransform().Find("ButtonRewardGachaNo")->GetGameObject(), 5);
      } else if (chest.popUpRemind && chest.popUpRemind->ActiveInHierarchy()) {
        std::vector<engine::Button*> buttons;
        chest.popUpRemind->GetComponentsInChildren<engine::Button>(buttons);
        if (buttons.size() == 2) Tap(buttons[1]->GetGameObject(), 5);
      } else if (shown && chest.canTapGacha) {
        Tap(*chest.gachaView, 5);
      } else if (!shown && !chest.Opening()) {
        return true;
      } else {
        Frames(5);
      }
    }
    return false;
  }
  void TapDecoy(const engine::Ref<engine::GameObject>& decoy, int after = 5) {
    ASSERT_TRUE(decoy && decoy->ActiveInHierarchy()) << (decoy ? decoy->name : "decoy");
    Tap(*decoy, after);
  }
  // The states logged, in order, without repeats.
  std::vector<int> LoggedStates() const {
    std::vector<int> states;
    const std::string prefix = "[FirstDateModule] state ";
    for (const engine::LogLine& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) {
        const int s = std::stoi(line.text.substr(prefix.size()));
        if (states.empty() || states.back() != s) states.push_back(s);
      }
    return states;
  }

  engine::LogCapture log;
  const std::vector<Swipe> kComboSwipes{{0, 600}, {0, 780}, {-15, 600}, {15, 560}, {-30, 580}};
  const std::vector<Swipe> kArcadeSwipes = [] {
    std::vector<Swipe> swipes;
    for (float dy : {450, 400, 500, 550, 350, 600})
      for (float dx : {160, 200, 240, 120, 280, 320, 80, 360}) swipes.push_back({dx, dy});
    return swipes;
  }();
  size_t combo = 0, arcade = 0;
};

TEST_F(OnboardingRoadTest, TheFullRoadFromAFreshProfileToTheEnd) {
  BootRoad("Full");
  GiveConsent();
  ASSERT_TRUE(RunUntil(FirstDateState::Greeting, 59 * 5)) << NowNumber();
  ASSERT_TRUE(RunUntil(FirstDateState::ThrowKnife, 59 * 15)) << "the automatic throw lands: " << NowNumber();
  Settle();

  // The first swipe follows the hint and its fixed throw lands; the free combo game needs its
  // landings.
  EXPECT_TRUE(ComboSwipe()) << "the combo hint's throw lands back on the stump";
  ASSERT_EQ(Now(), FirstDateState::PrepareComboFreeGame);
  ComboSwipe();
  ASSERT_EQ(Now(), FirstDateState::ComboFreeGame);
  SwipeWhile(FirstDateState::ComboFreeGame, &OnboardingRoadTest::ComboSwipe);
  ASSERT_TRUE(RunUntil(FirstDateState::NewKnife, 59 * 15)) << NowNumber();

  // The collection: the decoy weapons button, the guided scroll, the gift card, Get, Play.
  TapDecoy(Onboarding().fakeButtonShop.Get() ? engine::Ref<engine::GameObject>(&Onboarding().fakeButtonShop->GetGameObject())
                                             : engine::Ref<engine::GameObject>());
  ASSERT_EQ(Now(), FirstDateState::ShopFirstOpen);
  ASSERT_TRUE(RunUntil(FirstDateState::ShopScrollFinished, 59 * 10)) << NowNumber();
  ASSERT_TRUE(Onboarding().targetToggle);
  Tap(Onboarding().targetToggle->GetGameObject(), 5);
  ASSERT_EQ(Now(), FirstDateState::ShopToggleChange);
  TapDecoy(Onboarding().fakeShopGetButton);
  ASSERT_TRUE(RunUntil(FirstDateState::PlayWithNewKnife, 59 * 10)) << NowNumber();
  TapDecoy(Onboarding().fakeShopPlayButton, 30);
  ASSERT_EQ(Now(), FirstDateState::ComboPrepareGoldRushGame);

  // The gold rush practice: the followed swipe (the hint's throw, with the gift), landings up
  // to the rush, its end.
  EXPECT_TRUE(ComboSwipe()) << "the combo hint's throw lands with the gift";
  ASSERT_EQ(Now(), FirstDateState::ComboGoldRushGame);
  SwipeWhile(FirstDateState::ComboGoldRushGame, &OnboardingRoadTest::ComboSwipe);
  ASSERT_EQ(Now(), FirstDateState::ComboGoldRushSuccess);
  for (int i = 0; i < 30 && Now() == FirstDateState::ComboGoldRushSuccess; ++i) {
    Frames(59 * 2);
    if (Play().InZenCombo) ComboSwipe();
  }
  ASSERT_TRUE(RunUntil(FirstDateState::GoToModes, 59 * 20)) << NowNumber();

  // The modes: the decoy modes button (it tops the balance up to card 1's price when it is
  // short), the guided scroll, Get (it spends that price), Play.
  const int price = Manager().modesManager->Items()[1].unlockPrice;
  const int start = thunk::PlayerData().coins;
  EXPECT_EQ(Manager().Coins(), start + Manager().DataU2().allEarnedCoins) << "only earnings so far; the gift is free";
  // All but one coin spent, so the balance is short of the price at the modes button.
  const int spent = Manager().Coins() - 1;
  Manager().SpendMoney(spent);
  const int beforeModes = Manager().Coins();
  ASSERT_LT(beforeModes, price);
  TapDecoy(Onboarding().fakeButtonModes.Get() ? engine::Ref<engine::GameObject>(&Onboarding().fakeButtonModes->GetGameObject())
                                              : engine::Ref<engine::GameObject>());
  ASSERT_EQ(Now(), FirstDateState::ModesFirstOpen);
  const int topUp = Manager().Coins() - beforeModes;
  EXPECT_EQ(Manager().Coins(), price) << "topped up to the price";
  ASSERT_TRUE(RunUntil(FirstDateState::ModesScrollFinished, 59 * 10)) << NowNumber();
  const int earnedBeforeGet = Manager().DataU2().allEarnedCoins;
  TapDecoy(Onboarding().fakeModesGetButton);
  ASSERT_TRUE(RunUntil(FirstDateState::ModesWaitPlay, 59 * 10)) << NowNumber();
  EXPECT_EQ(Manager().Coins(), Manager().DataU2().allEarnedCoins - earnedBeforeGet) << "the price spent at Get";
  TapDecoy(Onboarding().fakeModesPlayButton, 30);
  ASSERT_EQ(Manager().GetGeneratorMode(), thunk::GameMode::Endless);

  // The Endless run.
  ASSERT_TRUE(RunUntil(FirstDateState::ArcadeStartGame, 59 * 20)) << NowNumber();
  EXPECT_TRUE(ArcadeSwipe()) << "the arcade hint's throw lands on the next platform";
  ASSERT_EQ(Now(), FirstDateState::ArcadePlay);
  SwipeWhile(FirstDateState::ArcadePlay, &OnboardingRoadTest::ArcadeSwipe, 200);
  ASSERT_TRUE(RunUntil(FirstDateState::ArcadeEnd, 59 * 20)) << NowNumber();

  // Still in Endless after the run's goodbye: the prize condition, then a lost throw.
  EXPECT_EQ(Manager().GetGeneratorMode(), thunk::GameMode::Endless);
  Frames(static_cast<int>(Onboarding().waitPrizeConditionValue * 59) + 10);
  ASSERT_TRUE(Onboarding().PrizeCondition());
  for (int i = 0; i < 5 && Now() == FirstDateState::ArcadeEnd; ++i) LosingSwipe();
  ASSERT_EQ(Now(), FirstDateState::Prize);
  TapDecoy(Onboarding().fakePrizeGo, 30);
  ASSERT_EQ(Now(), FirstDateState::WaitDailyQuests);
  ASSERT_TRUE(TakeThePrize());
  SwipeWhile(FirstDateState::WaitDailyQuests, &OnboardingRoadTest::ArcadeSwipe, 200);
  ASSERT_EQ(Now(), FirstDateState::DailyQuests);
  TapDecoy(Onboarding().fakeDailyQuestsGo);
  ASSERT_TRUE(RunUntil(FirstDateState::Finished, 59 * 5)) << NowNumber();

  std::vector<int> expected;
  for (int s = 0; s <= 31; ++s) expected.push_back(s);
  for (int s = 33; s <= 38; ++s) expected.push_back(s);
  EXPECT_EQ(LoggedStates(), expected);
  const thunk::PlayerData& data = Manager().Data();
  EXPECT_NE(std::find(data.allWeapons.begin(), data.allWeapons.end(), 4), data.allWeapons.end()) << "the gift, number 4";
  ASSERT_GT(data.weaponStates.size(), 3u);
  EXPECT_EQ(data.weaponStates[3], thunk::ItemState::Selected);
  EXPECT_TRUE(Manager().DataU11().arcadeLevelUnlocked);
  EXPECT_EQ(Manager().Coins(), start + Manager().DataU2().allEarnedCoins - spent + topUp - price)
      << "earnings in, the top-up in, card 1's price out once (top-up " << topUp << ")";
  EXPECT_EQ(StoredRecord("save12").value("firstDateState", -1), 38);
  EXPECT_FALSE(Onboarding().rootFirstDateGo->ActiveSelf());
}

}  // namespace
