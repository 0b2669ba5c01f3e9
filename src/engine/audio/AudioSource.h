#pragma once
// Plays clips from an object: one main clip (Play, once or looped) and any number of
// overlapping one-shots with their own volume scale. 2D, or 3D at the object's position.
// Disabling the component (or its object) stops everything it plays. onEnded fires when the
// main clip or a one-shot finishes by itself (not when stopped).
#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/events/Multicast.h"
#include "engine/object/Component.h"

namespace engine {

enum class AudioRolloffMode { Linear = 0 };

struct AudioSourceDef {
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Linear;
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(const AudioSourceDef& def) : def_(def) {}

  Multicast<> onEnded;

  void Play();
  // Overlaps whatever plays; ignored (with a warning) past kMaxOneShots at once.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  void Stop();
  // The main clip or any one-shot is playing.
  bool IsPlaying() const;

  const std::shared_ptr<AudioClip>& Clip() const { return def_.clip; }
  void SetClip(std::shared_ptr<AudioClip> c) { def_.clip = std::move(c); }
  float Volume() const { return def_.volume; }
  void SetVolume(float v);
  bool Loop() const { return def_.loop; }
  void SetLoop(bool v) { def_.loop = v; }
  bool Mute() const { return def_.mute; }
  void SetMute(bool v);
  float SpatialBlend() const { return def_.spatialBlend; }
  void SetSpatialBlend(float v) { def_.spatialBlend = v; }
  float MinDistance() const { return def_.minDistance; }
  void SetMinDistance(float v) { def_.minDistance = v; }
  float MaxDistance() const { return def_.maxDistance; }
  void SetMaxDistance(float v) { def_.maxDistance = v; }
  AudioRolloffMode RolloffMode() const { return def_.rolloffMode; }

  static constexpr int kMaxOneShots = 8;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Voice {
    int id = 0;
    float scale = 1;
    std::shared_ptr<AudioClip> clip;
  };
  // Drops voices that ended; true when one ended by itself.
  bool Poll(AudioDevice& d);
  bool HasVoice() const;
  void UpdateGains(AudioSystem& a);
  void Gain(AudioSystem& a, float scale, float& gain, float& pan) const;
  void StopAll();

  AudioSourceDef def_;
  Voice main_;
  std::array<Voice, kMaxOneShots> shots_{};
  bool registered_ = false;
  bool warnedFull_ = false;    // the too-many-one-shots warning is logged once
  bool followed_ = false;      // in the system's list of playing sources
  uint64_t registration_ = 0;  // the system's order of registration
};

}  // namespace engine
