#pragma once
// The coin bank: the free-coins video (100 coins, 200 once more than 12 hours have passed
// since the last one), the coin and weapon-pack grants and their three pop-ups. The offerwall
// never exists here, so its button never shows.
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;
class ShopManager;

class GoldenShopControl : public engine::Component {
 public:
  static constexpr int kCoinsReward = 100, kLongPauseCoinsReward = 200;
  static constexpr double kLongPauseHours = 12;

  void Awake() override;
  void Update() override;
  std::string TypeName() const override { return "GoldenShopControl"; }

  // Prepares the screen as it opens.
  virtual void Init();
  void CalcCoinsReward();
  void GetCoinsButtonReward();
  void GetCoinsReward();
  void SetButtonGetCoinsRewardInteractable(bool value);

  void ButtonEarnedGoldOk();
  void ButtonBuyGoldOk();
  void ButtonBuyComplete();

  // Coin grants: 25000, 5000, 50000, 100000.
  void SetCoins1() { GrantCoins(25000); }
  void SetCoins2() { GrantCoins(5000); }
  void SetCoins3() { GrantCoins(50000); }
  void SetCoins4() { GrantCoins(100000); }
  // Weapon-pack grants, 1 to 16 (13: every weapon); anything else is refused and logged.
  void SetWeaponsPack(int pack, bool needMessage);
  void SetPopupBuyGold(int coins);
  void SetPopupBuyComplete();

  engine::Ref<engine::GameObject> popupEarnedGold, popupBuyGold, popupComplete;
  engine::Ref<engine::GameObject> buttonGetCoinsRewardGo, buttonGetCoinsOfferwallGo;
  engine::Ref<engine::Text> earnedGold, buyGold, coinsRewardText;
  engine::Ref<engine::Button> buttonGetCoinsReward;
  engine::Ref<GameManager> gameManager;
  engine::Ref<ShopManager> shopManager;
  engine::Ref<GuiManager> guiManager;
  int coinsReward = kCoinsReward;

 private:
  void GrantCoins(int coins);
  void SetPackFlag(int pack);
  int FirstDateState() const;
};

}  // namespace thunk
