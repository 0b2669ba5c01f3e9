#pragma once
// The first-session onboarding. Its state gates the rest of the game and is kept in
// PlayerDataU11.firstDateState: LoadState takes it from the records, SaveState puts it back.
// Until it has been loaded or reset the state is None and SaveState writes nothing, so a
// module that never saw the records cannot save a new player's 0 over a real profile.
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "screens/FirstDateState.h"

namespace thunk {

// The onboarding's road: Full walks every part, Short jumps from the free combo game to Skip.
enum class FirstDateType { Full = 0, Short = 1 };

// Remote numbers of swipes in Skip after which the short road forces its parts; 0 turns the
// forcing off.
struct FirstDateForceTutorPartData {
  int shortForceModesPartSwipeCountValue = 0;
  int shortForceCollectionPartSwipeCountValue = 0;
};

class FirstDateModule : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  FirstDateState State() const { return state_; }
  // True once the state came from the records or a reset.
  bool IsStateKnown() const { return stateKnown_; }

  // State from PlayerDataU11.firstDateState; a number outside the states is logged and taken
  // as Finished, so a damaged number never turns a returning player into a new one.
  void LoadState();
  // PlayerDataU11.firstDateState from State, once the state is known.
  void SaveState();
  // State back to Start without writing any record.
  void ResetData();

  // Starts the onboarding, once per run (FirstDateModuleSteps.cpp).
  void InitFirstDate();
  // Marks the onboarding finished and saves all records.
  void SetFinished();

  // Hooks of play: a swipe, a stick, a lost throw, the golden rush reached and ended; each
  // moves the state as the state asks (FirstDateModuleHooks.cpp).
  virtual void KnifeSwiped();
  virtual void KnifeThrusted();
  virtual void KnifeFailed();
  virtual void ComboGoldRushSuccess();
  virtual void ComboGoldRushCongrats();
  // A weapon was bought in the shop: in ArcadeEnd and Skip it sets the prize condition.
  void KnifeBought();
  // The weapon list's guided scroll ended: on to ShopScrollFinished, from any state.
  void ShopScrollFinished();
  // A weapon card was selected: in ShopScrollFinished, on to ShopToggleChange.
  void ShopToggleChange();
  // The modes step: the guided scroll ended (state 21), card 1 was opened (state 23).
  void ModesScrollFinished() { MoveTo(FirstDateState::ModesScrollFinished); }
  void ModeUnlocked() { MoveTo(FirstDateState::ModesWaitPlay); }
  // A won Boom level moved on: in Skip a forced part may start; WaitDailyQuests goes on.
  void BoomNextRoundCondition();
  // A Boom level built after a lost round: in ArcadeEnd or Skip with the prize condition the
  // prize step; else in Skip a forced part may start.
  void BoomLoseRoundCondition();
  // Sets the state without entering it; for tests.
  void SetState(FirstDateState state) {
    state_ = state;
    stateKnown_ = true;
  }

  // The parts done, from the records: any owned weapon past the first, and Boom unlocked.
  // Flags are only ever set.
  void UpdateTutorPartsCompletion();
  // Takes the forced-part numbers from the remote value; bad text is logged and the old
  // numbers stay.
  void UpdateForceTutorPartData();
  // Enters the current state. What a state shows comes with the onboarding screens.
  void UpdateDateState() {}

  // The onboarding's own handlers of the weapons and modes buttons while it is skipped
  // (state Skip) and that part is not done; until those steps are in they do nothing.
  virtual void ButtonCollections() {}
  virtual void ButtonModes() {}
  bool CollectionsComplete = false;
  bool ModesComplete = false;
  bool PrizeCondition() const { return prizeCondition; }
  int ComboGoldenRushStartValue() const { return comboGoldenRushStartValue; }
  const FirstDateForceTutorPartData& ForceTutorPartData() const { return forceTutorPartData; }

  // --- set in the scene ---------------------------------------------------------------
  FirstDateType type = FirstDateType::Full;
  int comboFreeGameThrustValue = 5;
  int comboShortFreeGameThrustValue = 3;
  int comboFreeGameFailValue = 3;
  int comboGoldenRushStartValue = 5;
  int arcadePlatformValue = 20;
  int dailyQuestsThrustConditionValue = 10;
  float waitGoldRushCongratsValue = 1.5f;

  // --- the run ------------------------------------------------------------------------
  bool prizeCondition = false;
  bool needForceModeState = false;
  bool needForceCollectionState = false;
  int comboFreeGameThrustCount = 0;
  int comboFreeGameFailCount = 0;
  int comboFreeGameThrowCount = 0;
  int comboGoldenRushGameThrowCount = 0;
  int dailyQuestsThrustConditionCount = 0;
  int shortPrizeFailCounl = 0;
  int shortForcePartSwipeCount = 0;

 private:
  void MoveTo(FirstDateState state);
  bool InMeditation() const;
  void HandleComboFreeGame(bool success);
  void HandleShortForceTutorPart();
  void ForceShortTutorPart();
  void CheckPrizeRule();
  engine::Task GoldRushCongrats();

  FirstDateForceTutorPartData forceTutorPartData;
  bool firstDateInited_ = false;

 protected:
  FirstDateState state_ = FirstDateState::None;
  bool stateKnown_ = false;
};

}  // namespace thunk
