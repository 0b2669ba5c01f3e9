#pragma once
// Plays the sounds of the sound table by key. Until the sound table and the audio device
// are in, it only notes what was asked for.
#include <string>
#include <string_view>

namespace thunk {

class SoundManager {
 public:
  // Once, by key; nothing while the sound setting is off.
  static void Play(std::string_view name);
  static bool Sound();
  static void SetSound(bool on);

  // The last key asked for and how many plays were asked for (since the last reset).
  static const std::string& LastPlayed();
  static int PlayCount();
};

}  // namespace thunk
