/*
 * Gives the game one shared set of event lists, each paired with a static function that fires it.
 * Subscribers attach to the list, such as onKnifeTarget, while the code that detects the event
 * calls the function, here KnifeTarget(points), which hands its arguments on unchanged. The lists
 * are static and belong to no scene, so ClearAll has to empty them, and the class registers it
 * with engine::Statics by itself. A new event needs a list, a firing function and a line in
 * ClearAll.
 */
#pragma once
// The static bus of play events. Whoever detects a fact fires it; subscribers run in
// subscription order, a handler subscribed twice runs twice, and a firing with no
// subscriber does nothing. Subscribe with Add(target, &Class::Method), leave with Remove.
// The by-reference arguments are the firer's values; no handler changes them.
#include "engine/base/Statics.h"
#include "engine/events/Multicast.h"
#include "engine/math/Vector3.h"
#include "core/types/GameMode.h"
#include "core/types/WeaponClasses.h"

namespace engine {
// The bus only passes pointers to these on, so declarations are enough; a handler that looks
// inside one includes the full type itself.
class Collider;
class Transform;
}  // namespace engine

namespace thunk {

class EventManager {
 public:
  using OnGameEvent = engine::Multicast<>;
  using OnGameEventWithFloat = engine::Multicast<float&>;
  using OnGameEventWhithParams = engine::Multicast<int&>;
  using OnGameEventWhithCollider = engine::Multicast<engine::Collider*>;
  using OnGameEventWhithColliderAndFlag = engine::Multicast<engine::Collider*, bool>;
  using OnGameEventWhithGameMode = engine::Multicast<GameMode>;
  using OnWeaponEvent = engine::Multicast<int, CoinsRatio, Weight>;
  using OnGenerateEvent = engine::Multicast<engine::Transform*>;
  using OnThrustEvent = engine::Multicast<engine::Vector3, bool>;
  using OnKnifeEvent = engine::Multicast<engine::Vector3>;

  // Inline statics share one list across all the source files that include this header, so a
  // handler added in one file hears an event fired from another.
  static inline OnGameEvent onGamePlayStarted;
  static inline OnGameEvent onGachaRemind;
  static inline OnGameEventWhithCollider onKnifeForced;
  static inline OnGameEvent onKnifeRevive;
  // The argument type is float&, so a handler's parameter has to match it and the firer needs a
  // variable: KnifeSwiped(0.5f) does not compile.
  static inline OnGameEventWithFloat onKnifeSwiped;
  static inline OnGameEvent onSetWeapon;
  static inline OnGameEvent onKnifeTurned;
  // Carries int& in the same way; the number must sit in a variable of the firer for the length of
  // the call.
  static inline OnGameEventWhithParams onKnifeTarget;
  static inline OnGameEventWhithParams onGetPrize;
  static inline OnGameEvent onContinueTarget;
  static inline OnGameEvent onContinueBoom;
  static inline OnGameEventWhithCollider onGameOver;
  static inline OnGameEventWhithColliderAndFlag onNewThrust;
  static inline OnGameEvent onRestart;
  static inline OnGameEvent onKnifeNeedFall;
  static inline OnGameEventWhithGameMode onSwitchMode;
  static inline OnGameEvent onGamePlay;
  static inline OnGameEvent onMenu;
  static inline OnWeaponEvent onChangeWeapon;
  static inline OnGenerateEvent onFirstGeneration;
  static inline OnGenerateEvent onFinishAnimation;
  static inline OnThrustEvent onKnifeThrusted;
  static inline OnKnifeEvent onKnifeSpawned;
  static inline OnGameEvent onFullTutorFinished;
  static inline OnGameEvent onStorageAlarm;
  static inline OnGameEvent OnRemoteConfigFetched;

  static void GamePlayStarted() { onGamePlayStarted.Fire(); }
  static void GachaRemind() { onGachaRemind.Fire(); }
  // The pointer goes to the handlers as it came, with no null check on the way.
  static void KnifeForced(engine::Collider* col) { onKnifeForced.Fire(col); }
  static void KnifeRevive() { onKnifeRevive.Fire(); }
  static void KnifeSwiped(float& value) { onKnifeSwiped.Fire(value); }
  static void SetWeapon() { onSetWeapon.Fire(); }
  static void KnifeTurned() { onKnifeTurned.Fire(); }
  static void KnifeTarget(int& points) { onKnifeTarget.Fire(points); }
  static void GetPrize(int& points) { onGetPrize.Fire(points); }
  static void ContinueTarget() { onContinueTarget.Fire(); }
  static void ContinueBoom() { onContinueBoom.Fire(); }
  static void GameOver(engine::Collider* col) { onGameOver.Fire(col); }
  static void NewThrust(engine::Collider* col, bool flag) { onNewThrust.Fire(col, flag); }
  static void Restart() { onRestart.Fire(); }
  static void KnifeNeedFall() { onKnifeNeedFall.Fire(); }
  static void SwitchMode(GameMode mode) { onSwitchMode.Fire(mode); }
  static void GamePlay() { onGamePlay.Fire(); }
  static void Menu() { onMenu.Fire(); }
  static void ChangeWeapon(int index, CoinsRatio ratio, Weight weight) { onChangeWeapon.Fire(index, ratio, weight); }
  static void FirstGeneration(engine::Transform* tr) { onFirstGeneration.Fire(tr); }
  static void FinishAnimation(engine::Transform* tr) { onFinishAnimation.Fire(tr); }
  static void KnifeThrusted(engine::Vector3 pos, bool newThrust) { onKnifeThrusted.Fire(pos, newThrust); }
  static void KnifeSpawned(engine::Vector3 pos) { onKnifeSpawned.Fire(pos); }
  static void FullTutorFinished() { onFullTutorFinished.Fire(); }
  static void StorageAlarm() { onStorageAlarm.Fire(); }
  static void RemoteConfigFetched() { OnRemoteConfigFetched.Fire(); }

  // Empties every list; the statics reset calls it between scenes and tests.
  static void ClearAll();

 private:
  // The comma expression calls Register for its effect and then yields true, merely to give the
  // variable a value. It runs during static initialisation, and because the variable is inline
  // ClearAll is registered once, however many files include this header.
  static inline const bool registered_ = (engine::Statics::Register(&ClearAll), true);
};

}  // namespace thunk
