#pragma once
// The timed prize chest of the play screen: free every 30 minutes (UTC). Its content is drawn at
// the opening, by how many chests were opened and how many gave a weapon: one weapon, or coin
// piles. The chest drops, each tap opens it or reveals an item, and the last tap collects: the
// coins fly to the balance, a weapon is handed over. A second chest may follow for a video;
// then a reminder is offered. While the chest waits, its button offers to skip for a video.
// The opening's stamp and counts are saved when it starts and when a weapon changes hands.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "progression/CoinFlight.h"

namespace engine {
class Animator;
class RenderTexture;
class Texture;
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;
class PushNotificationManager;
class ShopManager;

class GachaControl : public engine::Component {
 public:
  static constexpr double kGachaSpanSeconds = 30 * 60;

  void Awake() override;
  std::string TypeName() const override { return "GachaControl"; }

  // Readiness: the ready mark and the countdown.
  virtual void Init();
  void ButtonGacha();
  void ButtonTapGacha();
  void ButtonRewardGachaOk();
  void ButtonRewardGachaNo();
  void ButtonYes();
  void ButtonNo();
  void ButtonRemind();
  void ButtonSkipYes();
  void ButtonSkipNo();
  void ButtonSkip();
  void SetSkipButtonYes(bool available);
  double GetGachaSpan() const { return gachaSpan; }
  // Two digits, clamped below at 0.
  static std::string GetVerifyValue(long long value);

  // The content drawn for opening n with w weapon draws so far: 1 for a weapon, else the pile
  // count. r is drawn from the game's random source only where the table needs it.
  int Draw();

  // --- set in the scene -----------------------------------------------------------------
  engine::Ref<engine::UiImage> fadeImage, readyCounterImage, renderImage;
  engine::Ref<engine::GameObject> gachaPack, tapToScreen, coinsParticles;
  // The view over play that shows the chest's stage and takes the taps.
  engine::Ref<engine::GameObject> gachaView;
  std::shared_ptr<engine::RenderTexture> stageTexture;
  std::shared_ptr<engine::Texture> stageScreenTexture;
  engine::Ref<engine::Animator> boxAnimator;
  std::vector<engine::Ref<engine::GameObject>> coins;
  engine::Ref<engine::GameObject> gachaWeapons;  // the weapon picture (the turntable's texture)
  engine::Ref<engine::Text> coinsCountText;
  engine::AnimationCurve curve;
  engine::Ref<engine::RectTransform> coinsTarget;
  engine::Ref<engine::GameObject> popUpRemind, popUpSkip, buttonSkipYesGo, rewardNewChest;
  engine::Color upColor{1, 0.9f, 0.3f, 1}, downColor = engine::Color::White();
  int coinCost = 25;
  int minCoins = 2;
  std::vector<std::string> gachaTexts;
  int coinsPerPile = 6;  // coin particles per pile in the flight

  // --- run state ------------------------------------------------------------------------
  float curveLength = 0;
  int additionalCoins = 0, curCoins = 0, tapIndex = 0, stuffAmount = 0;
  bool needReward = false, canOpenGacha = false, canTapGacha = false, canTapStuffGacha = false;
  double gachaSpan = kGachaSpanSeconds;
  // Whether this opening handed a weapon over (the finish opens the Weapons screen then).
  bool handedWeapon = false;
  // The weapon handed over last, -1 none.
  int wonWeapon = -1;
  const CoinFlight& Flight() const { return flight_; }
  bool Opening() const { return opening_; }

 private:
  double SecondsSinceSpin() const;
  void SaveRecords();
  void Reveal();
  engine::Task Countdown();
  engine::Task Drop();
  engine::Task CountUp();
  engine::Task Collect();
  engine::Task WhiteFade();
  engine::Task SecondChest();
  engine::Task Finish(bool wait);
  engine::Task AfterChest(float delay);
  void Close();
  void AfterChestStep();
  void OpenPopUp(engine::GameObject* popUp);
  void ClosePopUp(engine::GameObject* popUp);
  bool VideoLoaded() const;
  GameManager* gameManager_ = nullptr;
  ShopManager* shopManager_ = nullptr;
  GuiManager* guiManager_ = nullptr;
  PushNotificationManager* pushNotificationManager_ = nullptr;
  CoinFlight flight_;
  engine::TaskHandle countdown_, countUp_;
  bool opening_ = false;
  engine::Color fadeColor_{0, 0, 0, 0.3f};  // the fade image's own colour, back after the white fade
};

}  // namespace thunk
