/*
 * Keeps two floats for each of seven modes and lists them by name for the stored text. It only
 * holds the numbers: nothing here clamps a value or ties the two halves of a pair together.
 */
#pragma once
// Player record under the key "playerComplexity": the adaptive-difficulty pairs, one stick value
// and one miss value per mode.

namespace thunk {

struct PlayerComplexity {
  // Each pair starts at 0 and 100. A loader that begins with a default record, as RecordSlot does,
  // keeps those numbers for absent members, so a text without the boom pair gives 0 and 100.
  float comboComplexitySticks = 0;
  float comboComplexityNotSticks = 100;
  float arcadeComplexitySticks = 0;
  float arcadeComplexityNotSticks = 100;
  float climbComplexitySticks = 0;
  float climbComplexityNotSticks = 100;
  float targetComplexitySticks = 0;
  float targetComplexityNotSticks = 100;
  float raceComplexitySticks = 0;
  float raceComplexityNotSticks = 100;
  float fightComplexitySticks = 0;
  float fightComplexityNotSticks = 100;
  float boomComplexitySticks = 0;
  float boomComplexityNotSticks = 100;

  bool operator==(const PlayerComplexity&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    // Each member is passed by reference, so the same call lets a visitor read it or, on a
    // non-const record, fill it.
    field("comboComplexitySticks", s.comboComplexitySticks);
    field("comboComplexityNotSticks", s.comboComplexityNotSticks);
    field("arcadeComplexitySticks", s.arcadeComplexitySticks);
    field("arcadeComplexityNotSticks", s.arcadeComplexityNotSticks);
    field("climbComplexitySticks", s.climbComplexitySticks);
    field("climbComplexityNotSticks", s.climbComplexityNotSticks);
    field("targetComplexitySticks", s.targetComplexitySticks);
    field("targetComplexityNotSticks", s.targetComplexityNotSticks);
    field("raceComplexitySticks", s.raceComplexitySticks);
    field("raceComplexityNotSticks", s.raceComplexityNotSticks);
    field("fightComplexitySticks", s.fightComplexitySticks);
    field("fightComplexityNotSticks", s.fightComplexityNotSticks);
    field("boomComplexitySticks", s.boomComplexitySticks);
    field("boomComplexityNotSticks", s.boomComplexityNotSticks);
  }
};

}  // namespace thunk
