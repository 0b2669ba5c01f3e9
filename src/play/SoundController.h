#pragma once
// Chooses the music and the mode ambience, and plays the current weapon's swipe, stick and
// fail sounds by its sound family. At most one link per theme and one ambience link are
// held; starting a theme that already plays replaces its loop, and every stop forgets its
// link.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/types/WeaponsSound.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"
#include "core/types/WeaponClasses.h"

namespace engine {
class Collider;
}

namespace thunk {

class GameManager;

class SoundController : public engine::Component {
 public:
  // The keys of one family; an empty key plays nothing.
  struct FamilyKeys {
    std::string_view swipe;
    std::string_view swipeSecond;  // the throwing star's second swipe layer
    std::string_view stick;
    std::string_view afterHit;     // played first one stick in five
    std::string_view fail;
    std::string_view failGrass;
  };
  static constexpr int kWeaponCount = 126;
  // The family of a weapon number (1..126).
  static WeaponsSound FamilyOfWeapon(int number);
  // nullptr for a value outside the 35 families.
  static const FamilyKeys* Keys(WeaponsSound family);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayMainTheme(bool play, bool fade);
  void PlayGoldenRushTheme(bool play, bool fade);
  void PlayGuitarTheme(bool play, bool fade, bool save);
  void PlayFightTheme(bool play, bool fade);
  // The music setting changed.
  void SwapGameMusic(bool value);
  // true: stop the ambience and keep it from starting; false: let it start again.
  void StopAmbientSounds(bool value);
  void SwitchSoundMode(GameMode mode);
  void DisableAmbientSound();
  // index: the weapon number (catalogue index + 1).
  void ChangeWeapon(int index);
  void PlayKnifeSwipedSound(WeaponsSound weaponsSound);
  void PlayKnifeThrustedSound(WeaponsSound weaponsSound);
  void KnifeFailSound(engine::Collider* col);
  void PlayKnifeFailSound(WeaponsSound weaponsSound, bool grassFall);

  std::string TypeName() const override { return "SoundController"; }

  std::vector<engine::Ref<engine::Collider>> grassColliders;
  bool playMainTheme = false;
  bool playAmbient = false;
  bool needPlayGuitarTheme = false;
  engine::Ref<GameManager> gameManager;
  WeaponsSound curSound = WeaponsSound::Light;
  std::optional<int> mainThemeLink, ambienceLink, goldenRushThemeLink, guitarThemeLink, fightModeThemeLink;

 private:
  void OnMenu();
  void OnKnifeSwiped(float& force);
  void OnKnifeThrusted(engine::Vector3 position, bool newPlatform);
  void OnKnifeTarget(int& points);
  void OnGameOver(engine::Collider* col);
  void OnChangeWeapon(int index, CoinsRatio ratio, Weight weight);
  void Subscribe(bool on);
  bool MusicOn() const;
  bool InGoldenRush() const;
  // Stops a held loop (at once or fading) and forgets it.
  static void Release(std::optional<int>& link, bool fade = false);
};

}  // namespace thunk
