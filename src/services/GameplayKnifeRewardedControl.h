#pragma once
// The game-over weapon offer: now and then after a lost attempt it offers a closed weapon
// priced in videos, to be paid off by watching rewarded videos right there. Its pace is the
// remote "NewKnifePopUpGameOverData" record, all zero (off) until the first fetch of the run.
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;
class ShopManager;
struct ShopItem;

// The "NewKnifePopUpGameOverData" record; a field missing from the remote text reads as 0.
struct NewKnifePopUpGameOverData {
  int androidFirstCall = 0, androidSecondCall = 0, androidThirdCall = 0, androidFourthCall = 0;
  int iosFirstCall = 0, iosSecondCall = 0, iosThirdCall = 0, iosFourthCall = 0;
  // The target before the offer after `callCount` offers.
  int GetNextCall(int callCount) const {
    return callCount == 0 ? androidFirstCall : callCount == 1 ? androidSecondCall : callCount == 2 ? androidThirdCall
                                                                                                  : androidFourthCall;
  }
};

class GameplayKnifeRewardedControl : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Counts a lost attempt (through the common gate, once the collection part is done) and
  // opens the offer when due.
  void GameOver();
  void CheckNeedShowRewarded();
  bool IsGameplayRewardedAvailable();
  void SetGameplayKnifeRewarded();
  // The pop-up's buttons.
  void ButtonWatchAds();
  void ButtonGoToKnife();
  void ButtonDecline();
  // The reward of one watched video.
  void GetReward();
  void Close();
  void UpdateNewKnifePopUpGameOverData();

  // Set in the scene: the videos still needed, and one display object per catalogue weapon
  // (by weapon number - 1).
  engine::Ref<engine::Text> countText;
  std::vector<engine::Ref<engine::GameObject>> weapons;

  NewKnifePopUpGameOverData newKnifePopUpGameOverData;
  std::vector<ShopItem*> currentClosedAdsWeapons;
  ShopItem* currentItem = nullptr;
  engine::Ref<engine::GameObject> currentWeaponGo;
  int callCount = 0;
  int gameOverCount = 0;
  bool InProgress = false;

 private:
  GameManager* gameManager_ = nullptr;
  GuiManager* guiManager_ = nullptr;
  ShopManager* shopManager_ = nullptr;
};

}  // namespace thunk
