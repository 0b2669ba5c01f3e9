/*
 * Plays clips through an audio source it does not own and tracks whether the entry is free. Play
 * claims the entry by clearing ready; Stop, called directly or through the end event of a
 * one-shot, gives it back.
 */
#include "core/SoundEntity.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace thunk {

SoundEntity::~SoundEntity() {
  // Unsubscribes so that a source outliving this entry cannot call into a destroyed object.
  if (engine::AudioSource* source = audioSource.Get()) source->onEnded.Remove(this, &SoundEntity::OnClipEnded);
}

void SoundEntity::SetSource(engine::AudioSource* source) {
  audioSource = source;
  if (!source) return;
  source->SetMaxDistance(20);
  source->SetMinDistance(15);
  source->onEnded.Add(this, &SoundEntity::OnClipEnded);
}

void SoundEntity::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                       std::optional<engine::Vector3> pos, bool oneShoot) {
  // A fade left from the previous sound would go on changing the volume set below.
  fade.Stop();
  ready = false;
  oneShoot_ = oneShoot;
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  if (pos) source->GetTransform().SetPosition(*pos);
  source->SetSpatialBlend(pos ? 1.f : 0.f);
  source->SetLoop(!oneShoot);
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
}

void SoundEntity::Stop() {
  fade.Stop();
  ready = true;
  currentLink = 0;
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

float SoundEntity::Volume() const {
  const engine::AudioSource* source = audioSource.Get();
  return source ? source->Volume() : 0.f;
}

void SoundEntity::SetVolume(float volume) {
  if (engine::AudioSource* source = audioSource.Get()) source->SetVolume(volume);
}

double SoundEntity::Length() const {
  const engine::AudioSource* source = audioSource.Get();
  return source && source->Clip() ? source->Clip()->Length() : 0.0;
}

// A one-shot's entry goes back to the pool once its clip has played out.
void SoundEntity::OnClipEnded() {
  // Looped sounds are left alone, and so is an entry that has already been freed.
  if (oneShoot_ && !ready) Stop();
}

}  // namespace thunk
