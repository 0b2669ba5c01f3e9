#include "services/RewardVideoPause.h"

#include <algorithm>
#include <cmath>

#include "core/LocalizationManager.h"
#include "core/records/PlayerDataU2.h"
#include "engine/time/Clock.h"

namespace thunk::RewardVideoPause {

double SecondsLeft(const PlayerDataU2& data) {
  const double passed = engine::DateTime::SecondsBetween(data.lastRewardVideoWatching.ToDateTime(), engine::Clock::Main().UtcNow());
  return data.nextRewardVideoWatchingMinutes * 60.0 - passed;
}

std::string CheckZero(int value) { return value > 9 ? std::to_string(value) : "0" + std::to_string(value); }

Words Words::Read() {
  return {LocalizationManager::GetTextByKey("u_days"), LocalizationManager::GetTextByKey("u_hours"),
          LocalizationManager::GetTextByKey("u_minutes"), LocalizationManager::GetTextByKey("u_seconds")};
}

std::string Text(double secondsLeft, const Words& w) {
  // The components of the span, each truncated toward zero as a time span's are. A pause
  // that is over (or a last video never stamped) shows zero, not a negative span.
  const long long total = static_cast<long long>(std::trunc(std::max(0.0, secondsLeft)));
  const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
  if (days == 0)
    return CheckZero(static_cast<int>(hours)) + w.hours + ":" + CheckZero(static_cast<int>(minutes)) + w.minutes + ":" +
           CheckZero(static_cast<int>(seconds)) + w.seconds;
  return std::to_string(days) + w.days + ":" + std::to_string(hours) + w.hours + ":" + std::to_string(minutes) + w.minutes +
         ":" + CheckZero(static_cast<int>(seconds)) + w.seconds;
}

}  // namespace thunk::RewardVideoPause
