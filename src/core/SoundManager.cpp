/*
 * Plays sounds by table key, either once and forgotten or through a fixed pool whose plays can be
 * stopped by link number. Each play request goes through PrepareAudioClip, which hashes the key,
 * applies the entry's variant and timing options and loads the clip; the result then goes to the
 * reserved source, to a 3D point or to a free pool entry. The pool, the table, the sound setting
 * and the counters live in one State that Reset replaces whole. Init has to run in a live world
 * before pooled plays can find a source.
 */
#include "core/SoundManager.h"

#include <string>

#include "core/SoundManagerHelper.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Statics.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

namespace thunk {
namespace {

struct State {
  std::vector<std::unique_ptr<SoundEntity>> sourceList;
  int link = 0;
  SoundList list;
  engine::Ref<engine::AudioSource> reservedSource;
  engine::Ref<SoundManagerHelper> helper;
  bool sound = false;
  std::string lastPlayed;
  int playCount = 0;
  bool listLoaded = false;
  std::vector<std::string> preloads;  // asked for before the table was loaded
};

// Built on first use, so early callers do not depend on the order of static initialisation.
State& S() {
  static State s;
  return s;
}

void Reset() {
  // Fades point at the entries: stop them before the entries go.
  if (SoundManagerHelper* helper = S().helper.Get()) helper->StopAllTasks();
  // Drops the pool, the table and the queued preloads, and puts sound back to false, so Play stays
  // silent until SetSound turns it on.
  S() = State{};
}

const bool registered = (engine::Statics::Register(&Reset), true);

struct Choice {
  std::shared_ptr<engine::AudioClip> clip;
  float volume = 1;
};

// The first play of an entry loads every variant, so a variant picked later never reads a
// file in the middle of play.
std::shared_ptr<engine::AudioClip> LoadVariant(Clip& entry, size_t index) {
  // An empty slot means not loaded yet; without an audio system it stays empty, null is returned
  // and the next play tries again.
  if (!entry.loaded[index]) {
    if (engine::AudioSystem* audio = engine::AudioSystem::Current()) {
      entry.loaded[index] = audio->LoadClip(entry.variants[index]);
      for (size_t i = 0; i < entry.variants.size(); ++i)
        if (i != index && !entry.loaded[i]) entry.loaded[i] = audio->LoadClip(entry.variants[i]);
    }
  }
  return entry.loaded[index];
}

void LoadEntry(std::string_view name) {
  if (Clip* entry = S().list.GetClip(SoundList::Hash(name)); entry && !entry->variants.empty()) LoadVariant(*entry, 0);
}

// Picks the variant by the entry's options. False when nothing is to play.
bool PrepareAudioClip(std::string_view name, Choice& out) {
  if (name.empty()) return false;
  Clip* entry = S().list.GetClip(SoundList::Hash(name));
  if (!entry) {
    engine::Log::Warning("AudioClip is null");
    return false;
  }
  out.volume = entry->volumeScale;
  SoundOptions& o = entry->options;
  const double now = engine::Time::Now();
  size_t index = 0;
  if (o.random) {
    // A dropped request leaves lastPlay alone, so the wait counts from the last accepted play.
    // With trottle 0.5 and a play at 10.0, a request at 10.3 is dropped and one at 10.5 goes
    // through.
    if (now - o.lastPlay < o.trottle) return false;
    index = static_cast<size_t>(engine::Random::Main().Range(0, static_cast<int>(entry->variants.size())));
  } else {
    // With delay 2 and three variants, plays one second apart pick 0, 1, 2 and then 0 again, since
    // lastIndex has reached 3; a pause of over two seconds also goes back to 0.
    if (o.lastIndex >= static_cast<int>(entry->variants.size()) || now - o.lastPlay > o.delay) o.lastIndex = 0;
    index = static_cast<size_t>(o.lastIndex++);
  }
  // The timing state moves on here, before the caller looks for a free source.
  o.lastPlay = now;
  out.clip = LoadVariant(*entry, index);
  S().lastPlayed = name;
  ++S().playCount;
  return true;
}

SoundEntity* FreeEntry() {
  for (auto& entry : S().sourceList)
    if (entry->IsReady()) return entry.get();
  return nullptr;
}

std::optional<int> PlayPooled(std::string_view name, std::optional<engine::Vector3> pos, bool oneShoot, bool needFade) {
  Choice choice;
  if (!PrepareAudioClip(name, choice)) return std::nullopt;
  SoundEntity* entry = FreeEntry();
  if (!entry) {
    engine::Log::Warning("No free AudioSource!");
    return std::nullopt;
  }
  // Started before the fade, because PlayFade takes the entry's present volume as its target.
  entry->Play(choice.clip, choice.volume, pos, oneShoot);
  entry->currentLink = ++S().link;
  if (needFade) {
    if (SoundManagerHelper* helper = S().helper.Get()) helper->PlayFade(*entry, SoundManager::kFadeTime);
  }
  return entry->currentLink;
}

}  // namespace

void SoundManager::Init(int length) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  // Running fades hold raw pointers to the entries, so they stop before the pool is cleared.
  if (SoundManagerHelper* old = S().helper.Get()) old->StopAllTasks();
  S().sourceList.clear();
  engine::GameObject* container = world->CreateGameObject("SoundManagerContainer");
  S().reservedSource = container->AddComponent<engine::AudioSource>();
  S().list = SoundList::Load();
  S().listLoaded = true;
  for (const std::string& name : S().preloads) LoadEntry(name);
  S().preloads.clear();
  // A negative length cast straight to size_t would ask for a huge reserve; clamped to 0 it gives
  // an empty pool.
  S().sourceList.reserve(static_cast<size_t>(std::max(0, length)));
  for (int i = 0; i < length; ++i) {
    engine::GameObject* child = world->CreateGameObject(std::to_string(i), &container->GetTransform());
    auto entry = std::make_unique<SoundEntity>();
    entry->SetSource(child->AddComponent<engine::AudioSource>());
    S().sourceList.push_back(std::move(entry));
  }
  if (!S().helper) S().helper = container->AddComponent<SoundManagerHelper>();
}

