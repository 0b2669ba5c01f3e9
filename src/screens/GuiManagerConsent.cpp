// Consent and disclaimer, the record card and the Fight invite.
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/Platform.h"
#include "progression/AchivmentsControl.h"
#include "screens/GuiManager.h"
#include "screens/PopUpWindow.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "services/ScreenShooter.h"

namespace thunk {

// --- Consent -------------------------------------------------------------------------------

void GuiManager::ButtonSetGDPR(bool value) {
  if (gdprWindow) gdprWindow->SetActive(value);
  SwitchDownButtons(value ? GuiState::Settings : GuiState::GamePlay);
  // The tap sounds only on closing; CancelConsent opens the window through here and stays silent.
  if (!value) SoundTap();
}

// The toggle only gates play-now; a withdrawal stays pending in the records until the
// attribution service takes it or play-now gives consent again.
void GuiManager::ToggleSetActiveGDPRButton(bool value) {
  if (gdprPlayNowButton) gdprPlayNowButton->SetInteractable(value);
}

void GuiManager::CancelConsent() {
  // Switched off directly and not through ClosePopUp, so no exit animation runs and the dim has to
  // be given back by the Undim call below.
  if (settingsPopUpGo) settingsPopUpGo->SetActive(false);
  if (gameManager_ && gameManager_->pdCollector) {
    // Both flags are saved together, so the withdrawal survives a restart even if the request
    // cannot be sent in this session.
    gameManager_->DataU6().policyAgree = false;
    gameManager_->DataU6().needForgetMe = true;
    gameManager_->pdCollector->SavePlayerData();
  }
  // The toggle is reset without notifying its listeners, so the play-now button is locked
  // separately on the next step.
  if (agreePrivacyToggle) agreePrivacyToggle->SetIsOnWithoutNotify(false);
  if (gdprPlayNowButton) gdprPlayNowButton->SetInteractable(false);
  if (gameManager_ && gameManager_->adsModule) gameManager_->adsModule->DisableBanner();
  Undim(settingsPopUpGo.Get());
  ButtonSetGDPR(true);
}

// Does nothing unless a request is pending. The flag is cleared and saved after ForgetMe()
// returned true, so a failed attempt leaves the record as it was and a later call tries again.
void GuiManager::SendForgetMe() {
  if (!gameManager_ || !gameManager_->pdCollector || !gameManager_->DataU6().needForgetMe) return;
  if (!platform::Platform::Current().Attribution().ForgetMe()) {
    engine::Log::Warning("[GuiManager] forget-me request not delivered; kept for the next start");
    return;
  }
  gameManager_->DataU6().needForgetMe = false;
  gameManager_->pdCollector->SavePlayerData();
}

void GuiManager::OnApplicationQuit() { SendForgetMe(); }

bool GuiManager::ConsentWindowShown() const { return gdprWindow && gdprWindow->ActiveSelf(); }

void GuiManager::ButtonSetDisclaimer(bool value) {
  if (disclaimer) disclaimer->SetActive(value);
  // Showing the window ends here; the install reward or the disclaimer place follows only when it
  // is closed.
  if (value || !gameManager_) return;
  SoundTap();
  if (gameManager_->NeedInstallReward)
    gameManager_->SetInstallRewardWindow();
  else
    gameManager_->SetDisclaimerPlace();
}

// --- Record card ---------------------------------------------------------------------------

void GuiManager::SetRecordText(int points, bool isNewRecord) {
  // The number is kept beside the label so that sharing still has a text when the scene sets no
  // recordText.
  recordTextPoints = points;
  if (recordText) recordText->SetText(std::to_string(points));
  if (newRecordTextGo) newRecordTextGo->SetActive(isNewRecord);
}

void GuiManager::SetNewRecordNotify(bool value) {
  newRecordNotifyShown = value;
  if (newRecordNotify) newRecordNotify->SetActive(value);
  // The flag and the marker change on any screen, but the sound is limited to play.
  if (value && curGuiState == GuiState::GamePlay) SoundManager::Play("sharePhoto");
}

void GuiManager::ButtonNewRecordNotify() {
  SetNewRecord();
  SetNewRecordNotify(false);
}

void GuiManager::SetNewRecord() {
  engine::GameObject* card = newRecord.Get();
  if (!card || card->ActiveInHierarchy()) return;
  Dim(card);
  // Asked once per opening: the same answer drives the marker and the later payment, so the two
  // agree while the card is up.
  shareRewardPending_ = gameManager_ && gameManager_->NeedShareReward();
  if (shareReward) shareReward->SetActive(shareRewardPending_);
  card->SetActive(true);
  SoundManager::Play("shareWindow");
}

void GuiManager::ButtonShootEndlessRecord() {
  FlashLight();
  if (gameManager_) gameManager_->ShootEndlessRecord();
  SoundManager::Play("sharePhoto");
}

void GuiManager::FlashLight() {
  if (flash) flash->SetActive(true);
}

void GuiManager::ButtonShareNewRecord() {
  if (!Live(newRecord.Get())) return;
  if (gameManager_) gameManager_->LockPause = true;
  const std::string text = recordText ? recordText->GetText() : std::to_string(recordTextPoints);
  // The answer may come after the controller is gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  engine::Ref<GuiManager> self(this);
  if (screenShooter_)
    screenShooter_->Share(text, [self](bool shared) {
      if (GuiManager* gui = self.Get()) gui->OnFinishedSharing(shared);
    });
}

// The reward is paid once per opening of the card, and only for a share that went out.
void GuiManager::OnFinishedSharing(bool shared) {
  // A failed share leaves the card open with the reward still pending, so the player can try
  // again. An answer that arrives once the card is closing or closed pays nothing and grants no
  // achievement.
  if (!shared || !Live(newRecord.Get())) return;
  if (shareRewardPending_ && gameManager_) {
    // Cleared before the money is paid, so a second answer for the same opening finds nothing left
    // to pay.
    shareRewardPending_ = false;
    gameManager_->SetMoney(gameManager_->ShareNewRecordReward());
  }
  // Must follow the payment, because closing drops the pending reward.
  ButtonCloseNewRecord();
  if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->ShareAchievement();
}

void GuiManager::ButtonCloseNewRecord() {
  if (!Live(newRecord.Get())) return;
  shareRewardPending_ = false;
  SoundManager::Play("shareWindowClose");
  ClosePopUp(newRecord.Get());
}

// Stays true during the exit animation, since it looks at the active flag and not at closing; Live
// is the test for accepting a press.
bool GuiManager::IsNewRecordActive() const { return newRecord && newRecord->ActiveSelf(); }

// --- Fight invite and timer ----------------------------------------------------------------

void GuiManager::FightModeActivate() {
  // A press that comes from the open invite closes it; without the invite the press is counted as
  // a click on the Fight banner.
  if (invitePopUp && invitePopUp->ActiveInHierarchy()) {
    ClosePopUp(invitePopUp.Get());
  } else if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) {
    analytics->FightModeBannerClick();
  }
  FightModeBossMessageActivate(false);
  if (gameManager_ && gameManager_->IsFightLevelUnlocked())
    SetFightTimer();
  else
    SetInvitePopUp();
}

void GuiManager::FightModeBossMessageActivate(bool value) {
  if (fightBossMessage) fightBossMessage->SetActive(value);
}

void GuiManager::SetFightTimer() {
  if (fightTimer) fightTimer->SetActive(true);
  if (gameManager_) gameManager_->FightModeStartTimer();
}

}  // namespace thunk
