// The onboarding's state moves on the hooks of play: swipes, sticks, lost throws, the golden
// rush, a weapon bought, and the short road's forced parts.
#include <optional>
#include <string>

#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU11.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "platform/Platform.h"
#include "play/GamePlayModule.h"
#include "screens/FirstDateModule.h"

namespace thunk {

namespace {

bool RushRunning() {
  const GameManager* gm = ServiceProvider::GameManager();
  return gm && gm->gamePlayModule && gm->gamePlayModule->InZenCombo;
}

}  // namespace

void FirstDateModule::Awake() {
  EventManager::OnRemoteConfigFetched.Add(this, &FirstDateModule::UpdateForceTutorPartData);
}

void FirstDateModule::OnDestroy() {
  EventManager::OnRemoteConfigFetched.Remove(this, &FirstDateModule::UpdateForceTutorPartData);
}

void FirstDateModule::BoomNextRoundCondition() {
  if (state_ == FirstDateState::Skip)
    ForceShortTutorPart();
  else if (state_ == FirstDateState::WaitDailyQuests)
    MoveTo(FirstDateState::DailyQuests);
}

void FirstDateModule::BoomLoseRoundCondition() {
  const bool waiting = state_ == FirstDateState::ArcadeEnd || state_ == FirstDateState::Skip;
  if (waiting && prizeCondition)
    MoveTo(FirstDateState::Prize);
  else if (state_ == FirstDateState::Skip)
    ForceShortTutorPart();
}

void FirstDateModule::MoveTo(FirstDateState state) {
  state_ = state;
  stateKnown_ = true;
  UpdateDateState();
}

bool FirstDateModule::InMeditation() const {
  const GameManager* gm = ServiceProvider::GameManager();
  return gm && gm->GetGeneratorMode() == GameMode::Meditation;
}

void FirstDateModule::KnifeSwiped() {
  switch (state_) {
    case FirstDateState::ThrowKnife: MoveTo(FirstDateState::PrepareComboFreeGame); break;
    case FirstDateState::PrepareComboFreeGame:
      MoveTo(FirstDateState::ComboFreeGame);
      ++comboFreeGameThrowCount;
      break;
    case FirstDateState::ComboFreeGame: ++comboFreeGameThrowCount; break;
    case FirstDateState::ComboPrepareGoldRushGame: MoveTo(FirstDateState::ComboGoldRushGame); break;
    case FirstDateState::ComboGoldRushSuccess: ++comboGoldenRushGameThrowCount; break;
    case FirstDateState::ArcadeStartGame: MoveTo(FirstDateState::ArcadePlay); break;
    case FirstDateState::Skip: HandleShortForceTutorPart(); break;
    default: break;
  }
}

void FirstDateModule::KnifeThrusted() {
  switch (state_) {
    case FirstDateState::AutoThrow: MoveTo(FirstDateState::ThrowKnife); break;
    case FirstDateState::ComboFreeGame:
    case FirstDateState::ComboGoldRushSuccess: HandleComboFreeGame(true); break;
    case FirstDateState::ArcadePlay: {
      const GameManager* gm = ServiceProvider::GameManager();
      if (gm && gm->pdCollector && gm->Data().endlessTotalObjects >= arcadePlatformValue)
        MoveTo(FirstDateState::ArcadeFinished);
      break;
    }
    case FirstDateState::Skip:
      if (InMeditation()) ForceShortTutorPart();
      break;
    case FirstDateState::WaitDailyQuests:
      ++dailyQuestsThrustConditionCount;
      if (!RushRunning() && dailyQuestsThrustConditionCount >= dailyQuestsThrustConditionValue)
        MoveTo(FirstDateState::DailyQuests);
      break;
    default: break;
  }
}

void FirstDateModule::KnifeFailed() {
  switch (state_) {
    case FirstDateState::ComboFreeGame: HandleComboFreeGame(false); break;
    case FirstDateState::ArcadeEnd:
    case FirstDateState::Skip:
      if (InMeditation()) ForceShortTutorPart();
      CheckPrizeRule();
      break;
    default: break;
  }
}

// The free combo game's reaction to a landing or a loss. The target counts compare for
// equality, so once past them (in the rush practice) a landing moves nothing.
void FirstDateModule::HandleComboFreeGame(bool success) {
  if (success) {
    ++comboFreeGameThrustCount;
    const int target = type == FirstDateType::Full ? comboFreeGameThrustValue : comboShortFreeGameThrustValue;
    if (comboFreeGameThrustCount == target) MoveTo(FirstDateState::ComboFreeGameSuccess);
    return;
  }
  ++comboFreeGameFailCount;
  if (comboFreeGameFailCount == comboFreeGameFailValue) {
    comboFreeGameFailCount = 0;
    // The swipe hint comes back, and the throw waits for a drag through its zones again.
    if (GameManager* gm = ServiceProvider::GameManager()) gm->CompleteDrag = false;
  }
}

void FirstDateModule::ComboGoldRushSuccess() {
  if (state_ != FirstDateState::ComboGoldRushGame) return;
  state_ = FirstDateState::ComboGoldRushSuccess;  // without its entry
}

void FirstDateModule::ComboGoldRushCongrats() {
  if (state_ != FirstDateState::ComboGoldRushSuccess) return;
  StartTask(GoldRushCongrats());
}

engine::Task FirstDateModule::GoldRushCongrats() {
  co_await engine::WaitForSeconds(waitGoldRushCongratsValue);
  MoveTo(FirstDateState::ComboGoldRushCongrats);
}

void FirstDateModule::ShopScrollFinished() { MoveTo(FirstDateState::ShopScrollFinished); }

void FirstDateModule::ShopToggleChange() {
  if (state_ == FirstDateState::ShopScrollFinished) MoveTo(FirstDateState::ShopToggleChange);
}

void FirstDateModule::KnifeBought() {
  if (state_ == FirstDateState::ArcadeEnd || state_ == FirstDateState::Skip) prizeCondition = true;
}

// A lost throw in ArcadeEnd or Skip opens the prize step once both parts are done and the
// prize condition is set, outside a rush, Boom and Fight; the short road asks three such.
void FirstDateModule::CheckPrizeRule() {
  const GameManager* gm = ServiceProvider::GameManager();
  if (!gm) return;
  const GameMode mode = gm->GetGeneratorMode();
  if (RushRunning() || mode == GameMode::Boom || mode == GameMode::Fight) return;
  if (!CollectionsComplete || !ModesComplete || !prizeCondition) return;
  ++shortPrizeFailCounl;
  if (type == FirstDateType::Full || shortPrizeFailCounl == 3) MoveTo(FirstDateState::Prize);
}

void FirstDateModule::HandleShortForceTutorPart() {
  const FirstDateForceTutorPartData& data = forceTutorPartData;
  if (data.shortForceModesPartSwipeCountValue == 0 || data.shortForceCollectionPartSwipeCountValue == 0) return;
  ++shortForcePartSwipeCount;
  if (!ModesComplete && shortForcePartSwipeCount >= data.shortForceModesPartSwipeCountValue)
    needForceModeState = true;
  if (!CollectionsComplete && shortForcePartSwipeCount >= data.shortForceCollectionPartSwipeCountValue)
    needForceCollectionState = true;
}

void FirstDateModule::ForceShortTutorPart() {
  if (needForceModeState) {
    needForceModeState = false;
    MoveTo(FirstDateState::GoToModes);
  }
  if (needForceCollectionState) {
    needForceCollectionState = false;
    MoveTo(FirstDateState::NewKnife);
  }
}

void FirstDateModule::UpdateTutorPartsCompletion() {
  const GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->pdCollector || !gm->pdCollector->HasRecords()) return;
  if (!gm->Data().allWeapons.empty()) CollectionsComplete = true;
  if (gm->DataU11().boomLevelUnlocked) ModesComplete = true;
}

void FirstDateModule::UpdateForceTutorPartData() {
  const std::optional<std::string> text =
      platform::Platform::Current().RemoteConfig().Value("FirstDateForceTutorPartData");
  if (!text) return;
  std::string error;
  const std::optional<engine::Json> json = engine::ParseJson(*text, &error);
  if (json && json->is_null()) return;
  if (!json || !json->is_object()) {
    engine::Log::Error("[FirstDateModule] " + (json ? std::string("FirstDateForceTutorPartData is not an object") : error));
    return;
  }
  FirstDateForceTutorPartData data;
  auto read = [&json](const char* key, int& out) {
    auto it = json->find(key);
    if (it != json->end() && it->is_number_integer()) out = it->get<int>();
  };
  read("shortForceModesPartSwipeCountValue", data.shortForceModesPartSwipeCountValue);
  read("shortForceCollectionPartSwipeCountValue", data.shortForceCollectionPartSwipeCountValue);
  forceTutorPartData = data;
}

}  // namespace thunk
