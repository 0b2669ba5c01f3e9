#pragma once
// The first loaded variant of a sound-table key, for components whose audio source plays a
// clip of their own; null when the key has none.
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace thunk {

std::shared_ptr<engine::AudioClip> SoundClipOf(std::string_view key);

}  // namespace thunk
