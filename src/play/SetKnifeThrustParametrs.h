#pragma once
// The landing-data tool, on the parent of the weapon objects (one KnifeControl each). Play
// never calls it; tools/weapontuner runs it on the game's own scene.
//   SetParametrs:       widens every lose window 30 degrees at each end;
//   SaveParametrs:      writes every weapon's windows to the windows file;
//   TestNewParametrs:   checks every weapon's windows (the imported file gives the count and
//                       the names) and logs each fault, then "Tested";
//   SetNewLoseParametrs: takes the lose angles of the imported file, except for the five
//                       weapons tuned by hand.
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "play/SavedThrustParametrs.h"

namespace thunk {

class KnifeControl;

class SetKnifeThrustParametrs : public engine::Component {
 public:
  static constexpr const char* kSavedFile = "KnivesParametrs/ThrustParametrs.txt";
  static constexpr const char* kImportedAsset = "KnivesParametrs/ImportedThrustParametrs";
  static constexpr float kWidening = 30;

  void SetParametrs();
  // To the windows file below the data root, or to `path` when given; false when it could
  // not be written (logged).
  bool SaveParametrs(const std::string& path = {});
  void TestNewParametrs();
  void SetNewLoseParametrs();

  SavedThrustParametrs Collect() const;
  std::string TypeName() const override { return "SetKnifeThrustParametrs"; }

 private:
  // The imported file when its weapon count matches the children; logs and nullopt else.
  std::optional<SavedThrustParametrs> Imported() const;
  KnifeControl* Weapon(int child) const;
};

}  // namespace thunk
