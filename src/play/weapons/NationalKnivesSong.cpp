/*
 * Rolls the same chance of a song for sticks and target hits.
 */
#include "play/weapons/NationalKnivesSong.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/random/Random.h"

namespace thunk {

void NationalKnivesSong::Bind(bool on) {
  BindOne(EventManager::onKnifeThrusted, this, &NationalKnivesSong::OnKnifeThrusted, on);
  BindOne(EventManager::onKnifeTarget, this, &NationalKnivesSong::OnKnifeTarget, on);
}

void NationalKnivesSong::OnKnifeThrusted(engine::Vector3, bool) { Sing(); }
void NationalKnivesSong::OnKnifeTarget(int&) { Sing(); }

void NationalKnivesSong::Sing() {
  // The range yields 0 to 4, so 0 comes up one time in five; the roll comes before the music test.
  if (engine::Random::Main().Range(0, 5) == 0 && MusicOn()) SoundManager::Play(key);
}

}  // namespace thunk
