/*
 * Counts presses on the element until the console opens, then treats each finished edit of its
 * field as either the access code or a command code. OnPointerDown shows the field, Update focuses
 * it on a later frame, and OnEndEdit decides what the text was. A matched command reaches Run by
 * its field name, so the typed code goes no further than OnEndEdit. The actions work through the
 * managers that Awake takes from ServiceProvider, and one whose manager is null does nothing.
 */
#include "screens/CheatController.h"


#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU2.h"
#include "engine/crypto/PasswordHash.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/InputField.h"
#include "play/ModesManager.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"
#include "services/AdsManager.h"
#include "services/RequestIdfaModule.h"

namespace thunk {

void CheatController::Awake() {
  guiManager = ServiceProvider::GuiManager();
  shopManager = ServiceProvider::ShopManager();
  gameManager = ServiceProvider::GameManager();
  modesManager = ServiceProvider::ModesManager();
  adsManager = ServiceProvider::AdsManager();
}

// Presses left over from before the element was disabled don't count towards the next opening.
void CheatController::OnEnable() { clickCount = 0; }

// Presses add up with no time limit between them. The tenth makes clickCount 10, which passes the
// test, and the count returns to 0 so that the next opening takes ten more.
void CheatController::OnPointerDown(engine::PointerEventData&) {
  if (++clickCount < kPressesToOpen) return;
  clickCount = 0;
  if (!cheatGo) return;
  cheatGo->SetActive(true);
  ResetField(true);
}

// The strict comparison puts the focus at least one frame after the request: one made in frame 200
// is served in frame 201 at the earliest. A request is used up even if the console has been hidden
// meanwhile, so it can't take the focus later.
void CheatController::Update() {
  if (!focusPending_ || engine::Time::FrameCount() <= focusAfterFrame_) return;
  focusPending_ = false;
  if (inputField && cheatGo && cheatGo->ActiveInHierarchy()) inputField->ActivateInputField();
}

void CheatController::ResetField(bool focus) {
  if (inputField) inputField->SetText("");
  focusPending_ = focus;
  focusAfterFrame_ = engine::Time::FrameCount();
}

// The access code is tested first and leaves the console open, emptied and refocused for a
// command. Other text closes the console whether or not it matches a command, and without admin
// mode nothing more happens.
void CheatController::OnEndEdit(const std::string& code) {
  // The field's own text is emptied below, and `code` may be that very string.
  const std::string entered = code;
  if (engine::PasswordHash::Verify(data.adminKeyHash, entered)) {
    if (!isAdmin) engine::Log::Info("[CheatController] admin mode on");
    isAdmin = true;
    ResetField(true);
    return;
  }
  ResetField(false);
  if (cheatGo) cheatGo->SetActive(false);
  if (!isAdmin) return;
  for (const auto& [name, field] : CheatsData::Commands()) {
    const std::string& value = data.*field;
    // An unset code is empty, and so is an edit ended without typing; without the empty test the
    // two would match and run that command. If two commands share a code, the earlier one in
    // Commands() runs.
    if (value.empty() || entered != value) continue;
    engine::Log::Info("[CheatController] " + std::string(name));
    Run(name);
    return;
  }
}

// The strings here must equal the names in CheatsData::Commands(); a name with no branch is logged
// by the caller but does nothing. The records flag guards the branches that need the player's
// records as well as the manager.
void CheatController::Run(std::string_view field) {
  GameManager* gm = gameManager.Get();
  const bool records = gm && gm->pdCollector;
  if (field == "resetCode") {
    if (guiManager) guiManager->ResetSave();
  } else if (field == "allAdsKnivesCode") {
    if (shopManager) shopManager->GetVideoCostWeapons();
  } else if (field == "moneyCode") {
    if (gm) gm->SetMoney(kMoneyCoins);
  } else if (field == "lockAllKnivesCode") {
    if (shopManager) shopManager->LockAllWeapons();
  } else if (field == "showFpsCode") {
    if (guiManager) guiManager->ShowFps();
  } else if (field == "showComplexityCode") {
    if (guiManager) guiManager->ShowComplexity();
  } else if (field == "allAchievements") {
    if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->SetTestAhivments(false);
  } else if (field == "skipFightInvites") {
    if (records) gm->ActivateFightMode();
  } else if (field == "setRaceFinalKnife") {
    SetRaceFinalKnife();
  } else if (field == "skipGachaTime") {
    // Moves the stored spin time back by 1800 seconds, so a last spin at 10:00 counts as one at
    // 9:30. Repeating the command adds another half hour each time.
    if (records) gm->Data().lastGachaSpinDate = gm->Data().lastGachaSpinDate.AddSeconds(-kGachaSkipSeconds);
  } else if (field == "achievementsKnives") {
    if (shopManager) shopManager->GetAchievementPack();
  } else if (field == "dailyPrizeKnives") {
    if (shopManager) shopManager->GetDailyPrizePack();
  } else if (field == "disableQuestsSkipAds") {
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->DisableSkipAds();
  } else if (field == "hideGui") {
    if (guiManager) guiManager->HideGui();
  } else if (field == "allModesCode") {
    if (modesManager) modesManager->UnlockAllModes();
  } else if (field == "showMediationDebugger") {
    if (adsManager) adsManager->ShowMediationDebugger();
  } else if (field == "requestTrackingAuthorization") {
    if (gm && gm->requestIdfaModule) gm->requestIdfaModule->RequestTrackingAuthorization();
  }
}

// Race goes on with the last weapon of the list; with no weapons there is no index to store.
void CheatController::SetRaceFinalKnife() {
  GameManager* gm = gameManager.Get();
  if (!gm || !gm->pdCollector) return;
  const int count = gm->GetAllWeaponsCount();
  if (count < 1) {
    engine::Log::Error("[CheatController] setRaceFinalKnife: there are no weapons; the Race weapon stays " +
                       std::to_string(gm->DataU2().raceWeaponsIndex));
    return;
  }
  // Indexes start at zero, so with 40 weapons the stored index is 39.
  gm->DataU2().raceWeaponsIndex = count - 1;
}

}  // namespace thunk
