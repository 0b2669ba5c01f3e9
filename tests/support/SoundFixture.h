#pragma once
// What the null audio device was asked to play, read back as sound-table keys
// ("SoundData/Clips/lightHit_2" is a play of "lightHit").
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace test {

inline std::string KeyOfClip(std::string_view clip) {
  std::string_view name = clip.substr(clip.find_last_of('/') + 1);
  return std::string(name.substr(0, name.find_last_of('_')));
}

// Keys of the plays recorded since the last call, in order.
inline std::vector<std::string> TakePlayedKeys(engine::NullAudioDevice& device) {
  std::vector<std::string> keys;
  for (const auto& r : device.Records())
    if (r.kind == engine::AudioRecord::Kind::Play) keys.push_back(KeyOfClip(r.clip));
  device.ClearRecords();
  return keys;
}

}  // namespace test
