/*
 * Holds the current game state, which begins as Menu, together with the references through which
 * the game's modules are reached from one component.
 */
#pragma once
// The central component: game state, coins, modes, start-up, pause and focus.
#include <vector>

#include "core/GameState.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace thunk {

// These types appear below only as arguments of engine::Ref, so their headers stay out of this
// one; code that calls a module through its reference includes that module's header.
class DroneControl;
class InternetConnectionModule;
class GamePlayModule;
class AdsModule;
class ComplexityModule;
class RemoteConfigPropertiesCollectorModule;
class PlayerDataCollectorModule;
class FirstDateModule;
class GameplayKnifeRewardedControl;
class GameOverInterstitialModule;
class RequestIdfaModule;

class GameManager : public engine::Component {
 public:
  ::thunk::GameState GameState() const { return gameState_; }
  // Only stores the value and notifies nobody. The type is written ::thunk::GameState because the
  // method GameState hides that name inside the class.
  void SetGameState(::thunk::GameState state) { gameState_ = state; }

  // Set in the scene.
  std::vector<engine::Transform*> weapons;
  engine::Ref<DroneControl> droneControl;
  engine::Ref<InternetConnectionModule> internetConnectionModule;
  engine::Ref<GamePlayModule> gamePlayModule;
  engine::Ref<AdsModule> adsModule;
  engine::Ref<ComplexityModule> complexityModule;
  engine::Ref<RemoteConfigPropertiesCollectorModule> rcPropertiesCollector;
  engine::Ref<PlayerDataCollectorModule> pdCollector;
  engine::Ref<FirstDateModule> firstDateModule;
  engine::Ref<GameplayKnifeRewardedControl> gameplayKnifeRewardedControl;
  engine::Ref<GameOverInterstitialModule> gameOverInterstitialModule;
  engine::Ref<RequestIdfaModule> requestIdfaModule;
  engine::Ref<engine::GameObject> clickDetector;

 private:
  ::thunk::GameState gameState_ = ::thunk::GameState::Menu;
};

}  // namespace thunk
