#pragma once
// The daily-quests window: one card per quest of the day (picture, text, progress bar, count,
// coin reward; play, take and reroll buttons), the congratulation group with the total reward,
// the coin flight of a reward and the menu button's badge. A reward is paid when its flight
// ends; closing the window during the flight pays nothing and leaves the reward to take.
// Cards without a quest of the day are hidden and their buttons do nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "progression/CoinFlight.h"

namespace engine {
class GameObject;
class Text;
class Transform;
class UiImage;
struct Sprite;
}  // namespace engine

namespace thunk {

class DailyQuestButtonNotifyControl;
class DailyQuestDragControl;
class DailyQuestNotifyControl;
class DailyQuestsControl;
class GameManager;
class GuiManager;
struct DailyQuest;
struct DailyQuestsSaveData;

// The parts of one card, found by name when the window is built.
struct DailyQuestCard {
  engine::GameObject* root = nullptr;
  engine::GameObject* completeInfo = nullptr;
  engine::Text* timerText = nullptr;
  engine::GameObject* baseInfo = nullptr;
  engine::GameObject* descriptionGo = nullptr;
  engine::Text* descriptionText = nullptr;
  engine::GameObject* striked = nullptr;  // the line drawn through a completed quest's text
  engine::Transform* progressFill = nullptr;
  engine::Text* progresCount = nullptr;
  engine::GameObject* getButton = nullptr;
  engine::GameObject* playButton = nullptr;
  engine::GameObject* adsButton = nullptr;
  engine::Text* rewardCountText = nullptr;
  engine::UiImage* image = nullptr;
  bool skipped = false;
  std::string shownImage;  // the picture's name now on the card
};

class DailyQuestUIManager : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void UpdateCards();
  // A day of at least one quest, every one rewarded.
  bool IsAllQuestsRewarded() const;
  const std::vector<DailyQuest*>& CurrentDayQuests() const;
  void LoadCardsData();
  void SaveCardsData();
  void ResetCardsSkippedData();

  void ButtonSetQuestMode(int card) { currentCardId = card; }
  // The play button's tap; a tap that ends a drag is ignored.
  void ButtonPlayQuestMode(bool dragging = false);
  void ButtonGetQuestReward(int card);
  void ButtonGetTotalReward();
  void ButtonSkipByAdsQuest(int card);
  void GetSkipReward(int card);
  bool RewardInProgress() const { return rewardInProgress || totalRewardInProgress; }

  // Set in the scene.
  engine::GameObject* cardsGroup = nullptr;
  engine::GameObject* congratsGroup = nullptr;
  engine::GameObject* coinsParticlesGo = nullptr;  // the coin particle system of the flight
  engine::Transform* getTotalRewardButtonGo = nullptr;
  engine::AnimationCurve coinsMovingCurve;
  engine::Transform* coinsTarget = nullptr;
  DailyQuestButtonNotifyControl* dailyQuestButtonNotifyControl = nullptr;
  DailyQuestNotifyControl* dailyQuestNotifyControl = nullptr;
  engine::Text* totalRewardText = nullptr;
  int totalRewardCount = 500;
  bool disableAdsForSkip = false;
  int coinsPerFlight = 12;
  // The picture of a quest's image name (set by the scene).
  std::function<std::shared_ptr<engine::Sprite>(const std::string&)> iconOf;

  std::vector<DailyQuestCard> dailyQuestCards;
  int currentCardId = 0;
  bool rewardInProgress = false;
  bool totalRewardInProgress = false;
  bool needResetSkipData = false;
  bool inited = false;

 private:
  engine::Task QuestReward(int card);
  engine::Task TotalReward();
  // Bursts the coins out at from, waits a second, flies them to the balance.
  engine::Task FlyCoins(engine::GameObject* from);
  void HideCoins();
  bool HasQuest(int card) const;
  DailyQuestsSaveData* SavedDay() const;

  GameManager* gameManager_ = nullptr;
  GuiManager* guiManager_ = nullptr;
  DailyQuestsControl* quests_ = nullptr;
  DailyQuestDragControl* dailyQuestDragControl_ = nullptr;
  engine::TaskHandle rewardTask_, totalRewardTask_;
  CoinFlight flight_;
};

}  // namespace thunk
