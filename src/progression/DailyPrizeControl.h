#pragma once
// The daily prize calendar (the DailyPrize screen): n day cells from "DailyPrize/DailyPrizeItems".
// One prize a whole day (UTC): claim k pays cell k mod n, coins (which can be tripled) or, in the
// first pass only, a weapon of the daily-gift set. Viewing shows the claimed cells and a
// countdown. A clock two or more whole days behind the last claim restarts the calendar.
// Coins fly to the balance before they are credited; the claim is saved when it is made.
#include <optional>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "progression/CoinFlight.h"
#include "progression/DailyPrizeItems.h"
#include "progression/PrizeParams.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;
class ShopManager;

class DailyPrizeControl : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  std::string TypeName() const override { return "DailyPrizeControl"; }

  // Restarts the calendar when the last claim lies two or more whole days ahead of the clock.
  virtual void CheckTime();
  // Lays the calendar out for a day; with needGift the day's prize can be claimed.
  virtual void Init(int day, bool needGift);
  void ButtonCollectGift();
  void ButtonGetGift();
  void ButtonGetGiftX3();
  void GetRewardX3();
  void SetWatchAdsButtonActive(bool available);
  void ButtonOk();
  void ReadyToGift();
  const PrizeParams& GetCurDayGiftType() const { return curDayGiftParams; }
  bool AlreadyGetX3() const { return alreadyGetX3; }
  const CoinFlight& Flight() const { return flight_; }

  // --- set in the scene -----------------------------------------------------------------
  engine::Ref<engine::GameObject> allGifts;
  engine::Ref<engine::Animator> dailyPrizeAnimator, coinsAnimator, weaponsAnimator;
  engine::Ref<engine::GameObject> particlesGo, weaponGo, coinsParticlesGo, coinsAmountGroup, bgLightGo;
  engine::Ref<engine::GameObject> buttonGet, buttonOk, dailyTextGo, timerGo;
  engine::Ref<engine::GameObject> buttonCollectWeapon, buttonCollectSmall, buttonCollectX3, loadingGo;
  engine::Ref<engine::Text> typeText, coinsAmountText;
  engine::AnimationCurve curve;
  engine::Ref<engine::RectTransform> coinsTarget;
  engine::Ref<engine::CanvasGroup> takeRewardButtonCanvasGroup;
  float takeRewardButtonPauseValue = 1;
  float takeRewardButtonSpeedValue = 2;
  int coinsPerPrize = 24;

  // --- run state ------------------------------------------------------------------------
  DailyPrizeItems prizeData;
  PrizeParams curDayGiftParams;
  bool alreadyGet = false, alreadyGetX3 = false;
  float curveLength = 0;
  std::optional<int> soundLinkSalut;

 private:
  void BindCells();
  void LayOutCell(DailyPrizeItem& item, int i, int cur, bool needGift, int pass, bool firstPass);
  engine::Task FadeInTakeButtons();
  engine::Task Claim();
  void Reset();
  void StopSalute();
  void ShowWeapon(int index);
  void HideWeapon();
  bool VideoLoaded() const;
  GameManager* gameManager_ = nullptr;
  GuiManager* guiManager_ = nullptr;
  ShopManager* shopManager_ = nullptr;
  CoinFlight flight_;
  engine::TaskHandle fadeIn_;
  bool ownsPreview_ = false;
  bool revealed_ = false;  // Get showed the prize; the reset clears it
};

}  // namespace thunk
