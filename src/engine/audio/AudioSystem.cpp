/*
 * Loads and caches clips, computes gain and pan relative to the listener, and keeps playing sounds
 * up to date once a frame. Sources register when enabled and enter the playing list when they
 * obtain a voice; sounds at points are held by the system itself. LateFrame advances the device,
 * polls and updates the sources, then the point sounds, and fires the ended handlers last. Sources
 * and the listener are raw pointers, so they must be taken out before they die.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
  sources_.reserve(64);
  playing_.reserve(64);
  ended_.reserve(64);
  pointVoices_.reserve(32);
}

// The world frees its objects before its systems, so sources are not touched here.
AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<AudioSystem>() : nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view assetPath) {
  if (auto it = clips_.find(assetPath); it != clips_.end()) return it->second;
  const std::string key(assetPath);
  std::shared_ptr<AudioClip> clip;
  std::optional<std::string> bytes;
  for (const char* ext : {"", ".wav", ".ogg"}) {
    // Resources also tries .json, .csv and .txt; only a sound file decodes.
    if ((bytes = Resources::LoadText(key + ext))) break;
  }
  if (!bytes) Log::Warning("Audio: no clip at " + key);
  else clip = device_->Decode(*bytes, key);
  // A failed load is cached as null as well, which is why a bad path warns once and is not read
  // again.
  clips_.emplace(key, clip);
  return clip;
}

void AudioSystem::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  for (AudioSource* s : playing_) s->UpdateGains(*this);
}

void AudioSystem::ListenerPose(Vector3& position, Vector3& right) const {
  if (listener_) {
    position = listener_->GetTransform().Position();
    right = listener_->GetTransform().Right();
  } else {
    // Without a listener, sounds are heard from the world origin.
    position = {};
    right = Vector3::Right();
  }
}

void AudioSystem::GainAndPan(Vector3 position, const Spatial& s, float volume, float& gain, float& pan) const {
  const float blend = std::clamp(s.spatialBlend, 0.f, 1.f);
  float attenuation = 1, side = 0;
  if (blend > 0) {
    Vector3 lp, right;
    ListenerPose(lp, right);
    const Vector3 d = position - lp;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // With minDistance 1 and maxDistance 5, a sound 3 away gets (5 - 3) / (5 - 1) = 0.5. When
    // maxDistance is not above minDistance there is no fade: full gain below maxDistance, silence
    // from there on.
    if (dist >= s.maxDistance) attenuation = 0;
    else if (dist > s.minDistance && s.maxDistance > s.minDistance)
      attenuation = (s.maxDistance - dist) / (s.maxDistance - s.minDistance);
    // Skips the division when the sound sits on the listener, leaving it centred.
    if (dist > 1e-6f) side = (d.x * right.x + d.y * right.y + d.z * right.z) / dist;
  }
  // The blend mixes flat and attenuated gain: attenuation 0.5 at blend 0.5 gives 1 - 0.5 + 0.25 =
  // 0.75 before volume.
  gain = std::clamp(volume * volume_ * (1 - blend + blend * attenuation), 0.f, 1.f);
  pan = side * blend;
}

void AudioSystem::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume,
                                  Spatial spatial) {
  if (!clip) return;
  // Ended sounds are cleared first so they do not count against the limit of 32.
  std::erase_if(pointVoices_, [this](const PointVoice& p) { return !device_->IsPlaying(p.voice); });
  if (pointVoices_.size() >= 32) {
    Log::Warning("Audio: too many sounds at points; " + clip->Name() + " skipped");
    return;
  }
  float gain, pan;
  GainAndPan(position, spatial, volume, gain, pan);
  const int voice = device_->Play(*clip, gain, pan, false);
  if (voice) pointVoices_.push_back({voice, clip, position, volume, spatial});
}

void AudioSystem::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) return;
  sources_.push_back(s);
  s->registration_ = ++registrations_;
}

void AudioSystem::Unregister(AudioSource* s) {
  std::erase(sources_, s);
  if (s->followed_) std::erase(playing_, s);
  s->followed_ = false;
}

void AudioSystem::Playing(AudioSource* s) {
  if (s->followed_ || std::find(sources_.begin(), sources_.end(), s) == sources_.end()) return;
  s->followed_ = true;
  // Inserting by registration number keeps the order independent of which source started first.
  const auto at = std::upper_bound(playing_.begin(), playing_.end(), s->registration_,
                                   [](uint64_t r, const AudioSource* p) { return r < p->registration_; });
  playing_.insert(at, s);
}

void AudioSystem::LateFrame() {
  device_->Advance(Time::UnscaledDeltaTime());
  ended_.clear();
  for (AudioSource* s : playing_) {
    if (s->Poll(*device_)) ended_.push_back(s);
    s->UpdateGains(*this);
  }
  // The predicate also writes followed_, so a source that leaves the list can be added again by
  // Playing.
  std::erase_if(playing_, [](AudioSource* s) { return !(s->followed_ = s->HasVoice()); });
  for (PointVoice& p : pointVoices_) {
    float gain, pan;
    GainAndPan(p.position, p.spatial, p.volume, gain, pan);
    device_->SetGain(p.voice, gain, pan);
  }
  std::erase_if(pointVoices_, [this](const PointVoice& p) { return !device_->IsPlaying(p.voice); });
  // Handlers may play again or disable sources; each ended source is told once.
  for (AudioSource* s : ended_)
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->onEnded.Fire();
}

}  // namespace engine
