#pragma once
// The prize pop-up of play: a coin prize found during play (the Trees drone chest, the Endless
// golden bag, the Target chest) is announced on the event bus, shown, and credited after the
// coins' flight to the balance. Every announced amount is credited exactly once: at the end of
// the flight that follows it, or at once when the pop-up leaves first (a restart, the menu or a
// mode switch). A second prize announced during a flight waits for the next flight, which
// carries both.
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "progression/CoinFlight.h"

namespace engine {
class Animator;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace thunk {

enum class GameMode;
class GameManager;

class PrizeCostControl : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Awake() override;
  void OnDestroy() override;
  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
  std::string TypeName() const override { return "PrizeCostControl"; }

  void OnGetPrize(int& cost);
  void Restart();
  void OnMenu();
  void OnSwitchMode(GameMode mode);
  // The "shoot" animation's event: the coins fly after waits seconds.
  void ShootParticles();

  // Coins announced and not credited yet.
  int Pending() const { return pending_ + flyingCoins_; }

  // --- set in the scene -----------------------------------------------------------------
  engine::AnimationCurve curve;
  engine::Ref<engine::RectTransform> coinsTarget;
  engine::Ref<engine::ParticleSystem> coinsParticleSystem;
  engine::Ref<engine::Text> costText;
  int coinsPerPrize = 12;  // particles sent off per flight

  // --- run state ------------------------------------------------------------------------
  engine::Ref<engine::Animator> anim;
  float waits = 0.3f;
  float curveLenght = 0;
  int lastCost = 0;
  // Pop-ups sent away by a restart, the menu or a mode switch, for the dump and tests.
  int exits = 0;

 private:
  engine::Task Shoot(int coins);
  void Exit();
  GameManager* gameManager_ = nullptr;
  CoinFlight flight_;
  engine::TaskHandle shootTask_;
  int pending_ = 0;      // announced, not yet on a flight
  int flyingCoins_ = 0;  // on the flight under way
};

}  // namespace thunk
