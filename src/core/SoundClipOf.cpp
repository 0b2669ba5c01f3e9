/*
 * Asks for the key's clips to be preloaded, then looks the entry up by hash and returns its first
 * clip.
 */
#include "core/SoundClipOf.h"

#include "core/SoundList.h"
#include "core/SoundManager.h"

namespace thunk {

std::shared_ptr<engine::AudioClip> SoundClipOf(std::string_view key) {
  SoundManager::Preload(key);
  if (Clip* clip = SoundManager::List().GetClip(SoundList::Hash(key)); clip && !clip->loaded.empty())
    return clip->loaded[0];
  return nullptr;
}

}  // namespace thunk
