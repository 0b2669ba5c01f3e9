#pragma once
// The first-session onboarding. Its state gates the rest of the game and is kept in
// PlayerDataU11.firstDateState: LoadState takes it from the records, SaveState puts it back.
// Until it has been loaded or reset the state is None and SaveState writes nothing, so a
// module that never saw the records cannot save a new player's 0 over a real profile.
#include "engine/object/Component.h"
#include "screens/FirstDateState.h"

namespace thunk {

class FirstDateModule : public engine::Component {
 public:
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

  // Hooks of play: a swipe, a stick, a lost throw, the golden rush reached and ended. The
  // onboarding's steps react to them; until those are in they do nothing.
  virtual void KnifeSwiped() {}
  virtual void KnifeThrusted() {}
  virtual void KnifeFailed() {}
  virtual void ComboGoldRushSuccess() {}
  virtual void ComboGoldRushCongrats() {}
  // The onboarding's own handlers of the weapons and modes buttons while it is skipped
  // (state Skip) and that part is not done; until those steps are in they do nothing.
  virtual void ButtonCollections() {}
  virtual void ButtonModes() {}
  bool CollectionsComplete = false;
  bool ModesComplete = false;

 protected:
  FirstDateState state_ = FirstDateState::None;
  bool stateKnown_ = false;

 private:
  bool firstDateInited_ = false;
};

}  // namespace thunk
