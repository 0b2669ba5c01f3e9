#pragma once
// Player record under the key "save12": mode unlock flags, onboarding state and cloud save time.
#include <cstdint>

namespace thunk {

struct PlayerDataU11 {
  bool arcadeLevelUnlocked = false;
  bool climbLevelUnlocked = false;
  bool targetLevelUnlocked = false;
  bool raceLevelUnlocked = false;
  bool boomLevelUnlocked = false;
  // A FirstDateState number.
  int firstDateState = 0;
  // UTC file time of the profile as the cloud-save server knows it.
  int64_t cloudSaveTime = 0;

  bool operator==(const PlayerDataU11&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("arcadeLevelUnlocked", s.arcadeLevelUnlocked);
    field("climbLevelUnlocked", s.climbLevelUnlocked);
    field("targetLevelUnlocked", s.targetLevelUnlocked);
    field("raceLevelUnlocked", s.raceLevelUnlocked);
    field("boomLevelUnlocked", s.boomLevelUnlocked);
    field("firstDateState", s.firstDateState);
    field("cloudSaveTime", s.cloudSaveTime);
  }
};

}  // namespace thunk
