// The gift window in the whole game headless with the real shop: prizes queue, each is handed
// over and saved after its own take, and each caller's action runs once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "progression/RewardWindow.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::PrizeParams;
using thunk::PrizeType;

class GiftWindowTest : public GameSceneTest {
 protected:
  GiftWindowTest() { thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>(); }
  void SetUp() override {
    StoreReturningPlayer(100);
    Boot(5);
  }
  thunk::RewardWindow& Window() { return *thunk::ServiceProvider::RewardWindow(); }
  static PrizeParams Weapon(int index) { return {PrizeType::Knife, index, 0}; }
  static PrizeParams Coins(int coins) { return {PrizeType::Money, 0, coins}; }
  int StoredState(int index) { return StoredRecord("save1")["weaponStates"][static_cast<size_t>(index)].get<int>(); }
  // Takes the prize showing and waits out its hand-over.
  void Take() {
    Window().ButtonGetGift();
    Frames(150);  // coins: 1 s on show, the flight, then the close
  }
};

TEST_F(GiftWindowTest, TwoPrizesOpenedInOneFrameBothPayInOrderEachActionOnce) {
  std::vector<std::string> done;
  Window().ButtonCollectGift(Weapon(44), [&] { done.push_back("weapon"); });
  Window().ButtonCollectGift(Coins(250), [&] { done.push_back("coins"); });
  EXPECT_EQ(Window().Pending(), 2u);
  ASSERT_TRUE(Window().openPrize.has_value());
  EXPECT_EQ(Window().openPrize->knifeIndex, 44) << "the first shows first";
  EXPECT_TRUE(Window().rewardWindowGo->ActiveSelf());
  EXPECT_TRUE(Manager().guiManager->IsAnyModalWindowOpened());

  Window().ButtonGetGift();
  Window().ButtonGetGift();  // a repeated tap acts once
  Frames(100);
  EXPECT_EQ(done, std::vector<std::string>{"weapon"});
  EXPECT_EQ(StoredState(44), 2) << "opened, selected and saved at the hand-over";
  ASSERT_TRUE(Window().openPrize.has_value()) << "the coins wait their turn";
  EXPECT_EQ(Window().openPrize->prizeType, PrizeType::Money);
  EXPECT_EQ(Manager().Coins(), 100);

  Take();
  EXPECT_EQ(done, (std::vector<std::string>{"weapon", "coins"}));
  EXPECT_EQ(Manager().Coins(), 350);
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 350);
  EXPECT_FALSE(Window().openPrize.has_value());
  EXPECT_FALSE(Window().rewardWindowGo->ActiveSelf());
  EXPECT_FALSE(Manager().guiManager->IsAnyModalWindowOpened());
  Take();
  EXPECT_EQ(Manager().Coins(), 350) << "nothing more to take";
}

// The install gift: the remote setting's weapon (number 95, index 94) shows, is handed over and
// saved at the take, and play starts after it and not before.
TEST_F(GiftWindowTest, TheInstallGiftOpensItsWeaponSavesItAndStartsPlay) {
  struct Counter {
    int plays = 0;
    void OnGamePlay() { ++plays; }
  } counter;
  thunk::EventManager::onGamePlay.Add(&counter, &Counter::OnGamePlay);
  Manager().SetInstallRewardWindow();
  ASSERT_TRUE(Window().openPrize.has_value());
  EXPECT_EQ(Window().openPrize->knifeIndex, 94);
  EXPECT_EQ(counter.plays, 0) << "play waits for the take";
  Take();
  EXPECT_EQ(StoredState(94), 2) << "opened, selected and saved";
  EXPECT_EQ(counter.plays, 1);
  EXPECT_NE(Manager().guiManager->GetCurrentGuiState(), thunk::GuiState::Weapons) << "its action starts play instead";
  thunk::EventManager::onGamePlay.Remove(&counter, &Counter::OnGamePlay);
}

TEST_F(GiftWindowTest, AWeaponWithoutAnActionEndsOnTheWeaponsScreen) {
  Window().ButtonCollectGift(Weapon(50), nullptr);
  Take();
  EXPECT_EQ(Manager().guiManager->GetCurrentGuiState(), thunk::GuiState::Weapons);
  EXPECT_EQ(StoredState(50), 2);
}

TEST_F(GiftWindowTest, APrizeOutsideTheCatalogueIsRefusedAndItsActionStillRuns) {
  int runs = 0;
  engine::LogCapture log;
  Window().ButtonCollectGift(Weapon(126), [&] { ++runs; });
  Window().ButtonCollectGift(Weapon(-1), [&] { ++runs; });
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(Window().openPrize.has_value());
  EXPECT_EQ(log.CountPrefix("[RewardWindow] refused a prize outside the catalogue"), 2);
}

}  // namespace
}  // namespace test
