#pragma once
// The achievements screen and its rewards: holds the loaded list and its saved states,
// unlocks, queues the unlocked achievements whose reward waits, shows the cards with their
// detail panel, and runs the reward pop-up (coins, three times the coins after a video, or a
// weapon). An unlock opens the pop-up at once, or shows a notice where that would disturb
// (Fight, the coin bank, the gold rush). Each shown reward pays once, however its buttons and
// a late video answer come in.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "progression/AchivmentsItems.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class Text;
class Toggle;
class UiImage;
struct Sprite;
}  // namespace engine

namespace thunk {

class BetterToggleGroup;
class GameManager;
class GuiManager;
class ParticlesManager;
class ShopManager;

class AchivmentsManager : public engine::Component {
 public:
  // The show-notification flag's meaning for callers.
  static constexpr bool kNotify = true;

  std::string TypeName() const override { return "AchivmentsManager"; }
  void Awake() override;

  // --- states (AchivmentsManager.cpp) ---------------------------------------------------
  // Loads the list and the saved states, binds the cards and marks the states loaded.
  virtual void LoadAchivmentsData();
  // Writes the states into the player records (extra saved entries kept) and saves them.
  void SaveAchivmentsData();
  // The counter an achievement unlocks at; none while the list is not loaded or lacks it.
  virtual std::optional<int> Target(int index) const;
  // The state of an achievement; none while the list is not loaded or lacks it.
  std::optional<AchivmentState> State(int index) const;
  // Unlocks a Closed achievement: queued, saved and posted; an index outside the list is
  // refused (logged). Before the states are loaded nothing happens.
  virtual void NewAchivment(int index, bool showNotification);
  int GetAchievementsCount() const { return achivmentsData.Length(); }
  int GetAchievementOpenWeaponsCount() const;
  const AchivmentsItems& Items() const { return achivmentsData; }
  bool Loaded() const { return inited; }

  // --- screen (AchivmentsScreenView.cpp) ------------------------------------------------
  // Refreshes the cards (progress values first when recalculate is set) and offers the
  // waiting rewards.
  virtual void InitAchivments(bool recalculate);
  void SetAchievementsProgress();
  // Shows a card's details; a toggle of no achievement selects nothing.
  void TglGroupOnChange(engine::Toggle* toggle, bool playSound, bool showDescription);
  void SetAmount();
  // Opens the page behind the selected social card.
  void DescriptionButton();

  // --- reward pop-up (AchivmentsRewardPopUp.cpp) -----------------------------------------
  void PrepareForReward();
  void NextReward();
  void RewardButton();
  void AdsRewardButton();
  void GetAdsReward();
  void FinishReward();
  bool PopUpShown() const;
  // The achievement the pop-up shows, or -1.
  int ShownReward() const { return shownIndex; }
  const std::deque<int>& Queue() const { return notRewarded; }

  // Set in the scene.
  engine::Ref<BetterToggleGroup> toggleGroup;
  engine::Ref<engine::GameObject> group;
  engine::Ref<engine::Button> rewardButton, x2rewardButton, knifeRewardButton;
  engine::Ref<engine::Text> rewardText, x2rewardText, popUpDiscription, amountText, rewardCoinsCount, discription;
  engine::Ref<engine::UiImage> popUpPreview, preview, previewImage, progressFillImage, fadeImage;
  engine::Ref<engine::Animator> popUpAnim;
  engine::Ref<engine::GameObject> popUpUnlocked, popUp;
  engine::Ref<engine::Toggle> rateToggle, fbToggle, instToggle, twToggle;
  engine::Ref<engine::ParticleSystem> rewardParticles, x2rewardParticles, knifeRewardParticles;
  engine::Ref<engine::GameObject> progressGo, rewardPreviewGo, rewardCoinsGo;
  engine::Ref<engine::GameObject> takeRewardButtonGo, x2takeRewardButtonGo, takeKnifeRewardButtonGo;
  // The pop-up's picture of a weapon reward.
  engine::Ref<engine::UiImage> popUpWeaponImage;
  // The detail panel's button, shown on the social cards.
  engine::Ref<engine::GameObject> descriptionButtonGo;
  engine::Ref<engine::CanvasGroup> takeRewardButtonCanvasGroup;
  float takeRewardButtonPauseValue = 0.8f;
  // Pictures: an icon by name, and a weapon's card picture by catalogue index.
  std::function<std::shared_ptr<engine::Sprite>(const std::string&)> iconOf;
  std::function<std::shared_ptr<engine::Sprite>(int)> weaponPictureOf;

 protected:
  AchivmentsItems achivmentsData;

 private:
  void TakeServices();
  void InitGroup();
  void OnToggleChanged(engine::Toggle* toggle) { TglGroupOnChange(toggle, true, true); }
  void ShowNotice(const Achivment& achivment);
  bool NoticeInsteadOfPopUp() const;
  void ShowTakeButtons(const Achivment& achivment);
  void PayCoins(int index, int amount, engine::ParticleSystem* particles);
  void GetAdsReward(int index);
  bool Takeable(int index) const;
  engine::Task FadeInTakeButton();
  void StopFadeIn();

  GameManager* gameManager_ = nullptr;
  GuiManager* guiManager_ = nullptr;
  ParticlesManager* particlesManager_ = nullptr;
  ShopManager* shopManager_ = nullptr;

  std::deque<int> notRewarded;
  int curIndex = -1;  // the selected achievement
  int shownIndex = -1;  // the reward on the pop-up
  engine::TaskHandle fadeInTask;
  int initIndex = 0;
  bool inited = false;
  bool needOpenShop = false;
};

}  // namespace thunk
