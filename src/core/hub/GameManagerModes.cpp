// Game manager: the current mode and the operations that switch it.
#include <iterator>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "play/Generator.h"
#include "services/AnalyticsManager.h"

namespace thunk {

GameMode GameManager::GetGeneratorMode() const { return generator ? generator->GetGeneratorMode() : GameMode::None; }

// The mode arrows' cycle: Meditation, Endless, Trees, Target, Race, Fight, Boom and round
// again; EndlessMultiPlayer counts as Endless, None stays None.
GameMode GameManager::NextMode(GameMode mode, bool next) {
  switch (mode) {
    case GameMode::Meditation: return next ? GameMode::Endless : GameMode::Boom;
    case GameMode::Endless:
    case GameMode::EndlessMultiPlayer: return next ? GameMode::Trees : GameMode::Meditation;
    case GameMode::Trees: return next ? GameMode::Target : GameMode::Endless;
    case GameMode::Target: return next ? GameMode::Race : GameMode::Trees;
    case GameMode::Race: return next ? GameMode::Fight : GameMode::Target;
    case GameMode::Fight: return next ? GameMode::Boom : GameMode::Race;
    case GameMode::Boom: return next ? GameMode::Meditation : GameMode::Fight;
    case GameMode::None: return GameMode::None;
  }
  return GameMode::None;
}

GameMode GameManager::ModeOfCard(int index, GameMode current) {
  static constexpr GameMode kCards[] = {GameMode::Meditation, GameMode::Endless, GameMode::Trees,
                                        GameMode::Target,     GameMode::EndlessMultiPlayer, GameMode::Race,
                                        GameMode::Fight,      GameMode::Boom};
  if (index < 0 || index >= static_cast<int>(std::size(kCards))) return current;
  return kCards[index];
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
  int maxStage = 0, currentStage = 0;
  switch (mode) {
    case GameMode::Endless: maxStage = currentStage = Data().endlessTotalObjects; break;
    case GameMode::Meditation: maxStage = currentStage = Data().meditationMaxThrust; break;
    case GameMode::Trees:
      maxStage = DataU2().droneKickedCount;
      currentStage = ClimbSessionDroneKickedOut;
      break;
    case GameMode::Target:
      maxStage = DataU9().targetBoxReceived;
      currentStage = TargetSessionBoxReceived;
      break;
    case GameMode::Race:
      maxStage = DataU2().raceTotalWeapons;
      currentStage = DataU2().raceWeaponsIndex;
      break;
    case GameMode::Fight:
      maxStage = DataU4().maxFightLevel;
      currentStage = DataU4().fightLevel;
      break;
    case GameMode::Boom:
      maxStage = DataU7().maxBoomLevel;
      currentStage = DataU7().boomLevel;
      break;
    default: break;
  }
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->TrackModeChangedAttribution(modeIndex, maxStage, currentStage);
}

}  // namespace thunk
