#pragma once
// The pause after a used-up portion of weapon videos, as the cool-down displays show it:
// it ends the stored pause (nextRewardVideoWatchingMinutes) after the last limited video,
// on the UTC clock. All four displays read the stored pause, so they agree with the limit.
#include <string>

namespace thunk {

struct PlayerDataU2;

namespace RewardVideoPause {

// Seconds until the pause ends (negative once it has).
double SecondsLeft(const PlayerDataU2& data);
// "{0}" above 9, else "0{0}".
std::string CheckZero(int value);

// The unit words, read once per count.
struct Words {
  std::string days, hours, minutes, seconds;
  static Words Read();
};
// "HHh:MMm:SSs" under a day, "Dd:Hh:Mm:SSs" from a day on (the words after each number).
std::string Text(double secondsLeft, const Words& words);

}  // namespace RewardVideoPause
}  // namespace thunk
