#pragma once
// The main scene in play with sound recorded, and helpers that take a catalogue weapon,
// throw it with real swipes and read back what it played.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "SoundFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/Transform.h"

namespace test {

class SpecialWeaponsTest : public PlayTest {
 protected:
  void SetUp() override {
    audio = world.AddSystem<engine::AudioSystem>();
    BootIntoPlay();
    Played();
  }

  // Makes catalogue index i the current weapon, at rest on the spawn platform.
  void Use(int i) {
    Play().ChangeWeapon(i, thunk::CoinsRatio::None, thunk::Weight::None);
    Frames(3);
    events.clear();
  }
  engine::GameObject& Weapon() { return Knife().GetGameObject(); }
  template <class T>
  T& Part() {
    T* p = Weapon().GetComponentInChildren<T>(true);
    EXPECT_NE(p, nullptr);
    return *p;
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  // Frames until a stick or a loss, at most n; true when one came.
  bool UntilLanded(int n = 300) {
    for (int i = 0; i < n; ++i) {
      if (Count("thrusted") + Count("gameOver") > 0) return true;
      Frames(1);
    }
    return Count("thrusted") + Count("gameOver") > 0;
  }
  // Swipes from the weapon's rest until one sticks (a loss waits for the restart); false when
  // none of them does.
  bool ThrowToStick() {
    static constexpr float kSwipes[][2] = {{100, 450}, {60, 450}, {100, 510}, {0, 450}, {100, 390}, {60, 510},
                                           {140, 450}, {0, 510},   {60, 390},  {140, 510}, {0, 390}};
    for (const auto& s : kSwipes) {
      events.clear();
      Swipe(s[0], s[1]);
      if (UntilLanded() && Count("thrusted") == 1) return true;
      Frames(45);
    }
    return false;
  }
  // Keys played since the last call, in order; looped plays are remembered for Sounding.
  std::vector<std::string> Played() {
    for (const auto& r : audio->Null()->Records())
      if (r.kind == engine::AudioRecord::Kind::Play && r.loop) loops_[KeyOfClip(r.clip)].push_back(r.voice);
    return TakePlayedKeys(*audio->Null());
  }
  static bool Has(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
  // Loops of a key started so far that still sound.
  int Sounding(const std::string& key) {
    Played();
    int n = 0;
    for (int voice : loops_[key]) n += audio->Null()->IsPlaying(voice);
    return n;
  }

  engine::AudioSystem* audio = nullptr;

 private:
  std::map<std::string, std::vector<int>> loops_;
};

}  // namespace test
