#pragma once
// One pooled audio source of the sound player. Free (ready) until it plays; a looped sound
// holds it until stopped, a one-shot frees it when its clip ends. It remembers the link it
// currently serves and the fade acting on it, so a stale link or an old fade cannot touch
// a later sound that reuses the entry.
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

namespace thunk {

class SoundEntity {
 public:
  SoundEntity() = default;
  ~SoundEntity();
  SoundEntity(const SoundEntity&) = delete;
  SoundEntity& operator=(const SoundEntity&) = delete;

  // Keeps the source: maximum distance 20, minimum 15, linear roll-off.
  void SetSource(engine::AudioSource* source);
  // pos: 3D at that point, else plain 2D. Loops unless oneShoot.
  void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume, std::optional<engine::Vector3> pos,
            bool oneShoot);
  // Frees the entry, cancels its fade and stops its source (when the source still exists).
  void Stop();
  bool IsReady() const { return ready; }
  float Volume() const;
  void SetVolume(float volume);
  double Length() const;  // seconds of the current clip; 0 without one

  engine::Ref<engine::AudioSource> audioSource;
  bool ready = true;
  int currentLink = 0;  // 0 while free
  engine::TaskHandle fade;

 private:
  void OnClipEnded();
  bool oneShoot_ = false;
};

}  // namespace thunk
