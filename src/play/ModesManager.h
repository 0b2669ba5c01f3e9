#pragma once
// The mode cards and their unlocking. The open state of each lockable mode lives in the
// player records (PlayerDataU11 and PlayerDataU4.fightLevelUnlocked).
#include <vector>

#include "engine/object/Component.h"
#include "play/ModeData.h"

namespace thunk {

class ModesManager : public engine::Component {
 public:
  // The cards in carousel order; card 1 is the Endless card.
  const std::vector<ModeData>& Items() const { return items; }

  // Sets the saved open flag of all six lockable modes (in memory; saved with the records).
  void UnlockAllModes();
  // Clears them.
  void LockAllModes();
  // Fills the mode list of the modes screen.
  virtual void Init() {}

  // Set in the scene.
  std::vector<ModeData> items;

 private:
  void SetAllFlags(bool value);
};

}  // namespace thunk
