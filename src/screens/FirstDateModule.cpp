#include "screens/FirstDateModule.h"

#include <string>

#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"

namespace thunk {
namespace {

// The live record, reached through the store each time (a reset replaces it).
PlayerDataU11* Records() {
  GameManager* gameManager = ServiceProvider::GameManager();
  PlayerDataCollectorModule* store = gameManager ? gameManager->pdCollector.Get() : nullptr;
  return store && store->HasRecords() ? &store->playerDataU11 : nullptr;
}

}  // namespace

void FirstDateModule::LoadState() {
  PlayerDataU11* records = Records();
  if (!records) {
    engine::Log::Error("[FirstDateModule] no player records to load the state from");
    return;
  }
  const int number = records->firstDateState;
  if (number < static_cast<int>(FirstDateState::Start) || number > static_cast<int>(FirstDateState::None)) {
    engine::Log::Error("[FirstDateModule] saved state " + std::to_string(number) + " is not a state; taken as Finished");
    state_ = FirstDateState::Finished;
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

}  // namespace thunk
