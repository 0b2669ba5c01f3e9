#pragma once
// The step tutorial: hints "full1" to "full6", per-mode hints and tap hints, keyed on the
// tutorial flags of the player record. Nothing in the game calls it and nothing subscribes
// it; the game manager only keeps it. Its hints go through GuiManager::SetTutor, which shows
// nothing, so what its operations leave are the flag changes, the analytics and attribution
// events and the ad start. The flags change in place; nothing here saves.
#include <string_view>

#include "core/types/GuiState.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class GameManager;
class GuiManager;
struct PlayerData;

class TutorialModule : public engine::Component {
 public:
  void Awake() override;

  // The next step: the first rule of the table that holds shows its hint, clears its flag
  // and reports its stage (1 to 7); nothing unless nextTapTutor or the Endless view is on.
  void NextTutor(bool buyNewKnife);
  // The hint of the current mode, or none once every mode flag is cleared.
  void Tutor();
  // Closes a hint and clears the current mode's flag (or shows "lockDefault" while the new
  // modes hint is pending).
  void DisableTutor();
  // The same, as a handler of onKnifeSwiped.
  void DisableTutorOnSwipe(float& force);
  void SkipTutor() { DisableTutor(); }
  void DisableModsTapTutor();
  void DisableNextTapTutor();
  // The go-to-next-mode hint on the 3rd, 6th and 9th call in play; its flag cleared on the 10th.
  void NextModeTutor();
  // Every tutorial flag cleared, Fight unlocked and the update notice marked seen.
  void RestoreSetTutorComplete();

  std::string TypeName() const override { return "TutorialModule"; }

  engine::Ref<GameManager> gameManager;
  engine::Ref<GuiManager> guiManager;
  bool endlessViewTutor = false;
  // Counts of this run only.
  int countToNextTapTutor = 0;
  int countToGoNextModeTutor = 0;

  static constexpr int kRestoredUpdateInfoVersion = 2;

 private:
  PlayerData* Data() const;
  bool OnScreen(GuiState state) const;
  void ShowHint(std::string_view trigger, bool PlayerData::*flag, int stage);
  void SetTutor(std::string_view trigger, bool value);
};

}  // namespace thunk
