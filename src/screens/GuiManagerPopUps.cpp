// The dimming layer and the screen controller's own pop-ups.
#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/Platform.h"
#include "screens/GuiManager.h"
#include "screens/PopUpWindow.h"
#include "services/CloudSaveWrapper.h"
#include "services/CloudStorageControl.h"
#include "progression/DailyQuestDragControl.h"
#include "services/RequestIdfaModule.h"

namespace thunk {
namespace {

// Alpha in byte units, the scale Color::FromBytes takes: 200 of 255 is about 78 percent black.
constexpr float kDimmedAlpha = 200;
// Alpha units a fade moves per second: 0 to 200 takes one second.
constexpr float kFadePace = 200;

// The state component is added on first use, so a window needs no preparation in the scene. Live
// only reads it and takes a window without one as not closing.
PopUpWindow* StateOf(engine::GameObject* popUp) {
  if (!popUp) return nullptr;
  if (auto* state = popUp->GetComponent<PopUpWindow>()) return state;
  return popUp->AddComponent<PopUpWindow>();
}

}  // namespace

// --- Dimming -------------------------------------------------------------------------------

void GuiManager::FadeScreen(bool value) {
  // Only the first window to open and the last to close move the layer. With two windows the
  // counter goes 1, 2, 1, 0: the dim starts at 1, the undim at 0, and the steps between change
  // nothing on screen. The floor at 0 keeps an unmatched close from swallowing the next dim.
  fadeStatus = std::max(0, fadeStatus + (value ? 1 : -1));
  if (value ? fadeStatus != 1 : fadeStatus != 0) return;
  // The running fade is stopped first, or two tasks would write fadeAlpha_ in turn. The alpha it
  // reached stays in the field as the start of the new one.
  StopTask(fadeTask_);
  fadeTask_ = StartTask(FadeTask(value));
}

// Ends as soon as the fade is started; awaiting it does not wait until the layer has reached its
// target.
engine::Task GuiManager::FadeScreenTask(bool value) {
  FadeScreen(value);
  co_return;
}

int GuiManager::FadeAlpha() const {
  return fadeImage && fadeImage->Enabled() ? static_cast<int>(fadeAlpha_) : 0;
}

// A fade starts from the alpha reached so far and moves at one pace, so a pop-up opened
// while the screen is still undimming does not flash back to clear first.
engine::Task GuiManager::FadeTask(bool value) {
  engine::UiImage* image = fadeImage.Get();
  if (!image) co_return;
  image->SetEnabled(true);
  // The layer takes touches from the first moment of a dim and lets them through from the first
  // moment of an undim, while it is still partly visible.
  image->SetRaycastTarget(value);
  const float from = fadeAlpha_;
  const float to = value ? kDimmedAlpha : 0;
  // The time follows from the distance left: from 120 up to 200 it is 80 / 200 = 0.4 s, from 120
  // down to 0 it is 0.6 s.
  const double length = std::abs(to - from) / kFadePace;
  // Unscaled time keeps the fade moving while game time is slowed or stopped.
  const double start = engine::Time::UnscaledTime();
  for (;;) {
    const double elapsed = engine::Time::UnscaledTime() - start;
    if (elapsed > length + 1e-9) break;
    // With start and target equal the length is 0; t is then set to 1 to avoid dividing by zero,
    // and the loop draws the target for one frame.
    const float t = length > 0 ? static_cast<float>(elapsed / length) : 1.0f;
    fadeAlpha_ = std::trunc(from + (to - from) * t);
    image->SetColor(engine::Color::FromBytes(0, 0, 0, static_cast<int>(fadeAlpha_)));
    co_await engine::NextFrame();
  }
  // A frame can step past the length before the exact end was drawn, so an undim sets the alpha to
  // 0 itself and switches the layer off.
  if (!value) {
    fadeAlpha_ = 0;
    image->SetEnabled(false);
  }
}

// --- Pop-up protocol -----------------------------------------------------------------------

void GuiManager::Dim(engine::GameObject* popUp) {
  PopUpWindow* state = StateOf(popUp);
  // Without this test a second Dim for the same window would raise fadeStatus twice against a
  // single Undim, and the screen would stay dark after the window closed.
  if (!state || state->holdsDim) return;
  state->holdsDim = true;
  FadeScreen(true);
}

void GuiManager::Undim(engine::GameObject* popUp) {
  PopUpWindow* state = StateOf(popUp);
  // A window that holds no dim must not lower the counter: it would take away the dim of another
  // window that is still open. This also lets callers undim without checking first.
  if (!state || !state->holdsDim) return;
  state->holdsDim = false;
  FadeScreen(false);
}

bool GuiManager::Live(engine::GameObject* popUp) const {
  if (!popUp || !popUp->ActiveInHierarchy()) return false;
  const auto* state = popUp->GetComponent<PopUpWindow>();
  // During its exit animation a window is still active, so the closing flag is what tells it from
  // an open one.
  return !state || !state->closing;
}

bool GuiManager::OpenPopUp(engine::GameObject* popUp) {
  // A window still playing its exit counts as active, so the call is dropped, not queued, and
  // returns false.
  if (!popUp || popUp->ActiveInHierarchy()) return false;
  Dim(popUp);
  popUp->SetActive(true);
  return true;
}

// Undims and plays the exit animation, whose last state deactivates the window; a window
// without an animator goes at once.
void GuiManager::ClosePopUp(engine::GameObject* popUp, const char* trigger) {
  if (!Live(popUp)) return;
  // The dim is given back at the start of the exit, so the screen clears while the window animates
  // out.
  Undim(popUp);
  auto* animator = popUp->GetComponent<engine::Animator>();
  if (animator && animator->IsInitialized()) {
    // Set before the trigger, so from here on Live refuses presses and a second ClosePopUp ends at
    // its first line.
    StateOf(popUp)->closing = true;
    animator->SetTrigger(trigger);
  } else {
    popUp->SetActive(false);
  }
}

std::vector<std::string> GuiManager::OpenPopUpNames() const {
  std::vector<std::string> names;
  for (const auto& popUp :
       {exitWindowGo, settingsPopUpGo, disclaimer, popUpNoConnection, popUpNewVersion, newRecord, invitePopUp,
        popUpReviveToReward, popUpWatchingVideoCD, popUpGameplayKnifeRewarded, popUpPause, getGoldPopUpGo,
        popUpCloudSave, popUpRestoreCloudSave, dailyQuestsPopUp, popUpIdfa, raceTutor, storageAlarm, updateInfo})
    if (popUp && popUp->ActiveInHierarchy()) names.push_back(popUp->name);
  return names;
}

// --- Catalogue -----------------------------------------------------------------------------

void GuiManager::QuitGame() { OpenPopUp(exitWindowGo.Get()); }

void GuiManager::ButtonQuitGameYes() {
  if (!Live(exitWindowGo.Get())) return;
  // The window is only marked as closing and stays on screen while the application quits; further
  // presses of either button then do nothing.
  StateOf(exitWindowGo.Get())->closing = true;
  engine::Application::Quit();
}

void GuiManager::ButtonQuitGameNo() { ClosePopUp(exitWindowGo.Get()); }

void GuiManager::ButtonSettings() {
  engine::GameObject* popUp = settingsPopUpGo.Get();
  // The guard comes before the sound, so a press while the settings are already open is silent.
  if (!popUp || popUp->ActiveSelf()) return;
  Dim(popUp);
  SoundTap();
  popUp->SetActive(true);
}

void GuiManager::ButtonCloseSettings() {
  // A second press during the exit animation fails here, so neither the sound nor the close is
  // repeated. The other close buttons rely on the same test.
  if (!Live(settingsPopUpGo.Get())) return;
  SoundTap();
  ClosePopUp(settingsPopUpGo.Get());
}

void GuiManager::SetNoConnectionPopUp() {
  engine::GameObject* popUp = popUpNoConnection.Get();
  if (!popUp || popUp->ActiveInHierarchy()) return;
  Dim(popUp);
  // The guard above also passes when the window's own flag is on but a parent is inactive. Turning
  // it off first makes the next call a real activation.
  popUp->SetActive(false);
  popUp->SetActive(true);
}

void GuiManager::ButtonConnectionInfoOk() {
  if (!Live(popUpNoConnection.Get())) return;
  SoundTap();
  ClosePopUp(popUpNoConnection.Get());
}

void GuiManager::SetNewVersionPopUp() { OpenPopUp(popUpNewVersion.Get()); }

void GuiManager::ButtonNewVersionClose() {
  if (!Live(popUpNewVersion.Get())) return;
  SoundTap();
  ClosePopUp(popUpNewVersion.Get());
}

// The store link does not lock the pause.
void GuiManager::ButtonNewVersionYes() {
  if (!Live(popUpNewVersion.Get())) return;
  if (!platform::Platform::Current().Browser().OpenUrl(storePageUrl))
    engine::Log::Warning("[GuiManager] store page not opened: " + storePageUrl);
  // The pop-up closes whether or not the page opened; the tap sound comes from this call.
  ButtonNewVersionClose();
}

void GuiManager::SetInvitePopUp() { OpenPopUp(invitePopUp.Get()); }

void GuiManager::ButtonInviteSkip() {
  engine::GameObject* popUp = invitePopUp.Get();
  if (!Live(popUp)) return;
  // The invite goes at once, without the exit animation, so it gives its dim back here before the
  // mode is switched.
  Undim(popUp);
  popUp->SetActive(false);
  ButtonSwitchMode(true);
}

void GuiManager::SetPopUpRevive(bool value) {
  if (!value) {
    ClosePopUp(popUpReviveToReward.Get());
    return;
  }
  // While the rewarded knife pop-up is up, no revive is offered: the restart event is raised
  // instead and no second window opens over it.
  if (popUpGameplayKnifeRewarded && popUpGameplayKnifeRewarded->ActiveInHierarchy()) {
    EventManager::Restart();
    return;
  }
  OpenPopUp(popUpReviveToReward.Get());
}

void GuiManager::SetWatchingVideoCD() { OpenPopUp(popUpWatchingVideoCD.Get()); }
// This window and the rewarded knife one are closed with the trigger "Exit", not the default
// "exit"; the name has to match the one in the window's animator.
void GuiManager::CloseWatchingVideoCD() { ClosePopUp(popUpWatchingVideoCD.Get(), "Exit"); }
void GuiManager::SetGameplayKnifeRewarded() { OpenPopUp(popUpGameplayKnifeRewarded.Get()); }
void GuiManager::CloseGameplayKnifeRewarded() { ClosePopUp(popUpGameplayKnifeRewarded.Get(), "Exit"); }

void GuiManager::SetPause() { OpenPopUp(popUpPause.Get()); }

void GuiManager::ButtonPauseOk() {
  if (!Live(popUpPause.Get())) return;
  SoundTap();
  ClosePopUp(popUpPause.Get());
}

void GuiManager::ShowCloudMessagingPopUp(int coins) {
  // The text is set before the window opens. If the window is already open, the amount is still
  // replaced, although OpenPopUp then does nothing.
  if (getGoldText) {
    const std::string coinsWord = LocalizationManager::GetTextByKey("p_coins");
    getGoldText->SetText(std::to_string(coins) + " " + coinsWord);
  }
  OpenPopUp(getGoldPopUpGo.Get());
}

void GuiManager::ButtonGetGoldOk() {
  if (!Live(getGoldPopUpGo.Get())) return;
  SoundManager::Play("guiTap");
  ClosePopUp(getGoldPopUpGo.Get());
}

// --- Cloud save ----------------------------------------------------------------------------

void GuiManager::ButtonCloudSavePopUp() {
  engine::GameObject* popUp = popUpCloudSave.Get();
  if (!popUp || popUp->ActiveInHierarchy()) return;
  // Offline the no-connection pop-up answers instead, and this window is left as it was.
  if (gameManager_ && !gameManager_->IsInternetAvaliable) {
    SetNoConnectionPopUp();
    return;
  }
  // Clears what the last transfer left behind. CloudCallback does not enable the buttons again, so
  // reopening the window is what allows another transfer.
  if (cloudResultText) cloudResultText->GetGameObject().SetActive(false);
  if (cloudLoading) cloudLoading->SetActive(false);
  if (cloudDownloadButton) cloudDownloadButton->SetInteractable(true);
  if (cloudSaveButton) cloudSaveButton->SetInteractable(true);
  SoundTap();
  OpenPopUp(popUp);
}

// Every transfer ends in a shown result: the answer, or an error once the wait ran out.
void GuiManager::ButtonCloudSaveUpload() {
  // The button's own state serves as the busy flag: a press disables both buttons, so an upload
  // and a download cannot be started side by side.
  if (!Live(popUpCloudSave.Get()) || (cloudSaveButton && !cloudSaveButton->Interactable())) return;
  if (cloudDownloadButton) cloudDownloadButton->SetInteractable(false);
  if (cloudSaveButton) cloudSaveButton->SetInteractable(false);
  if (cloudLoading) cloudLoading->SetActive(true);
  // The wait starts before the request, so an answer given while SaveInCloud is still running
  // finds a task to stop.
  cloudTimeoutTask_ = StartTask(CloudAnswerTimeout());
  if (cloudStorageControl_) cloudStorageControl_->SaveInCloud();
}

void GuiManager::ButtonCloudSaveDownload() {
  if (!Live(popUpCloudSave.Get()) || (cloudDownloadButton && !cloudDownloadButton->Interactable())) return;
  if (cloudDownloadButton) cloudDownloadButton->SetInteractable(false);
  if (cloudSaveButton) cloudSaveButton->SetInteractable(false);
  if (cloudLoading) cloudLoading->SetActive(true);
  cloudTimeoutTask_ = StartTask(CloudAnswerTimeout());
  if (cloudStorageControl_) cloudStorageControl_->DownloadFromCloud();
}

engine::Task GuiManager::CloudAnswerTimeout() {
  // Real time, so the limit also runs out while game time is stopped.
  co_await engine::WaitForSecondsRealtime(cloudAnswerTimeout);
  // The loading marker doubles as the sign that an answer is still due; CloudCallback hides it.
  if (cloudLoading && cloudLoading->ActiveSelf()) CloudCallback(CloudResult::Error);
}

void GuiManager::CloudCallback(CloudResult result) {
  // An answer ends the wait, or the timeout could later report an error over a finished transfer.
  StopTask(cloudTimeoutTask_);
  if (cloudLoading) cloudLoading->SetActive(false);
  if (!cloudResultText) return;
  std::string text;
  engine::Color color = engine::Color::White();
  switch (result) {
    case CloudResult::Saved:
    case CloudResult::Downloaded:
      text = LocalizationManager::GetTextByKey("cs_complete");
      color = {0, 1, 0, 1};
      break;
    case CloudResult::Unavailable:
      text = LocalizationManager::GetTextByKey("cs_unavailable");
      color = {0.5f, 0.5f, 0.5f, 1};
      break;
    case CloudResult::Error:
      text = LocalizationManager::GetTextByKey("cs_error");
      color = {1, 0, 0, 1};
      break;
    // Any other result shows an empty text in white; the loading marker is already hidden by then.
    default: break;
  }
  cloudResultText->SetText(text);
  cloudResultText->SetColor(color);
  cloudResultText->GetGameObject().SetActive(true);
}

void GuiManager::ButtonCloudSaveExit() {
  if (!Live(popUpCloudSave.Get())) return;
  SoundTap();
  ClosePopUp(popUpCloudSave.Get());
}

void GuiManager::CloudSaveRestorePopUp() {
  engine::GameObject* popUp = popUpRestoreCloudSave.Get();
  if (!popUp || popUp->ActiveInHierarchy()) return;
  Dim(popUp);
  // Set only when the window is about to be shown: with no window in the scene nobody could
  // answer, and the wait would not end.
  cloudRestoreActionWait_ = true;
  popUp->SetActive(true);
}

void GuiManager::ButtonRestoreCloudSaveOk() {
  if (!Live(popUpRestoreCloudSave.Get())) return;
  if (cloudSaveWrapper_) cloudSaveWrapper_->SetStateData();
  ButtonHome();
  // An accepted restore leaves through the same exit as a declined one, so the wait flag, the dim
  // and the upload permission are handled in one place. It comes last because it also tells the
  // wrapper that the offer is settled.
  ButtonRestoreCloudSaveExit();
}

void GuiManager::ButtonRestoreCloudSaveExit() {
  if (!Live(popUpRestoreCloudSave.Get())) return;
  cloudRestoreActionWait_ = false;
  SoundTap();
  ClosePopUp(popUpRestoreCloudSave.Get());
  // Declined (or already applied): the offered timestamp is stored, held saves go out.
  if (cloudSaveWrapper_) cloudSaveWrapper_->DeclineRestore();
  // Uploads are allowed once the player has answered, whichever way.
  if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->playerDataU3.allowUpload = true;
}

// --- Panels without dimming ----------------------------------------------------------------

void GuiManager::ButtonShowDailyQuests() {
  engine::GameObject* panel = dailyQuestsPopUp.Get();
  if (panel && panel->ActiveSelf()) return;
  SoundTap();
  if (panel) panel->SetActive(true);
  if (gameManager_) gameManager_->DailyQuestsAlreadyOpen = true;
}

// The quest window closes with its own slide.
void GuiManager::ButtonCloseDailyQuests() {
  engine::GameObject* panel = dailyQuestsPopUp.Get();
  if (!panel) return;
  if (auto* drag = panel->GetComponent<DailyQuestDragControl>())
    drag->ButtonCloseDailyQuests();
  else
    panel->SetActive(false);
}

void GuiManager::ShowIdfaPopup(bool withClose) {
  engine::GameObject* popUp = popUpIdfa.Get();
  if (!popUp || popUp->ActiveSelf()) return;
  // Set before the window is shown, so it appears with or without its close button from the start.
  if (closeIdfaButton) closeIdfaButton->SetActive(withClose);
  popUp->SetActive(true);
}

void GuiManager::ButtonIdfaClose() {
  if (!Live(popUpIdfa.Get())) return;
  // This window never took a dim, so it is switched off directly and the counter is left alone.
  popUpIdfa->SetActive(false);
  if (gameManager_ && gameManager_->requestIdfaModule) gameManager_->requestIdfaModule->IdfaClose();
}

void GuiManager::ButtonIdfaGrant() {
  if (!Live(popUpIdfa.Get())) return;
  if (gameManager_ && gameManager_->requestIdfaModule) gameManager_->requestIdfaModule->IdfaGrant();
  popUpIdfa->SetActive(false);
}

void GuiManager::SetRaceTutor() {
  // Counts the request even when the scene has no tutor window.
  ++raceTutorShown;
  if (raceTutor) raceTutor->SetActive(true);
}

// --- Storage alarm and what's new ----------------------------------------------------------

void GuiManager::SetStorageAlarm() {
  engine::GameObject* popUp = storageAlarm.Get();
  if (storageAlarmOpen_ || (popUp && popUp->ActiveSelf())) return;
  // Set even when the scene has no alarm window, so later calls end at the guard above.
  storageAlarmOpen_ = true;
  if (!popUp) return;
  Dim(popUp);
  popUp->SetActive(true);
}

void GuiManager::ButtonCloseStorageAlarm() {
  if (!Live(storageAlarm.Get())) return;
  // The flag is cleared at the press, while the window may still be animating out; until it is
  // inactive, the ActiveSelf test in SetStorageAlarm keeps the alarm from being raised again.
  storageAlarmOpen_ = false;
  ClosePopUp(storageAlarm.Get());
}

void GuiManager::SetUpdateInfo() {
  engine::GameObject* popUp = updateInfo.Get();
  if (!popUp || popUp->ActiveInHierarchy()) return;
  Dim(popUp);
  popUp->SetActive(true);
}

void GuiManager::ButtonCloseUpdateInfo() {
  if (!Live(updateInfo.Get())) return;
  SoundTap();
  ClosePopUp(updateInfo.Get());
}

}  // namespace thunk
