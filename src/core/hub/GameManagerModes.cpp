// Game manager: the current mode and the operations that switch it.
#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "play/Generator.h"
#include "play/ModeTable.h"
#include "services/AnalyticsManager.h"

namespace thunk {

GameMode GameManager::GetGeneratorMode() const { return generator ? generator->GetGeneratorMode() : GameMode::None; }

// The mode arrows' cycle: Meditation, Endless, Trees, Target, Race, Fight, Boom and round
// again; EndlessMultiPlayer counts as Endless, None stays None.
GameMode GameManager::NextMode(GameMode mode, bool next) {
  const ModeRow& row = ModeRowOf(mode);
  return next ? row.next : row.previous;
}

GameMode GameManager::ModeOfCard(int index, GameMode current) {
  for (const ModeRow& row : ModeRows())
    if (index >= 0 && row.card == index) return row.mode;
  return current;
}

void GameManager::SetNewMode(bool next) { EventManager::SwitchMode(NextMode(GetGeneratorMode(), next)); }

void GameManager::SetNewMode(int index) { EventManager::SwitchMode(ModeOfCard(index, GetGeneratorMode())); }

void GameManager::SetNewMode(GameMode mode) {
  if (mode != GameMode::None) EventManager::SwitchMode(mode);
}

void GameManager::SetUpMode(GameMode mode) {
  if (mode != GameMode::None && mode != GetGeneratorMode()) EventManager::SwitchMode(mode);
}

void GameManager::SendChangeModeEvents(GameMode mode, int modeIndex) {
  const ModeRow& row = ModeRowOf(mode);
  const int maxStage = row.maxStage ? row.maxStage(*this) : 0;
  const int currentStage = row.currentStage ? row.currentStage(*this) : 0;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->TrackModeChangedAttribution(modeIndex, maxStage, currentStage);
}

}  // namespace thunk
