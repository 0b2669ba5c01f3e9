// The reward pop-up: one queued reward at a time, taken as coins, three times the coins after
// a video, or a weapon. A shown reward pays once: every take checks that its achievement is
// still Open, and the video's answer pays the achievement it was started for.
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/types/GuiState.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ParticlesManager.h"
#include "progression/AchivmentsControl.h"
#include "progression/AchivmentsManager.h"
#include "progression/DailyQuestsControl.h"
#include "progression/ShopItems.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"

namespace thunk {
namespace {

constexpr const char* kPlacement = "Achievement";
// Used for both the label and the payment, so the two agree: a reward of 50 shows 150 and pays
// 150.
constexpr int kVideoTimes = 3;

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

bool AchivmentsManager::PopUpShown() const { return popUp && popUp->ActiveSelf(); }

void AchivmentsManager::PrepareForReward() {
  // While the pop-up is up, a further call must not replace the reward on it or fade the screen a
  // second time; the queue is left for NextReward.
  if (notRewarded.empty() || PopUpShown()) return;
  if (guiManager_) guiManager_->FadeScreen(true);
  SetActive(popUp, true);
  SetActive(popUpUnlocked, true);
  // Cleared for each new run of rewards, or a weapon taken in an earlier run would send the player
  // to the weapons screen again.
  needOpenShop = false;
  NextReward();
}

void AchivmentsManager::NextReward() {
  // A reload of the states (a cloud restore) may have taken a queued one meanwhile.
  while (!notRewarded.empty() && !(achivmentsData.HasIndex(notRewarded.front()) &&
                                   achivmentsData.Item(notRewarded.front()).state == AchivmentState::Open))
    notRewarded.pop_front();
  // A granted weapon ends the run early even if rewards are still queued. Those stay Open, so
  // InitAchivments finds them again.
  if (notRewarded.empty() || needOpenShop) {
    // Reset before the refresh below, because InitAchivments leaves shownIndex out of the queue it
    // rebuilds.
    shownIndex = -1;
    // The fade is lifted before the pop-up is hidden, since PopUpShown reads the pop-up's active
    // flag and would answer false afterwards.
    if (PopUpShown() && guiManager_) guiManager_->FadeScreen(false);
    SetActive(popUp, false);
    SetActive(popUpUnlocked, false);
    const GuiState screen = guiManager_ ? guiManager_->GetCurrentGuiState() : GuiState::Menu;
    if (!needOpenShop) {
      // This calls PrepareForReward in its turn, so the pop-up must already be hidden here.
      // Achievements still Open but no longer queued are then offered in a new run.
      if (screen == GuiState::Achivments) InitAchivments(false);
      else if (screen == GuiState::Weapons && shopManager_) shopManager_->NeedInitShop(true);
    } else if (screen != GuiState::Weapons) {
      if (guiManager_) guiManager_->ButtonWeapons();
    } else if (shopManager_) {
      shopManager_->NeedInitShop(true);
    }
    return;
  }
  // The index leaves the queue when it is shown, not when it is taken. From here shownIndex stands
  // for it, and an untaken reward comes back through its Open state.
  const int index = notRewarded.front();
  notRewarded.pop_front();
  Achivment& a = achivmentsData.Item(index);
  if (a.toggle) TglGroupOnChange(a.toggle.Get(), false, false);
  // TglGroupOnChange has already set curIndex if the achievement has a card; this also covers one
  // without a card.
  curIndex = shownIndex = index;
  if (popUpDiscription) popUpDiscription->SetText(LocalizationManager::GetTextByKey(a.name));
  if (popUpPreview && a.imageOpenedSprite) {
    popUpPreview->SetSprite(a.imageOpenedSprite);
    popUpPreview->SetColor(a.imageColor);
  }
  ShowTakeButtons(a);
  if (popUpAnim) popUpAnim->SetTrigger("open");
  SoundManager::Play("guiAchOpen");
}

// The buttons of one reward, live again: the weapon's alone, or the plain take (fading in)
// with the x3 when a video is ready or the player has no ads.
void AchivmentsManager::ShowTakeButtons(const Achivment& a) {
  const bool knife = a.rewardType == RewardType::Knife;
  SetActive(takeKnifeRewardButtonGo, knife);
  SetActive(takeRewardButtonGo, !knife);
  // Earlier takes switched these buttons off, so each reward has to switch them on again.
  SetInteractable(knifeRewardButton, true);
  SetInteractable(rewardButton, true);
  SetInteractable(x2rewardButton, true);
  if (popUpWeaponImage) {
    const bool picture = knife && a.imagePreviewSprite;
    if (picture) popUpWeaponImage->SetSprite(a.imagePreviewSprite);
    popUpWeaponImage->GetGameObject().SetActive(picture);
  }
  if (knife) {
    SetActive(x2takeRewardButtonGo, false);
    return;
  }
  // A fade still running from the last reward must end first, or two tasks would raise the same
  // alpha together.
  StopFadeIn();
  fadeInTask = StartTask(FadeInTakeButton());
  bool x3 = gameManager_ && gameManager_->IsNoAdsPurchased();
  // The video is asked about only for players who still have ads; the others get the x3 button
  // without one.
  if (!x3 && gameManager_ && gameManager_->adsModule) x3 = gameManager_->adsModule->IsRewardedVideoLoaded();
  SetActive(x2takeRewardButtonGo, x3);
  if (rewardText) rewardText->SetText(std::to_string(a.reward));
  if (x2rewardText) x2rewardText->SetText(std::to_string(a.reward * kVideoTimes));
}

// The plain take stays invisible for the pause, 0.8 seconds by default, then gains alpha by the
// frame time, so it is fully visible about 1.8 seconds after the start. Only the alpha changes;
// whether the button can be pressed is set in ShowTakeButtons.
engine::Task AchivmentsManager::FadeInTakeButton() {
  engine::CanvasGroup* fade = takeRewardButtonCanvasGroup.Get();
  if (!fade) co_return;
  fade->SetAlpha(0);
  co_await engine::WaitForSeconds(takeRewardButtonPauseValue);
  // The reference is tested again after each wait because the canvas group may be gone by then.
  while (takeRewardButtonCanvasGroup && takeRewardButtonCanvasGroup->Alpha() < 1) {
    takeRewardButtonCanvasGroup->SetAlpha(takeRewardButtonCanvasGroup->Alpha() + static_cast<float>(engine::Time::DeltaTime()));
    co_await engine::NextFrame();
  }
  // Removes the overshoot of the last step: 0.99 plus a frame of 0.016 gives 1.006.
  if (takeRewardButtonCanvasGroup) takeRewardButtonCanvasGroup->SetAlpha(1);
}

void AchivmentsManager::StopFadeIn() {
  StopTask(fadeInTask);
  // A stopped task leaves the alpha where it was, so it is set to full here.
  if (takeRewardButtonCanvasGroup) takeRewardButtonCanvasGroup->SetAlpha(1);
}

// The shown reward can still be taken.
bool AchivmentsManager::Takeable(int index) const {
  // Comparing with shownIndex turns away a video answer for a reward no longer on the pop-up. The
  // state test turns away a second take of the same one, as the first made it Rewarded.
  return index >= 0 && index == shownIndex && achivmentsData.HasIndex(index) &&
         achivmentsData.Item(index).state == AchivmentState::Open;
}

void AchivmentsManager::RewardButton() {
  if (!Takeable(shownIndex)) return;
  Achivment& a = achivmentsData.Item(shownIndex);
  // Set before anything is paid, so any further take that arrives from here on fails in Takeable.
  a.state = AchivmentState::Rewarded;
  if (a.rewardType == RewardType::Money) {
    if (gameManager_) gameManager_->SetMoney(a.reward);
    SetInteractable(rewardButton, false);
    if (particlesManager_) particlesManager_->EmitCoins(rewardParticles.Get());
  } else {
    SetInteractable(knifeRewardButton, false);
    const ShopItems* catalogue = shopManager_ && shopManager_->shopData ? &*shopManager_->shopData : nullptr;
    // The load check may have run without a catalogue, so the index and the item type are tested
    // again here. When the test fails, the achievement still becomes Rewarded and is not offered
    // again.
    if (!a.rewardValid || !catalogue || !catalogue->HasIndex(a.reward) ||
        catalogue->Item(a.reward).itemType != ItemType::Achievement) {
      engine::Log::Error("[AchivmentsManager] achievement " + std::to_string(shownIndex) + ": weapon " +
                         std::to_string(a.reward) + " is not an achievement weapon; nothing is granted");
    } else {
      shopManager_->SetNew(a.reward);
      if (particlesManager_) particlesManager_->EmitCoins(knifeRewardParticles.Get());
      if (AchivmentsControl* control = AchivmentsControl::Instance()) control->CheckAhievementWeapons();
      // Makes the next NextReward close the pop-up and lead to the weapons screen, or refresh it
      // if it is already open.
      needOpenShop = true;
    }
  }
  FinishReward();
}

void AchivmentsManager::AdsRewardButton() {
  SetInteractable(x2rewardButton, false);
  if (!Takeable(shownIndex) || !gameManager_) return;
  // Players who bought the removal of ads get the triple amount at once, with no video.
  if (gameManager_->IsNoAdsPurchased()) {
    GetAdsReward(shownIndex);
    return;
  }
  AdsModule* ads = gameManager_->adsModule.Get();
  if (!ads || !ads->IsRewardedVideoLoaded()) return;
  // The answer may come after this component is gone or another reward is shown. The callback
  // therefore tests self first and carries the index the video was started for, not shownIndex as
  // it stands later.
  const engine::Ref<AchivmentsManager> self(this);
  const int index = shownIndex;
  ads->ShowRewardedVideo(
      [self, index] {
        if (self) self->GetAdsReward(index);
      },
      kPlacement);
}

void AchivmentsManager::GetAdsReward() { GetAdsReward(shownIndex); }

void AchivmentsManager::GetAdsReward(int index) {
  // If the plain take was used while the video ran, the state is already Rewarded and nothing more
  // is paid.
  if (!Takeable(index)) return;
  Achivment& a = achivmentsData.Item(index);
  a.state = AchivmentState::Rewarded;
  if (gameManager_) gameManager_->SetMoney(a.reward * kVideoTimes);
  if (particlesManager_) particlesManager_->EmitCoins(x2rewardParticles.Get());
  FinishReward();
}

// The shared end of every take, called after the state has changed so that the save includes it.
// shownIndex stays set until NextReward moves on, and the Rewarded state blocks further takes
// meanwhile.
void AchivmentsManager::FinishReward() {
  StopFadeIn();
  SoundManager::Play("guiAchGet");
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->AchievementGet();
  SaveAchivmentsData();
  if (popUpAnim) popUpAnim->SetTrigger("close");
}

}  // namespace thunk
