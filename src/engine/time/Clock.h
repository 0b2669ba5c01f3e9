#pragma once
// The clock the game reads "now" from. By default it follows the system clock; tests and
// the headless host switch it to a manual clock that moves only when told (with game time
// or by jumps), and set the local time zone offset. Manual time is kept in whole ticks plus
// a carried sub-tick remainder, so many small advances never drift.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/time/DateTime.h"

namespace engine {

class Clock {
 public:
  // The clock the game uses; Statics::ResetAll resets it.
  static Clock& Main();

  DateTime UtcNow() const;
  DateTime LocalNow() const;  // UtcNow() plus the local offset, kind Local

  // Stops at utcStart (converted to UTC first) and moves only by Advance and Jump.
  void SetManual(DateTime utcStart);
  // Back to the system clock, with no jump.
  void SetSystem();
  bool IsManual() const;

  // Moves a manual clock forward with game time (seconds); no-op for the system clock.
  void Advance(double seconds);
  // Moves now forward or back by an offset (seconds) in either mode, until the next
  // SetManual, SetSystem or Reset.
  void Jump(double seconds);

  // Minutes east of UTC. Default: the machine's offset for the system clock, 0 for manual.
  int LocalOffsetMinutes() const;
  void SetLocalOffsetMinutes(int minutes);
  // "+03:00", "-09:30" or "Z" to minutes east of UTC, from -12:00 to +14:00 (the zones
  // there are); nullopt for anything else.
  static std::optional<int> ParseOffset(std::string_view text);

  // Local minus the offset, Utc unchanged, Unspecified treated as Local. Result kind Utc.
  DateTime ToUniversal(DateTime t) const;
  // Utc plus the offset, Local unchanged, Unspecified treated as Utc. Result kind Local.
  DateTime ToLocal(DateTime t) const;

  // Back to the system clock with no jump and the machine's offset.
  void Reset();

 private:
  bool manual_ = false;
  int64_t manualTicks_ = 0;     // UTC
  double manualRemainder_ = 0;  // sub-tick part of the advances, in ticks
  int64_t jumpTicks_ = 0;       // added to the system clock
  std::optional<int> offsetMinutes_;
};

}  // namespace engine
