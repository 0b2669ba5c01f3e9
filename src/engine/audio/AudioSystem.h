#pragma once
// Plays the world's sounds through an audio device (SDL2_mixer in a window, the null device
// headless). Once a frame it advances the device, follows the listener and every playing
// sound (sources that play nothing are not looked at; 3D sounds roll off (linear roll-off between a minimum and a maximum distance, panned by the
// listener's right), and raises the ended signal of sounds that finished by themselves.
// Clips load from the data folder by asset path and are cached for the run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/System.h"

namespace engine {

class AudioListener;
class AudioSource;

struct Spatial {
  float spatialBlend = 0;  // 0: plain 2D, 1: fully 3D
  float minDistance = 1;
  float maxDistance = 500;
};

class AudioSystem : public System {
 public:
  // Takes the device; nullptr means the null device.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioSystem() override;
  static AudioSystem* Current();  // of the current world

  AudioDevice& Device() { return *device_; }
  // The device when it is the null one (tests read its records), else nullptr.
  NullAudioDevice* Null() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

  // "Sounds/tap" finds Sounds/tap, Sounds/tap.wav or Sounds/tap.ogg below the data root;
  // nullptr with a warning (once per path) when missing or unreadable.
  std::shared_ptr<AudioClip> LoadClip(std::string_view assetPath);
  // A temporary 3D sound at a point, gone when it ends.
  void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1,
                       Spatial spatial = {.spatialBlend = 1});

  // Gain (0..1) and pan of a sound at a position for the current listener.
  void GainAndPan(Vector3 position, const Spatial& spatial, float volume, float& gain, float& pan) const;
  float Volume() const { return volume_; }
  void SetVolume(float v);

  void LateFrame() override;

  // Used by AudioSource and AudioListener.
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  // Sources followed each frame: the registered ones with a voice.
  int PlayingSourceCount() const { return static_cast<int>(playing_.size()); }
  // A registered source got a voice: it is followed each frame until it plays nothing.
  void Playing(AudioSource* s);
  void SetListener(AudioListener* l) { listener_ = l; }
  AudioListener* Listener() const { return listener_; }

 private:
  struct PointVoice {
    int voice;
    std::shared_ptr<AudioClip> clip;
    Vector3 position;
    float volume;
    Spatial spatial;
  };
  void ListenerPose(Vector3& position, Vector3& right) const;

  std::unique_ptr<AudioDevice> device_;
  // Looked up by the asset path as given, so a cached clip costs no key string.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, std::shared_ptr<AudioClip>, PathHash, std::equal_to<>> clips_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> playing_;  // the registered sources with a voice, in registration order
  uint64_t registrations_ = 0;
  std::vector<AudioSource*> ended_;
  std::vector<PointVoice> pointVoices_;
  AudioListener* listener_ = nullptr;
  float volume_ = 1;
};

}  // namespace engine
