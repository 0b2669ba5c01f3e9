/*
 * Moves a tutorial forward through boolean flags in the player's records, where true means a hint
 * is still due. NextTutor takes at most one step per call, and the flag it clears opens the way
 * for a later step. Tutor picks the hint that fits the present flags and mode, and DisableTutor
 * closes it and retires the mode's flag. The counters and the Endless view flag live in the
 * component, not in the records.
 */
#include "screens/TutorialModule.h"

#include <string>

#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU4.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "services/AnalyticsManager.h"

namespace thunk {

void TutorialModule::Awake() {
  gameManager = ServiceProvider::GameManager();
  guiManager = ServiceProvider::GuiManager();
}

// Null until the game manager and its collector both exist. After a non-null result the callers
// use gameManager without testing it again.
PlayerData* TutorialModule::Data() const {
  GameManager* gm = gameManager.Get();
  return gm && gm->pdCollector ? &gm->Data() : nullptr;
}

bool TutorialModule::OnScreen(GuiState state) const {
  return guiManager && guiManager->GetCurrentGuiState() == state;
}

void TutorialModule::SetTutor(std::string_view trigger, bool value) {
  if (guiManager) guiManager->SetTutor(std::string(trigger), value);
}

// The pointer to member lets one helper clear whichever flag a step owns. Data() is not tested
// here, so call this only once it is known to be non-null, as NextTutor does.
void TutorialModule::ShowHint(std::string_view trigger, bool PlayerData::*flag, int stage) {
  SetTutor(trigger, true);
  Data()->*flag = false;
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->TutorialEvent(stage);
}

void TutorialModule::NextTutor(bool buyNewKnife) {
  PlayerData* d = Data();
  // Once nextTapTutor is cleared, only endlessViewTutor keeps the steps below reachable.
  if (!d || (!d->nextTapTutor && !endlessViewTutor)) return;
  const GameMode mode = gameManager->GetGeneratorMode();
  const bool inPlay = OnScreen(GuiState::GamePlay);
  const bool inCollection = OnScreen(GuiState::Weapons);
  const bool meditation = mode == GameMode::Meditation;
  // The order matters, since the first rule that holds ends the call.
  if (meditation && d->collectComboTutor && inPlay) {
    ShowHint("full2", &PlayerData::collectComboTutor, 1);
  } else if (buyNewKnife && meditation && d->buyNewKnifeTutor && inPlay) {
    ShowHint("full3", &PlayerData::buyNewKnifeTutor, 2);
  } else if (d->shopFirstTutor && !d->buyNewKnifeTutor && inCollection) {
    // Each shop step waits for the flag before it to be cleared. With buyNewKnifeTutor cleared and
    // all three shop flags set, three calls in the collection report stages 3, 4 and 5.
    ShowHint("full4", &PlayerData::shopFirstTutor, 3);
  } else if (d->shopSecondTutor && !d->shopFirstTutor && inCollection) {
    ShowHint("full5", &PlayerData::shopSecondTutor, 4);
  } else if (d->shopThirdTutor && !d->shopSecondTutor && inCollection) {
    ShowHint("full5.5", &PlayerData::shopThirdTutor, 5);
  } else if (d->newModsTutor && inPlay && !d->shopThirdTutor) {
    // Written out instead of using ShowHint because this step also clears swipeTutor and starts
    // the ads.
    SetTutor("full6", true);
    d->swipeTutor = false;
    if (gameManager->adsModule) gameManager->adsModule->ActivateADS();
    d->newModsTutor = false;
    if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->TutorialEvent(6);
  } else if (d->nextTapTutor && !d->newModsTutor && inPlay) {
    // This step shows no hint. It closes the numbered stages and sets endlessViewTutor, so that
    // later calls still pass the test at the top and can reach the last rule.
    d->nextTapTutor = false;
    endlessViewTutor = true;
    if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->TutorialEvent(7);
    if (AnalyticsManager* attribution = AnalyticsManager::Instance()) attribution->TrackTutorialCompleteAttribution();
    if (gameManager->NeedCloudRestore) {
      // The hint is taken down before the restore pop-up is requested. newModsTutor is already
      // false in this branch, so DisableTutor also clears the current mode's flag.
      DisableTutor();
      if (guiManager) guiManager->CloudSaveRestorePopUp();
      gameManager->NeedCloudRestore = false;
    }
  } else if (endlessViewTutor && !d->nextTapTutor && mode == GameMode::Endless && inPlay) {
    // The count is compared before it grows: 0, 1, then 2, so the third call to reach this rule
    // shows the hint. Clearing endlessViewTutor then ends the steps, as nextTapTutor is already
    // false.
    if (countToNextTapTutor++ == 2) {
      SetTutor("nextTap", true);
      endlessViewTutor = false;
    }
  }
}

void TutorialModule::Tutor() {
  PlayerData* d = Data();
  if (!d) return;
  // The race flag sits in a different record from the other four mode flags, so it is read
  // separately.
  const bool race = gameManager->DataU2().raceTutor;
  if (!d->endlessTutor && !d->mediationTutor && !d->treesTutor && !d->targetTutor && !race) {
    SetTutor("", false);
    return;
  }
  std::string_view trigger = "default";
  // These two checks outrank the mode. "full1" needs both swipeTutor and shopThirdTutor; once
  // shopThirdTutor is cleared, "lockMediation" holds until newModsTutor is cleared too. Otherwise
  // the current mode's own flag decides.
  if (d->swipeTutor && d->shopThirdTutor) {
    trigger = "full1";
  } else if (d->newModsTutor && !d->shopThirdTutor) {
    trigger = "lockMediation";
  } else {
    switch (gameManager->GetGeneratorMode()) {
      case GameMode::Endless: trigger = d->endlessTutor ? "endless" : "default"; break;
      case GameMode::Meditation: trigger = d->mediationTutor ? "mediation" : "default"; break;
      case GameMode::Trees: trigger = d->treesTutor ? "trees" : "default"; break;
      case GameMode::Target: trigger = d->targetTutor ? "target" : "default"; break;
      case GameMode::Race: trigger = race ? "race" : "default"; break;
      default: break;
    }
  }
  SetTutor(trigger, true);
}

void TutorialModule::DisableTutor() {
  PlayerData* d = Data();
  if (!d) return;
  // Leaving here keeps the mode flags set, so those hints are still due later.
  if (d->newModsTutor) {
    SetTutor("lockDefault", true);
    return;
  }
  SetTutor("", false);
  PlayerDataU2& u2 = gameManager->DataU2();
  switch (gameManager->GetGeneratorMode()) {
    case GameMode::Endless: d->endlessTutor = false; break;
    case GameMode::Meditation: d->mediationTutor = false; break;
    case GameMode::Trees: d->treesTutor = false; break;
    case GameMode::Target: d->targetTutor = false; break;
    case GameMode::Race: u2.raceTutor = false; break;
    default: break;
  }
  // With all five mode flags cleared a swipe has no mode hint left to retire, so the handler is
  // taken off the event.
  if (!d->endlessTutor && !d->mediationTutor && !d->treesTutor && !d->targetTutor && !u2.raceTutor)
    EventManager::onKnifeSwiped.Remove(this, &TutorialModule::DisableTutorOnSwipe);
}

void TutorialModule::DisableTutorOnSwipe(float&) { DisableTutor(); }

void TutorialModule::DisableModsTapTutor() {
  if (PlayerData* d = Data()) d->buyNewKnifeTutor = false;
}

void TutorialModule::DisableNextTapTutor() {
  DisableTutor();
  // Cleared even when DisableTutor returned early with "lockDefault".
  if (PlayerData* d = Data()) d->nextTapTutor = false;
}

void TutorialModule::NextModeTutor() {
  PlayerData* d = Data();
  // OnScreen is true only with a GUI manager, so guiManager can be used below without a test.
  // Calls turned away here or by the window checks are not counted.
  if (!d || !d->gotoNextModsTutor || d->newModsTutor || !OnScreen(GuiState::GamePlay)) return;
  if (guiManager->IsAnyModalWindowOpened() || guiManager->IsNewRecordActive()) return;
  ++countToGoNextModeTutor;
  if (countToGoNextModeTutor == 3 || countToGoNextModeTutor == 6 || countToGoNextModeTutor == 9)
    SetTutor("gotoNextMode", true);
  // The count starts at 0 with the component, so the flag is cleared only after ten counted calls
  // in one run.
  if (countToGoNextModeTutor == 10) d->gotoNextModsTutor = false;
}

void TutorialModule::RestoreSetTutorComplete() {
  PlayerData* d = Data();
  if (!d) return;
  // The list is kept by hand: a tutorial flag added to PlayerData stays set after a restore unless
  // it is added here. raceTutor belongs to another record and is cleared after the loop.
  for (bool PlayerData::*flag :
       {&PlayerData::mediationTutor, &PlayerData::endlessTutor, &PlayerData::treesTutor, &PlayerData::targetTutor,
        &PlayerData::buyNewKnifeTutor, &PlayerData::collectComboTutor, &PlayerData::nextTapTutor, &PlayerData::fullTutor,
        &PlayerData::shopFirstTutor, &PlayerData::shopSecondTutor, &PlayerData::shopThirdTutor,
        &PlayerData::newModsTutor, &PlayerData::gotoNextModsTutor, &PlayerData::swipeTutor,
        &PlayerData::firstSwipeKnife})
    d->*flag = false;
  gameManager->DataU2().raceTutor = false;
  gameManager->DataU4().fightLevelUnlocked = true;
  gameManager->DataU4().updateInfoVersion = kRestoredUpdateInfoVersion;
}

}  // namespace thunk
