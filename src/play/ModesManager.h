#pragma once
// The mode cards and their unlocking: which modes are open, the controls under the card in
// focus (play, buy, progress, unlock), the announcements of modes that became available and
// the switch to the chosen mode. The open state of each lockable mode lives in the player
// records (PlayerDataU11 and PlayerDataU4.fightLevelUnlocked).
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "play/ModeData.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;
class ParticlesManager;

class ModesManager : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  // The cards in carousel order; card 1 is the Endless card.
  const std::vector<ModeData>& Items() const { return items; }

  void Init();
  // The closing check, then every card's open flag from the records.
  void LoadModesState();
  // Each card's animator: "DisableLock" when open, "EnableLock" when not.
  void UpdateLockState();
  void UpdateItemOptions(int index, bool foreUpdate);
  // The card of the first pending announcement, else the current mode's card.
  int GetActualModeIndex() const;
  // The first card of mode; 0 when none has it.
  int GetModeIndex(GameMode mode) const;
  int CurrentIndex() const { return currentIndex; }

  void ButtonChangeMode();
  void ButtonBuyMode();
  void ButtonUnlockMode();

  // A lockable mode became available: remembered, and told once per carousel visit.
  void UnlockArcadeMode() { Announce(GameMode::Endless); }
  void UnlockClimbMode() { Announce(GameMode::Trees); }
  void UnlockTargetMode() { Announce(GameMode::Target); }
  void UnlockRaceMode() { Announce(GameMode::Race); }
  void UnlockFightMode() { Announce(GameMode::Fight); }
  // The toast step of an announcement.
  void UnlockModeFinished();
  bool NeedUnlock(GameMode mode) const;

  // The onboarding: card 1 opened (with its animation and price when fullUnlock), and play
  // started on it.
  void FirstDateUnlockMode(bool fullUnlock);
  void FirstDateChangeToEndleesMode();

  // Every card's open flag into the records (in memory).
  void SaveModesStates();
  // Sets the saved open flag of all six lockable modes (in memory; saved with the records).
  void UnlockAllModes();
  // Clears them.
  void LockAllModes();
  // After a restored profile: opens what its progress allows.
  void UnlockOnlyPlayableModes();

  int ArcadePrice() const { return PriceOf(GameMode::Endless); }
  int ClimbPrice() const { return PriceOf(GameMode::Trees); }
  int TargetPrice() const { return PriceOf(GameMode::Target); }
  int RacePrice() const { return PriceOf(GameMode::Race); }
  int FightPrice() const { return PriceOf(GameMode::Fight); }
  // Length of PlayerData.allWeapons + 1: the first weapon is never listed.
  int WeaponsOwned() const;

  // Set in the scene.
  std::vector<ModeData> items;
  engine::Ref<engine::GameObject> playButtonGo, buyButtonGo, priceLabelGo, questLabelGo, unlockButtonGo;
  engine::RectTransform* questProgressRect = nullptr;
  engine::ParticleSystem* buyParticles = nullptr;
  engine::ParticleSystem* unlockParticles = nullptr;
  engine::Text* modeNameText = nullptr;
  engine::Text* modeDescriptionText = nullptr;
  engine::Text* buyPriceText = nullptr;
  engine::Text* lockedPriceText = nullptr;
  engine::Text* questProgressText = nullptr;
  engine::Text* questProgressDescriptionText = nullptr;
  float unlockPauseValue = 1;

 private:
  void SetAllFlags(bool value);
  int PriceOf(GameMode mode) const;
  void SetQuestStats(const ModeData& card);
  void SetModeDescription(GameMode mode);
  void UnlockSelectedMode();
  void Announce(GameMode mode);
  engine::Task UnlockContinuation();
  engine::Task FirstDateUnlockContinuation();
  int OnboardingState() const;

  GameManager* gameManager = nullptr;
  GuiManager* guiManager = nullptr;
  ParticlesManager* particlesManager = nullptr;
  int currentIndex = 0;
  float questProgressMax = 0;
  bool alreadyUnlockInformed = false;
  bool needUnlockArcade = false, needUnlockClimb = false, needUnlockTarget = false, needUnlockRace = false,
       needUnlockFight = false;
  char textBuffer_[64] = {};
  char descriptionBuffer_[512] = {};
};

}  // namespace thunk
