/*
 * Supplies the current time from one of two sources, the system clock plus a jump offset or a
 * stored manual tick count, and converts between UTC and local time by an offset in minutes.
 * UtcNow picks the source by the manual flag, and LocalNow builds on it. SetManual and SetSystem
 * switch the source and drop earlier jumps, while a set offset survives both until Reset.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/base/Statics.h"

namespace engine {
namespace {

// 719,162 days lie between 0001-01-01 and 1970-01-01, at 864,000,000,000 ticks each.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

int64_t SystemUtcTicks() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return UnixEpochTicks + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
}

// The offset in force at this moment, daylight saving included; tm_gmtoff is in seconds east of
// UTC.
int MachineOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t SecondsToTicks(double seconds) {
  return std::llround(seconds * static_cast<double>(DateTime::TicksPerSecond));
}

}  // namespace

Clock& Clock::Main() {
  static Clock clock;
  // The static's initialiser runs once, so the reset hook is registered a single time however
  // often Main is called.
  [[maybe_unused]] static const bool registered = (Statics::Register([] { clock.Reset(); }), true);
  return clock;
}

DateTime Clock::UtcNow() const {
  return {manual_ ? manualTicks_ : SystemUtcTicks() + jumpTicks_, DateTimeKind::Utc};
}

DateTime Clock::LocalNow() const { return ToLocal(UtcNow()); }

void Clock::SetManual(DateTime utcStart) {
  // Set before the conversion below, so that a local start time uses the manual default offset of
  // 0, not the machine's, when no offset was set.
  manual_ = true;
  manualTicks_ = ToUniversal(utcStart).ticks;
  manualRemainder_ = 0;
  jumpTicks_ = 0;
}

void Clock::SetSystem() {
  manual_ = false;
  jumpTicks_ = 0;
}

bool Clock::IsManual() const { return manual_; }

void Clock::Advance(double seconds) {
  if (!manual_) return;
  // Three advances of 1/60 s are 166,666.67 ticks each; carrying the remainder adds 166,667,
  // 166,666 and 166,667, exactly 500,000 in all.
  const double exact = seconds * static_cast<double>(DateTime::TicksPerSecond) + manualRemainder_;
  const double whole = std::round(exact);
  manualTicks_ += static_cast<int64_t>(whole);
  manualRemainder_ = exact - whole;
}

void Clock::Jump(double seconds) { (manual_ ? manualTicks_ : jumpTicks_) += SecondsToTicks(seconds); }

int Clock::LocalOffsetMinutes() const {
  if (offsetMinutes_) return *offsetMinutes_;
  return manual_ ? 0 : MachineOffsetMinutes();
}

void Clock::SetLocalOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }

std::optional<int> Clock::ParseOffset(std::string_view text) {
  if (text == "Z") return 0;
  auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  // The length is tested first, which keeps the indexed reads after it in range.
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' || !digit(1) || !digit(2) ||
      !digit(4) || !digit(5))
    return std::nullopt;
  const int hours = (text[1] - '0') * 10 + (text[2] - '0');
  const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
  if (minutes > 59) return std::nullopt;
  // "-09:30" gives -(9 * 60 + 30) = -570.
  const int total = (text[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
  if (total < -12 * 60 || total > 14 * 60) return std::nullopt;
  return total;
}

DateTime Clock::ToUniversal(DateTime t) const {
  if (t.kind == DateTimeKind::Utc) return t;
  return {t.ticks - int64_t{LocalOffsetMinutes()} * 60 * DateTime::TicksPerSecond, DateTimeKind::Utc};
}

DateTime Clock::ToLocal(DateTime t) const {
  if (t.kind == DateTimeKind::Local) return t;
  return {t.ticks + int64_t{LocalOffsetMinutes()} * 60 * DateTime::TicksPerSecond, DateTimeKind::Local};
}

void Clock::Reset() { *this = Clock(); }

}  // namespace engine
