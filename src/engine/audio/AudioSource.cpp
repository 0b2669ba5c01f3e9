/*
 * Turns play requests into device voices for one object and tracks them by id, where id 0 marks an
 * empty slot. Play uses a single main voice and PlayOneShot fills a fixed array; both then call
 * Playing so the system follows the source each frame. From there the system calls Poll to clear
 * voices that finished and UpdateGains to follow movement, volume and mute. Playback needs a
 * current AudioSystem and an active, enabled component.
 */
#include "engine/audio/AudioSource.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

void AudioSource::Gain(AudioSystem& a, float scale, float& gain, float& pan) const {
  const Spatial s{def_.spatialBlend, def_.minDistance, def_.maxDistance};
  // Mute only zeroes the volume, so a muted voice keeps running and is heard again from wherever
  // it has got to.
  a.GainAndPan(GetTransform().Position(), s, def_.mute ? 0.f : def_.volume * scale, gain, pan);
}

void AudioSource::Play() {
  AudioSystem* a = AudioSystem::Current();
  if (!a || !IsActiveAndEnabled()) return;
  if (!def_.clip) {
    Log::Warning("AudioSource: no clip to play on " + GetGameObject().name);
    return;
  }
  // The old id is replaced before the next Poll, so restarting a clip does not raise onEnded.
  if (main_.id) a->Device().Stop(main_.id);
  float gain, pan;
  Gain(*a, 1, gain, pan);
  // The voice keeps its own reference to the clip, so SetClip during playback does not release
  // what is sounding.
  main_ = {a->Device().Play(*def_.clip, gain, pan, def_.loop), 1, def_.clip};
  if (main_.id) a->Playing(this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  AudioSystem* a = AudioSystem::Current();
  if (!a || !IsActiveAndEnabled() || !clip) return;
  for (Voice& v : shots_) {
    if (v.id && a->Device().IsPlaying(v.id)) continue;
    float gain, pan;
    Gain(*a, volumeScale, gain, pan);
    v = {a->Device().Play(*clip, gain, pan, false), volumeScale, clip};
    if (v.id) a->Playing(this);
    return;
  }
  // Dropped; said once, so a burst of sounds does not build a text each time.
  if (warnedFull_) return;
  warnedFull_ = true;
  Log::Warning("AudioSource: too many one-shots at once on " + GetGameObject().name);
}

// Clearing the ids right after stopping keeps Poll from taking a stop for a natural end.
void AudioSource::StopAll() {
  AudioSystem* a = AudioSystem::Current();
  for (Voice* v = &main_; v; v = nullptr) {
    if (a && v->id) a->Device().Stop(v->id);
    *v = {};
  }
  for (Voice& v : shots_) {
    if (a && v.id) a->Device().Stop(v.id);
    v = {};
  }
}

void AudioSource::Stop() { StopAll(); }

bool AudioSource::IsPlaying() const {
  AudioSystem* a = AudioSystem::Current();
  if (!a) return false;
  if (main_.id && a->Device().IsPlaying(main_.id)) return true;
  for (const Voice& v : shots_)
    if (v.id && a->Device().IsPlaying(v.id)) return true;
  return false;
}

void AudioSource::SetVolume(float v) {
  def_.volume = v;
  if (AudioSystem* a = AudioSystem::Current()) UpdateGains(*a);
}

void AudioSource::SetMute(bool v) {
  def_.mute = v;
  if (AudioSystem* a = AudioSystem::Current()) UpdateGains(*a);
}

bool AudioSource::Poll(AudioDevice& d) {
  bool ended = false;
  auto check = [&](Voice& v) {
    if (v.id && !d.IsPlaying(v.id)) {
      v = {};
      ended = true;
    }
  };
  check(main_);
  for (Voice& v : shots_) check(v);
  return ended;
}

bool AudioSource::HasVoice() const {
  if (main_.id) return true;
  for (const Voice& v : shots_)
    if (v.id) return true;
  return false;
}

void AudioSource::UpdateGains(AudioSystem& a) {
  auto apply = [&](const Voice& v) {
    if (!v.id) return;
    float gain, pan;
    Gain(a, v.scale, gain, pan);
    a.Device().SetGain(v.id, gain, pan);
  };
  apply(main_);
  for (const Voice& v : shots_) apply(v);
}

void AudioSource::OnEnable() {
  if (AudioSystem* a = AudioSystem::Current()) {
    a->Register(this);
    registered_ = true;
  }
  // Comes after Register, because Playing ignores a source the system does not know.
  if (def_.playOnAwake) Play();
}

void AudioSource::OnDisable() {
  StopAll();
  if (AudioSystem* a = AudioSystem::Current(); a && registered_) a->Unregister(this);
  registered_ = false;
}

void AudioSource::OnDestroy() {
  if (registered_) OnDisable();
}

}  // namespace engine
