#pragma once
// The shop's part of the player records: the per-index lists of states, new marks and sale
// marks, the remaining video counts and the owned lists. Saved lists may be shorter than the
// catalogue (older saves), longer (a catalogue that shrank) or of unequal lengths: each list
// is padded on its own, only the catalogue's indexes are read, and entries past the
// catalogue are written back untouched.
#include <vector>

#include "core/records/PlayerData.h"
#include "progression/ShopItems.h"

namespace thunk {

class ShopRecords {
 public:
  // Pads the saved lists and copies them into the catalogue. Returns whether the video
  // counts were rebuilt from the catalogue's prices (their progress restarts).
  static bool Load(ShopItems& items, PlayerData& data);
  // Copies the catalogue's state into the saved lists.
  static void Save(const ShopItems& items, PlayerData& data);

  // The owned count: the listed numbers plus the weapon everyone owns, within 1 and the
  // catalogue's length.
  static int OwnedCount(const PlayerData& data, int catalogueLength);
  // Records a weapon number as owned: never number 1, each number once; numbers 12 and below
  // also go to basicWeapons. Returns whether allWeapons gained it.
  static bool AddOwned(PlayerData& data, int number);
  // Takes a number out of both owned lists.
  static void RemoveOwned(PlayerData& data, int number);
  // Rebuilds both owned lists from the catalogue's states.
  static void RebuildOwned(const ShopItems& items, PlayerData& data);
  // Takes number 1 and repeated numbers out of the owned lists of an older save.
  static void CleanOwned(PlayerData& data);

  static constexpr int kBasicMaxNumber = 12;
};

}  // namespace thunk