bool SoundManager::Sound() { return S().sound; }
void SoundManager::SetSound(bool on) { S().sound = on; }

void SoundManager::Play(std::string_view name, std::optional<engine::Vector3> pos) {
  if (!S().sound) return;
  Choice choice;
  if (!PrepareAudioClip(name, choice) || !choice.clip) return;
  if (pos) {
    if (engine::AudioSystem* audio = engine::AudioSystem::Current())
      audio->PlayClipAtPoint(choice.clip, *pos, choice.volume);
    return;
  }
  if (engine::AudioSource* reserved = S().reservedSource.Get()) reserved->PlayOneShot(choice.clip, choice.volume);
}

std::optional<int> SoundManager::PlayLooped(std::string_view name, std::optional<engine::Vector3> pos, bool needFade) {
  return PlayPooled(name, pos, false, needFade);
}

std::optional<int> SoundManager::PlayOneShoot(std::string_view name, std::optional<engine::Vector3> pos) {
  if (!S().sound) return std::nullopt;
  return PlayPooled(name, pos, true, false);
}

void SoundManager::Stop(std::optional<int> link, bool needFade) {
  if (!link || *link <= 0) return;
  for (auto& entry : S().sourceList) {
    // An entry may still carry the link of a sound that has ended, so a matching number alone is
    // not enough.
    if (entry->currentLink != *link || entry->IsReady()) continue;
    SoundManagerHelper* helper = S().helper.Get();
    if (needFade && helper) helper->StopFade(*entry, kFadeTime);
    else entry->Stop();
    return;
  }
}

void SoundManager::Preload(std::string_view name) {
  if (name.empty()) return;
  if (S().listLoaded) LoadEntry(name);
  else S().preloads.emplace_back(name);
}

const std::vector<std::unique_ptr<SoundEntity>>& SoundManager::SourceList() { return S().sourceList; }
SoundList& SoundManager::List() { return S().list; }
const std::string& SoundManager::LastPlayed() { return S().lastPlayed; }
int SoundManager::PlayCount() { return S().playCount; }

}  // namespace thunk
