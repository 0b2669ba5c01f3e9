#pragma once
// The game's sound player. Every sound is asked for by its key in the sound table. Play
// plays once (on the reserved source, or at a 3D point); PlayLooped and PlayOneShoot take a
// pooled source and hand back a link number (from 1, never reused) to Stop it by. Play and
// PlayOneShoot are silent while the sound setting is off; PlayLooped is not (its callers
// check the music or sound setting). Failures are logged, never thrown.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SoundEntity.h"
#include "core/SoundList.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class GameObject;
}

namespace thunk {

class SoundManagerHelper;

class SoundManager {
 public:
  // Makes the pool of `length` sources under a new "SoundManagerContainer" object of the
  // current world and loads the sound table.
  static void Init(int length);

  static bool Sound();
  static void SetSound(bool on);

  static void Play(std::string_view name, std::optional<engine::Vector3> pos = std::nullopt);
  static std::optional<int> PlayLooped(std::string_view name, std::optional<engine::Vector3> pos = std::nullopt,
                                       bool needFade = false);
  static std::optional<int> PlayOneShoot(std::string_view name, std::optional<engine::Vector3> pos = std::nullopt);
  // Stops the sound of a link, at once or with a one-second fade-out. None, a link never
  // handed out or one whose sound already ended (its entry may serve another sound now)
  // stops nothing.
  static void Stop(std::optional<int> link, bool needFade = false);
  // Loads every variant of a sound now, so its first play reads no file; asked before the
  // table is loaded, it loads with the table. An unknown key loads nothing.
  static void Preload(std::string_view name);

  // The pool and the table, for the settings of a scene and for tests.
  static const std::vector<std::unique_ptr<SoundEntity>>& SourceList();
  static SoundList& List();
  // The last key that played and how many plays there were since the last reset.
  static const std::string& LastPlayed();
  static int PlayCount();

  static constexpr float kFadeTime = 1.f;
};

}  // namespace thunk
