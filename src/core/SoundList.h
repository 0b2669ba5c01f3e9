#pragma once
// The sound table "SoundData/SoundListData": clips by text key, each with its volume, its
// variant options and its variants (asset paths of the sound files). Entries are found by
// a 32-bit hash of the key; equal hashes resolve to the first entry in table order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace thunk {

struct SoundOptions {
  bool random = true;  // else the variants in order
  float trottle = 0;   // random: seconds between two plays; a request sooner is dropped
  float delay = 0;     // order: after a longer pause the order starts again at the first
  double lastPlay = -1e9;  // frame-clock time of the last play (run time only)
  int lastIndex = 0;       // order: the next variant (run time only)
};

struct Clip {
  std::string name;
  std::string key;
  int32_t hash = 0;
  float volumeScale = 1;
  SoundOptions options;
  std::vector<std::string> variants;
  // Loaded on first use, one slot per variant.
  std::vector<std::shared_ptr<engine::AudioClip>> loaded;
};

class SoundList {
 public:
  static constexpr const char* kAssetPath = "SoundData/SoundListData";

  // The asset; an empty list (and an error logged) when it is missing or malformed. Stored
  // hashes that do not match their key are recomputed, with a warning.
  static SoundList Load();
  static SoundList FromJson(std::string_view text);

  // The stable 32-bit hash of a key (FNV-1a).
  static int32_t Hash(std::string_view key);
  // The first clip whose hash equals; nullptr when none.
  Clip* GetClip(int32_t hash);
  // Authoring: recomputes every hash, then sorts the clips by name (ordinal).
  void Save();

  bool changed = false;
  std::vector<Clip> clips;
};

}  // namespace thunk
