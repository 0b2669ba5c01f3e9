/*
 * Stores nineteen integers that start at 0 and lists them by name for the stored text. The record
 * does no arithmetic: the overall counts are separate members, not sums of the mode counters, so
 * adding 1 to comboThrows leaves allThrows as it was.
 */
#pragma once
// Player record under the key "save10": throw and stick counters, play time and Target chests.

namespace thunk {

struct PlayerDataU9 {
  int allThrows = 0;
  int allSuccesfullSticks = 0;
  int comboThrows = 0;
  int comboSuccesfullSticks = 0;
  int arcadeThrows = 0;
  int arcadeSuccesfullSticks = 0;
  int climbThrows = 0;
  int climbSuccesfullSticks = 0;
  // PlayerData also has a targetThrows; the two belong to separate records, and neither record
  // copies one to the other.
  int targetThrows = 0;
  int targetSuccesfullSticks = 0;
  int raceThrows = 0;
  int raceSuccesfullSticks = 0;
  int fightThrows = 0;
  int fightSuccesfullSticks = 0;
  int boomThrows = 0;
  int boomSuccesfullSticks = 0;
  int allGameTime = 0;
  int targetBoxReceived = 0;
  int lastSessionTime = 0;

  bool operator==(const PlayerDataU9&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    // The names are the keys of the stored text, so their spelling has to stay as it is for counts
    // already saved to be found again.
    field("allThrows", s.allThrows);
    field("allSuccesfullSticks", s.allSuccesfullSticks);
    field("comboThrows", s.comboThrows);
    field("comboSuccesfullSticks", s.comboSuccesfullSticks);
    field("arcadeThrows", s.arcadeThrows);
    field("arcadeSuccesfullSticks", s.arcadeSuccesfullSticks);
    field("climbThrows", s.climbThrows);
    field("climbSuccesfullSticks", s.climbSuccesfullSticks);
    field("targetThrows", s.targetThrows);
    field("targetSuccesfullSticks", s.targetSuccesfullSticks);
    field("raceThrows", s.raceThrows);
    field("raceSuccesfullSticks", s.raceSuccesfullSticks);
    field("fightThrows", s.fightThrows);
    field("fightSuccesfullSticks", s.fightSuccesfullSticks);
    field("boomThrows", s.boomThrows);
    field("boomSuccesfullSticks", s.boomSuccesfullSticks);
    field("allGameTime", s.allGameTime);
    field("targetBoxReceived", s.targetBoxReceived);
    field("lastSessionTime", s.lastSessionTime);
  }
};

}  // namespace thunk
