/*
 * Builds the sound table from JSON and finds its entries by a hash of their key. Load fetches the
 * text and FromJson checks it entry by entry, dropping unusable ones, so one bad entry does not
 * cost the rest. Callers hash a key with the same function before asking GetClip.
 */
#include "core/SoundList.h"

#include <algorithm>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {

// 32-bit FNV-1a. Bytes are taken as unsigned so that those above 127 do not sign-extend, and the
// unsigned product wraps by definition. The cast only reinterprets the bits: an empty key gives
// 2166136261, returned as -2128831035.
int32_t SoundList::Hash(std::string_view key) {
  uint32_t h = 2166136261u;
  for (unsigned char c : key) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

// The pointer leads into the list's own storage, so sorting in Save or adding clips can leave it
// on another entry or dangling.
Clip* SoundList::GetClip(int32_t hash) {
  for (Clip& clip : clips)
    if (clip.hash == hash) return &clip;
  return nullptr;
}

void SoundList::Save() {
  for (Clip& clip : clips) clip.hash = Hash(clip.key);
  std::stable_sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.name < b.name; });
}

SoundList SoundList::FromJson(std::string_view text) {
  SoundList list;
  std::string error;
  auto json = engine::ParseJson(text, &error);
  if (!json || !json->is_object() || !json->contains("clips") || !(*json)["clips"].is_array()) {
    // The parser's message is empty when the JSON is valid but has the wrong shape, so no suffix
    // is added then.
    engine::Log::Error("[SoundManager] the sound table is malformed" + (error.empty() ? "" : ": " + error));
    return list;
  }
  list.changed = json->value("changed", false);
  for (const auto& entry : (*json)["clips"]) {
    if (!entry.is_object()) continue;
    Clip clip;
    clip.key = entry.value("key", std::string());
    clip.name = entry.value("name", clip.key);
    clip.volumeScale = entry.value("volumeScale", 1.0f);
    if (auto options = entry.find("options"); options != entry.end() && options->is_object()) {
      clip.options.random = options->value("random", true);
      clip.options.trottle = options->value("trottle", 0.0f);
      clip.options.delay = options->value("delay", 0.0f);
    }
    if (auto variants = entry.find("variants"); variants != entry.end() && variants->is_array()) {
      for (const auto& v : *variants)
        if (v.is_string()) clip.variants.push_back(v.get<std::string>());
    }
    if (clip.key.empty() || clip.variants.empty()) {
      engine::Log::Warning("[SoundManager] sound table entry without key or variants skipped: " + clip.name);
      continue;
    }
    const int32_t expected = Hash(clip.key);
    clip.hash = entry.value("hash", expected);
    if (clip.hash != expected) {
      engine::Log::Warning("[SoundManager] stale hash recomputed for " + clip.key);
      // Lookups hash the key afresh, so an entry keeping a stale hash would not be found.
      clip.hash = expected;
    }
    // Gives each variant an empty slot at the same index.
    clip.loaded.resize(clip.variants.size());
    list.clips.push_back(std::move(clip));
  }
  return list;
}

SoundList SoundList::Load() {
  auto text = engine::Resources::LoadText(kAssetPath);
  if (!text) {
    engine::Log::Error(std::string("[SoundManager] sound table not found: ") + kAssetPath);
    return {};
  }
  return FromJson(*text);
}

}  // namespace thunk
