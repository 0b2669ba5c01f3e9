#include "play/Generator.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"

namespace thunk {

void Generator::Awake() { EventManager::onSwitchMode.Add(this, &Generator::SwitchMode); }
void Generator::OnDestroy() { EventManager::onSwitchMode.Remove(this, &Generator::SwitchMode); }

void Generator::SwitchMode(GameMode newMode) {
  mode = newMode;
  GameManager* gameManager = ServiceProvider::GameManager();
  if (gameManager && gameManager->GameState() != GameState::Menu) GenerateStart();
}

void Generator::GenerateStart() {
  if (mode == GameMode::EndlessMultiPlayer) return;
  if (engine::GameObject* spawn = spawnPlatform.Get()) EventManager::FirstGeneration(&spawn->GetTransform());
}

void Generator::RespawnGenerator() { GenerateStart(); }

}  // namespace thunk
