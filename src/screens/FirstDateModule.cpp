/*
 * Keeps the onboarding's state number in step with the player records and takes in the remote
 * numbers for the short road's forced parts. LoadState checks the stored int before it becomes a
 * state and marks the state known, the mark SaveState asks for before it writes. Awake subscribes
 * UpdateForceTutorPartData to the config event and OnDestroy unsubscribes it, so the numbers can
 * change during a run. Saving and loading both reach the record through one lookup that may give
 * null.
 */
#include "screens/FirstDateModule.h"

#include <limits>
#include <string>

#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "screens/TypeWritterTextEffect.h"

namespace thunk {
namespace {

// The live record, reached through the store each time (a reset replaces it).
PlayerDataU11* Records() {
  GameManager* gameManager = ServiceProvider::GameManager();
  PlayerDataCollectorModule* store = gameManager ? gameManager->pdCollector.Get() : nullptr;
  return store && store->HasRecords() ? &store->playerDataU11 : nullptr;
}

}  // namespace

void FirstDateModule::Awake() {
  EventManager::OnRemoteConfigFetched.Add(this, &FirstDateModule::UpdateForceTutorPartData);
  // Both numbers start at 0, which means no forcing until a remote record has been read.
  forceTutorPartData = {};
  moovingDownCurveLength = moovingDownCurve.LastKeyTime();
  if (engine::Text* text = bubbleText.Get()) {
    typeWritter = text->GetGameObject().GetComponent<TypeWritterTextEffect>();
    // The effect gets the same per-letter delay that BuildTextByTypeWritter multiplies by the
    // line's length, so the coach's wait matches the typing. Change one and the other must follow.
    if (TypeWritterTextEffect* effect = typeWritter.Get()) effect->SetLetterDelay(waitBuildTextPauseValue);
  }
}

void FirstDateModule::OnDestroy() {
  EventManager::OnRemoteConfigFetched.Remove(this, &FirstDateModule::UpdateForceTutorPartData);
}

void FirstDateModule::LoadState() {
  PlayerDataU11* records = Records();
  if (!records) {
    engine::Log::Error("[FirstDateModule] no player records to load the state from");
    return;
  }
  const int number = records->firstDateState;
  // The range test comes before the cast, so only numbers from Start to Finished become a state. A
  // stored 12 loads as Skip on the Short road and stays 12 on the Full one.
  if (number < static_cast<int>(FirstDateState::Start) || number > static_cast<int>(FirstDateState::Finished)) {
    engine::Log::Error("[FirstDateModule] saved state " + std::to_string(number) + " is not a state; taken as Finished");
    state_ = FirstDateState::Finished;
  } else if (ShortRoadPartState(type, number)) {
    engine::Log::Info("[FirstDateModule] saved state " + std::to_string(number) + " of a part run from Skip: back to Skip");
    state_ = FirstDateState::Skip;
  } else {
    state_ = static_cast<FirstDateState>(number);
  }
  stateKnown_ = true;
}

void FirstDateModule::SaveState() {
  if (!stateKnown_) {
    engine::Log::Warning("[FirstDateModule] state not loaded yet; the saved state is kept");
    return;
  }
  if (PlayerDataU11* records = Records()) records->firstDateState = static_cast<int>(state_);
}

void FirstDateModule::ResetData() {
  state_ = FirstDateState::Start;
  stateKnown_ = true;
}

void FirstDateModule::UpdateTutorPartsCompletion() {
  const GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->pdCollector || !gm->pdCollector->HasRecords()) return;
  if (!gm->Data().allWeapons.empty()) CollectionsComplete = true;
  // The modes part unlocks mode card 1 (Endless); Boom may stay locked long after.
  if (gm->DataU11().arcadeLevelUnlocked) ModesComplete = true;
}

void FirstDateModule::UpdateForceTutorPartData() {
  const std::optional<std::string> text =
      platform::Platform::Current().RemoteConfig().Value("FirstDateForceTutorPartData");
  // An absent value or a JSON null returns quietly and leaves the current numbers alone.
  if (!text) return;
  std::string error;
  const std::optional<engine::Json> json = engine::ParseJson(*text, &error);
  if (json && json->is_null()) return;
  if (!json || !json->is_object()) {
    engine::Log::Error("[FirstDateModule] " + (json ? std::string("FirstDateForceTutorPartData is not an object") : error));
    return;
  }
  // Filled apart and copied over at the end. Text that fails to parse leaves the old numbers,
  // while a single bad key in a good object replaces its number with 0.
  FirstDateForceTutorPartData data;
  // A count below 1 (negative, missing, not a whole number) switches that forcing off.
  auto read = [&json](const char* key, int& out) {
    auto it = json->find(key);
    // The upper bound is tested on the long long, before the cast to int could change the number.
    // A 0 passes without a warning.
    if (it != json->end() && it->is_number_integer() && it->get<long long>() >= 0 &&
        it->get<long long>() <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(it->get<long long>());
      return;
    }
    out = 0;
    engine::Log::Warning(std::string("[FirstDateModule] ") + key + " is " + (it == json->end() ? "missing" : it->dump()) +
                         ": that forcing is off");
  };
  read("shortForceModesPartSwipeCountValue", data.shortForceModesPartSwipeCountValue);
  read("shortForceCollectionPartSwipeCountValue", data.shortForceCollectionPartSwipeCountValue);
  forceTutorPartData = data;
}

}  // namespace thunk
