/*
 * Keeps one current mode and routes each play event to its generator. Building, sticking,
 * restarting and respawning look the generator up through the mode table, so they follow the mode
 * set by SwitchMode. The thrust ranges, the thrusted platform and the saved data go to named
 * generators from ServiceProvider whatever the mode is. A generator that isn't there is skipped,
 * or reads as 0. GenerateStart is the full rebuild, which both SwitchMode and RespawnGenerator can
 * end in.
 */
#include "play/Generator.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "play/ModeTable.h"
#include "play/ParticlesManager.h"
#include "play/SoundController.h"
#include "screens/GuiManager.h"

namespace thunk {

namespace {
// Null both for a mode whose row has no generation function and for one whose function returns
// null, so callers test the result.
ModeGeneration* GenerationOf(GameMode mode) {
  const auto of = ModeRowOf(mode).generation;
  return of ? of() : nullptr;
}
}  // namespace

void Generator::Awake() {
  EventManager::onSwitchMode.Add(this, &Generator::SwitchMode);
  EventManager::onKnifeThrusted.Add(this, &Generator::Continue);
  EventManager::onRestart.Add(this, &Generator::Restart);
  EventManager::onNewThrust.Add(this, &Generator::SetThrustedPlatfom);
}

// Mirrors Awake pair by pair; an event added there needs its removal here, or it would keep a
// handler on a destroyed component.
void Generator::OnDestroy() {
  EventManager::onSwitchMode.Remove(this, &Generator::SwitchMode);
  EventManager::onKnifeThrusted.Remove(this, &Generator::Continue);
  EventManager::onRestart.Remove(this, &Generator::Restart);
  EventManager::onNewThrust.Remove(this, &Generator::SetThrustedPlatfom);
}

// Sets the mode directly rather than through SwitchMode, so no particles show and no level is
// built at this point.
void Generator::Start() {
  mode = GameMode::Meditation;
  PrepareGenerator();
}

// Covers the whole table, not just the current mode, but only rows marked preparesPools.
void Generator::PrepareGenerator() {
  for (const ModeRow& row : ModeRows())
    if (row.generation && row.preparesPools)
      if (ModeGeneration* generation = row.generation()) generation->PrepareGenerator();
}

// Resets every mode because SwitchMode has already overwritten the old one, so the level being
// left can no longer be singled out.
void Generator::ResetGenerator() {
  for (const ModeRow& row : ModeRows())
    if (row.generation)
      if (ModeGeneration* generation = row.generation()) generation->ResetGenerator();
}

void Generator::SetAmbientColor() {
  GuiManager* gui = ServiceProvider::GuiManager();
  if (gui && gui->GetCurrentGuiState() == GuiState::Weapons) return;
  if (ModeGeneration* generation = GenerationOf(mode)) generation->SetAmbientColor();
}

// The reset must come first: it also covers the current mode and would undo a level built before
// it. The sound switches even when the mode has no generator.
void Generator::GenerateStart() {
  ResetGenerator();
  SetAmbientColor();
  if (ModeGeneration* generation = GenerationOf(mode)) generation->GenerateStart();
  if (SoundController* sound = ServiceProvider::SoundController()) sound->SwitchSoundMode(mode);
}

// The mode is stored first because GenerateStart reads it. Without a game manager no level is
// built.
void Generator::SwitchMode(GameMode newMode) {
  mode = newMode;
  if (ParticlesManager* particles = ServiceProvider::ParticlesManager()) particles->EmitModeParticles(newMode, false);
  GameManager* gameManager = ServiceProvider::GameManager();
  if (gameManager && gameManager->GameState() != GameState::Menu) GenerateStart();
}

void Generator::RespawnGenerator() {
  if (ModeGeneration* generation = GenerationOf(mode))
    generation->RespawnAtLastPlatform();
  else
    GenerateStart();
}

void Generator::Continue(engine::Vector3 pos, bool) {
  if (ModeGeneration* generation = GenerationOf(mode)) generation->ContinueAfterStick(pos);
}

// A missing game manager does not stop the restart here, while in SwitchMode it prevents the
// build.
void Generator::Restart() {
  GameManager* gameManager = ServiceProvider::GameManager();
  if (gameManager && gameManager->GameState() == GameState::Menu) return;
  if (ModeGeneration* generation = GenerationOf(mode)) generation->RestartAfterLoss();
}

void Generator::SetThrustedPlatfom(engine::Collider* col, bool flag) {
  if (RaceGeneration* race = ServiceProvider::RaceGeneration()) race->SetRaceThrustedPlatfom(col, flag);
  if (FightGeneration* fight = ServiceProvider::FightGeneration()) fight->SetFightThrustedPlatfom(col, flag);
  if (EndlessGeneration* endless = ServiceProvider::EndlessGeneration()) endless->SetEndlessThrustedPlatfom(col, flag);
}

int Generator::GetEndlessThrustRange() const {
  EndlessGeneration* endless = ServiceProvider::EndlessGeneration();
  return endless ? endless->EndlessThrustRange() : 0;
}
int Generator::GetRaceThrustRange() const {
  RaceGeneration* race = ServiceProvider::RaceGeneration();
  return race ? race->RaceThrustRange() : 0;
}
int Generator::GetFightThrustRange() const {
  FightGeneration* fight = ServiceProvider::FightGeneration();
  return fight ? fight->FightThrustRange() : 0;
}

// Race keeps its data in the U2 record and Endless in the first one; Fight takes no part in
// loading, saving or ResetData.
void Generator::LoadGeneratorParams(PlayerData& playerData, PlayerDataU2& playerDataU2) {
  if (RaceGeneration* race = ServiceProvider::RaceGeneration()) race->LoadRaceParams(playerDataU2);
  if (EndlessGeneration* endless = ServiceProvider::EndlessGeneration()) endless->LoadEndlessParams(playerData);
}

void Generator::SaveGeneratorParams(PlayerData& playerData, PlayerDataU2& playerDataU2) {
  if (RaceGeneration* race = ServiceProvider::RaceGeneration()) race->SaveRaceParams(playerDataU2);
  if (EndlessGeneration* endless = ServiceProvider::EndlessGeneration()) endless->SaveEndlessParams(playerData);
}

void Generator::ResetData() {
  if (RaceGeneration* race = ServiceProvider::RaceGeneration()) race->ResetData();
  if (EndlessGeneration* endless = ServiceProvider::EndlessGeneration()) endless->ResetData();
}

}  // namespace thunk
