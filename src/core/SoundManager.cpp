#include "core/SoundManager.h"

#include "engine/core/Statics.h"

namespace thunk {
namespace {
struct State {
  bool sound = true;
  std::string last;
  int count = 0;
};
State& S() {
  static State s;
  return s;
}
const bool registered = (engine::Statics::Register([] { S() = State{}; }), true);
}  // namespace

void SoundManager::Play(std::string_view name) {
  if (!S().sound) return;
  S().last = name;
  ++S().count;
}

bool SoundManager::Sound() { return S().sound; }
void SoundManager::SetSound(bool on) { S().sound = on; }
const std::string& SoundManager::LastPlayed() { return S().last; }
int SoundManager::PlayCount() { return S().count; }

}  // namespace thunk
