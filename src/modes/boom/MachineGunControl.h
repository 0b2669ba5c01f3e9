#pragma once
// The Boom machine gun button: after a cool-down that grows by 10 s a time up to 60 s (60 at
// once with ads removed) and once a video is ready, a tap unlocks one burst for a watched
// video (at once with ads removed); the burst hits the level's breakables one after another.
#include <optional>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace thunk {

class BoomGeneration;
class GameManager;

class MachineGunControl : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData& e) override;

  void GetShootingReward();
  bool Ready() const { return ready; }
  bool Shooting() const { return shootingTask_.IsRunning(); }
  bool Reloading() const { return reloadTask_.IsRunning(); }
  // Ends a burst at once (its level is going away).
  void StopShooting();

  // Set in the scene.
  engine::GameObject* particlesBulletGo = nullptr;
  engine::GameObject* particlesFireGo = nullptr;
  float touchSens = 2;
  float startTimeOut = 20;

  float timeOut = 20;
  float ratioScreenY = 1;
  bool ready = false;

 private:
  engine::Task Reload();
  engine::Task Shoot();
  void Effects(bool on);
  bool NoAds() const;
  bool VideoReady() const;

  engine::Animator* animator = nullptr;
  GameManager* gameManager = nullptr;
  BoomGeneration* boomGeneration = nullptr;
  std::optional<int> soundLink;
  engine::TaskHandle shootingTask_;
  engine::TaskHandle reloadTask_;
};

}  // namespace thunk
