/*
 * Shows the day's quests on cards and handles their rewards, rerolls and the final reward. Init
 * binds the card parts from the scene once; UpdateCards then redraws each card from the quest at
 * the same index, so card and quest numbers are the same. Claims run as tasks: the coins fly
 * first, the claim is checked again, then it is paid, marked, redrawn and saved. Rerolls normally
 * pass through a rewarded video to GetSkipReward. The reroll marks live on the cards and are
 * copied to the saved day, which can be reset before the window has been built.
 */
#include "progression/DailyQuestUIManager.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/types/GuiState.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/DailyQuestButtonNotifyControl.h"
#include "progression/DailyQuestDragControl.h"
#include "progression/DailyQuestNotifyControl.h"
#include "progression/DailyQuestsControl.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "screens/GuiManager.h"

namespace thunk {
namespace {

// Null in gives null out, so a card that lacks a part still binds the rest.
engine::GameObject* Child(engine::Transform* parent, const char* path) {
  engine::Transform* found = parent ? parent->Find(path) : nullptr;
  return found ? &found->GetGameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::Transform* parent, const char* path) {
  engine::GameObject* object = Child(parent, path);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void DailyQuestUIManager::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  guiManager_ = ServiceProvider::GuiManager();
  quests_ = DailyQuestsControl::Instance();
  dailyQuestDragControl_ = GetComponent<DailyQuestDragControl>();
  // Without a particle object FlyCoins returns at once, and rewards are paid with no flight.
  flight_.Bind(coinsParticlesGo ? coinsParticlesGo->GetComponent<engine::ParticleSystem>() : nullptr, coinsMovingCurve);
  Init();
}

void DailyQuestUIManager::Init() {
  // Runs once: QuestReward keeps a reference into dailyQuestCards while it starts its flight, and
  // the reroll marks are held there too.
  if (inited) return;
  dailyQuestCards.clear();
  if (cardsGroup) {
    for (engine::Transform* child : cardsGroup->GetTransform().Children()) {
      engine::Transform* base = child->Find("BaseInfo");
      DailyQuestCard card;
      card.root = &child->GetGameObject();
      card.completeInfo = Child(&child->GetGameObject().GetTransform(), "CompleteInfo");
      card.timerText = ChildComponent<engine::Text>(&child->GetGameObject().GetTransform(), "CompleteInfo/TimerText");
      card.baseInfo = base ? &base->GetGameObject() : nullptr;
      card.descriptionGo = Child(base, "DescriptionText");
      card.descriptionText = ChildComponent<engine::Text>(base, "DescriptionText");
      card.striked = Child(base, "DescriptionText/Strike");
      engine::Transform* progress = base ? base->Find("Progress") : nullptr;
      // The bar and its track are found by position, as first children, so their order in the
      // scene matters; Fill is found by name.
      engine::Transform* bar = progress && progress->ChildCount() > 0 ? progress->GetChild(0) : nullptr;
      engine::Transform* track = bar && bar->ChildCount() > 0 ? bar->GetChild(0) : nullptr;
      card.progressFill = track ? track->Find("Fill") : nullptr;
      card.progresCount = ChildComponent<engine::Text>(bar, "Count");
      card.getButton = Child(base, "GetButton");
      card.playButton = Child(base, "PlayButton");
      card.adsButton = Child(base, "AdsButton");
      card.rewardCountText = ChildComponent<engine::Text>(base, "RewardGroup/CountText");
      card.image = ChildComponent<engine::UiImage>(&child->GetGameObject().GetTransform(), "QuestsImage");
      dailyQuestCards.push_back(card);
    }
  }
  if (totalRewardText) totalRewardText->SetText(std::to_string(totalRewardCount));
  LoadCardsData();
  inited = true;
}

const std::vector<DailyQuest*>& DailyQuestUIManager::CurrentDayQuests() const {
  static const std::vector<DailyQuest*> none;
  return quests_ ? quests_->CurrentDayQuests() : none;
}

bool DailyQuestUIManager::HasQuest(int card) const {
  // Both bounds are needed: the day may hold fewer quests than there are cards, or more.
  return card >= 0 && card < static_cast<int>(CurrentDayQuests().size()) &&
         card < static_cast<int>(dailyQuestCards.size());
}

bool DailyQuestUIManager::IsAllQuestsRewarded() const {
  const auto& day = CurrentDayQuests();
  // An empty day counts as not finished; all_of alone would be true for it.
  return !day.empty() && std::all_of(day.begin(), day.end(), [](const DailyQuest* q) { return q->rewarded; });
}

// --- Reroll marks --------------------------------------------------------------------------

// The stored day; the window may not be built yet (its awake comes with its first opening).
DailyQuestsSaveData* DailyQuestUIManager::SavedDay() const {
  GameManager* manager = gameManager_ ? gameManager_ : ServiceProvider::GameManager();
  return manager && manager->pdCollector ? &manager->pdCollector->dailyQuestsSaveData : nullptr;
}

void DailyQuestUIManager::LoadCardsData() {
  // A reset asked for before the cards existed wins over the saved marks.
  if (needResetSkipData) {
    needResetSkipData = false;
    for (DailyQuestCard& card : dailyQuestCards) card.skipped = false;
    return;
  }
  DailyQuestsSaveData* day = SavedDay();
  if (!day) return;
  const auto& saved = day->currentDayCards;
  // Copies only as many marks as both lists hold, since the saved one may be empty after a reset.
  for (size_t i = 0; i < dailyQuestCards.size() && i < saved.size(); ++i) dailyQuestCards[i].skipped = saved[i].skipped;
}

void DailyQuestUIManager::SaveCardsData() {
  DailyQuestsSaveData* day = SavedDay();
  if (!day) return;
  auto& saved = day->currentDayCards;
  saved.clear();
  for (const DailyQuestCard& card : dailyQuestCards) saved.emplace_back(card.skipped);
}

// Before the window is built there are no cards to clear, so the request is remembered for
// LoadCardsData and the saved marks are dropped at once.
void DailyQuestUIManager::ResetCardsSkippedData() {
  if (inited) {
    for (DailyQuestCard& card : dailyQuestCards) card.skipped = false;
    SaveCardsData();
    return;
  }
  needResetSkipData = true;
  if (DailyQuestsSaveData* day = SavedDay()) day->currentDayCards.clear();
}

// --- Refresh -------------------------------------------------------------------------------

void DailyQuestUIManager::UpdateCards() {
  // Comes before the visibility test, since the menu's badge must follow the quests while the
  // window is closed.
  if (dailyQuestButtonNotifyControl) dailyQuestButtonNotifyControl->UpdateNotify();
  if (!GetGameObject().ActiveInHierarchy() || !inited) return;
  // The congratulation replaces the cards from the last quest reward until the final one is taken;
  // then the cards come back.
  const bool congrats = IsAllQuestsRewarded() && gameManager_ && gameManager_->pdCollector &&
                        !gameManager_->pdCollector->dailyQuestsSaveData.totalRewardReceived;
  if (congratsGroup) congratsGroup->SetActive(congrats);
  if (cardsGroup) cardsGroup->SetActive(!congrats);

  AdsModule* ads = gameManager_ ? gameManager_->adsModule.Get() : nullptr;
  const auto& day = CurrentDayQuests();
  for (size_t i = 0; i < dailyQuestCards.size(); ++i) {
    DailyQuestCard& card = dailyQuestCards[i];
    if (card.root) card.root->SetActive(i < day.size());
    if (i >= day.size()) continue;
    const DailyQuest& quest = *day[i];
    if (card.baseInfo) card.baseInfo->SetActive(!quest.rewarded);
    if (card.completeInfo) card.completeInfo->SetActive(quest.rewarded);
    if (card.adsButton) {
      // Asking also makes the ad front load a video when none is ready.
      const bool video = disableAdsForSkip || (ads && ads->IsRewardedVideoLoaded());
      // A reroll is offered for an unfinished quest on a card without a reroll mark;
      // disableAdsForSkip lifts only the need for a video.
      card.adsButton->SetActive(!quest.completed && video && !card.skipped && quests_ &&
                                quests_->CanSkipQuest(static_cast<int>(i)));
    }
    // The buttons sit under BaseInfo, so for a rewarded quest they are hidden with it whatever is
    // set here.
    if (card.getButton) card.getButton->SetActive(quest.completed);
    if (card.playButton) card.playButton->SetActive(!quest.completed);
    if (card.descriptionText) card.descriptionText->SetText(DailyQuestsControl::QuestText(quest));
    // Clamped, so progress of 7 towards 5 shows as 5/5.
    if (card.progresCount)
      card.progresCount->SetText(std::to_string(std::clamp(quest.progress, 0, quest.count)) + "/" +
                                 std::to_string(quest.count));
    if (card.progressFill) {
      // Progress of 2 out of 5 gives a horizontal scale of 0.4; a count of 0 gives an empty bar
      // instead of a division by zero.
      const float share = quest.count > 0 ? std::clamp(static_cast<float>(quest.progress) / quest.count, 0.f, 1.f) : 0.f;
      card.progressFill->SetLocalScale({share, 1, 1});
    }
    if (card.rewardCountText) card.rewardCountText->SetText(std::to_string(quest.reward));
    // The card remembers the name last drawn, so the sprite is looked up again only when the image
    // changes.
    if (card.image && iconOf && card.shownImage != quest.image) {
      card.image->SetSprite(iconOf(quest.image.empty() ? "scroll" : quest.image));
      card.shownImage = quest.image;
    }
    if (card.striked) card.striked->SetActive(quest.completed && !quest.rewarded);
    if (card.descriptionGo) card.descriptionGo->SetActive(true);
  }
  if (quests_) quests_->SaveQuests(false);
}

void DailyQuestUIManager::OnEnable() {
  SoundManager::Play("dailyQuestsOpen");
  if (dailyQuestNotifyControl) dailyQuestNotifyControl->CloseNotify();
  // Cards are not redrawn while the window is hidden, so changes made meanwhile appear now.
  UpdateCards();
}

void DailyQuestUIManager::OnDisable() {
  HideCoins();
  // Cleared so that a claim cut short by closing does not block the buttons next time; the quest
  // is marked only after the flight and can then be claimed again.
  rewardInProgress = false;
  totalRewardInProgress = false;
}

// --- Buttons -------------------------------------------------------------------------------

void DailyQuestUIManager::ButtonPlayQuestMode(bool dragging) {
  // Acts on currentCardId, which must be set before the call; the release of a drag is not taken
  // as a tap.
  if (dragging || !HasQuest(currentCardId) || !guiManager_ || !gameManager_) return;
  const DailyQuest& quest = *CurrentDayQuests()[static_cast<size_t>(currentCardId)];
  const GuiState screen = guiManager_->GetCurrentGuiState();
  // Quests 30 and 31 lead to a screen instead of a game mode.
  if (quest.id == 31) {
    if (screen != GuiState::Achivments) guiManager_->ButtonAchivments();
  } else if (quest.id == 30) {
    if (screen != GuiState::Weapons) guiManager_->ButtonWeapons();
  } else if (!(gameManager_->GetGeneratorMode() == quest.mode &&
               (screen == GuiState::GamePlay || screen == GuiState::GameOver))) {
    // Skipped when the player is already in this mode, playing or on the game-over screen; then
    // only the window closes.
    guiManager_->ButtonPlay();
    gameManager_->SetNewMode(quest.mode);
  }
  if (dailyQuestDragControl_) dailyQuestDragControl_->CloseDailyQuests();
}

void DailyQuestUIManager::ButtonGetQuestReward(int card) {
  // One flag serves all the cards, so a second tap, on this card or another, is ignored during a
  // flight.
  if (rewardInProgress || !HasQuest(card)) return;
  const DailyQuest& quest = *CurrentDayQuests()[static_cast<size_t>(card)];
  if (quest.rewarded || !quest.completed) return;
  if (guiManager_) guiManager_->SoundTap();
  rewardInProgress = true;
  rewardTask_ = StartTask(QuestReward(card));
}

engine::Task DailyQuestUIManager::QuestReward(int card) {
  DailyQuest* quest = CurrentDayQuests()[static_cast<size_t>(card)];
  const DailyQuestCard& parts = dailyQuestCards[static_cast<size_t>(card)];
  co_await engine::WaitForTask(StartTask(FlyCoins(parts.getButton ? parts.getButton : parts.root)));
  // The day may have changed during the flight: pay only the quest still on this card.
  if (!HasQuest(card) || CurrentDayQuests()[static_cast<size_t>(card)] != quest || quest->rewarded) {
    rewardInProgress = false;
    co_return;
  }
  if (gameManager_) gameManager_->SetMoney(quest->reward);
  // Marked before UpdateCards, which reads it to switch the card to its completed view and to
  // decide on the congratulation.
  quest->rewarded = true;
  UpdateCards();
  rewardInProgress = false;
  if (quests_) quests_->SaveQuests(true);
}

void DailyQuestUIManager::ButtonGetTotalReward() {
  if (totalRewardInProgress || !gameManager_ || !gameManager_->pdCollector) return;
  if (gameManager_->pdCollector->dailyQuestsSaveData.totalRewardReceived || !IsAllQuestsRewarded()) return;
  if (guiManager_) guiManager_->SoundTap();
  totalRewardInProgress = true;
  totalRewardTask_ = StartTask(TotalReward());
}

engine::Task DailyQuestUIManager::TotalReward() {
  co_await engine::WaitForTask(StartTask(FlyCoins(getTotalRewardButtonGo ? &getTotalRewardButtonGo->GetGameObject() : nullptr)));
  auto& record = gameManager_->pdCollector->dailyQuestsSaveData;
  // Tested again, as the day's quests may have changed during the flight.
  if (record.totalRewardReceived || !IsAllQuestsRewarded()) {
    totalRewardInProgress = false;
    co_return;
  }
  gameManager_->SetMoney(totalRewardCount);
  record.totalRewardReceived = true;
  UpdateCards();
  totalRewardInProgress = false;
  if (quests_) quests_->SaveQuests(true);
  if (AnalyticsEventsControl* events = AnalyticsEventsControl::Instance()) events->GetDailyQuestsFinalReward();
}

engine::Task DailyQuestUIManager::FlyCoins(engine::GameObject* from) {
  engine::ParticleSystem* coins = flight_.System();
  if (!coins || !coinsParticlesGo) co_return;
  coinsParticlesGo->SetActive(true);
  engine::RectTransform* space = engine::RectTransform::Of(coins->GetGameObject());
  engine::RectTransform* start = from ? engine::RectTransform::Of(*from) : nullptr;
  // Start and target are both expressed in the particle object's own space; without a start the
  // coins leave from its origin.
  const engine::Vector3 at = space && start ? LocalTarget(*space, *start) : engine::Vector3{};
  coins->Clear();
  coins->Emit({.hasPosition = true, .position = at}, coinsPerFlight);
  SoundManager::Play("chestBoom");
  co_await engine::WaitForSeconds(1);
  engine::RectTransform* balance = coinsTarget ? engine::RectTransform::Of(coinsTarget->GetGameObject()) : nullptr;
  // With no balance target, the coins are sent to the point they burst from.
  co_await flight_.Fly(space && balance ? LocalTarget(*space, *balance) : at);
  coins->Clear();
  HideCoins();
}

void DailyQuestUIManager::HideCoins() {
  if (coinsParticlesGo) coinsParticlesGo->SetActive(false);
}

void DailyQuestUIManager::ButtonSkipByAdsQuest(int card) {
  if (!HasQuest(card) || dailyQuestCards[static_cast<size_t>(card)].skipped) return;
  // Tested again at the tap, as the quest may have changed since the button was last drawn.
  if (CurrentDayQuests()[static_cast<size_t>(card)]->completed || !quests_ || !quests_->CanSkipQuest(card)) return;
  if (disableAdsForSkip) {
    GetSkipReward(card);
    return;
  }
  AdsModule* ads = gameManager_ ? gameManager_->adsModule.Get() : nullptr;
  if (!ads) return;
  if (guiManager_) guiManager_->SoundTap();
  // A video that ends after the quest day changed would replace a quest of the new day.
  const int day = quests_->DrawCount();
  ads->ShowRewardedVideo(
      [self = engine::Ref<DailyQuestUIManager>(this), card, day] {
        // The video can outlast this window, so the callback holds a Ref and tests it before use.
        if (!self) return;
        if (self->quests_ && self->quests_->DrawCount() != day) {
          engine::Log::Warning("[DailyQuestUIManager] the reroll video ended on a new quest day; nothing replaced");
          return;
        }
        self->GetSkipReward(card);
      },
      "SkipDailyQuest");
}

void DailyQuestUIManager::GetSkipReward(int card) {
  if (!HasQuest(card)) return;
  // With disableAdsForSkip the mark stays false and the card can be rerolled again; otherwise each
  // card gets one reroll until the marks are reset.
  dailyQuestCards[static_cast<size_t>(card)].skipped = !disableAdsForSkip;
  SaveCardsData();
  if (quests_) quests_->SkipQuest(card);
}

}  // namespace thunk
