#pragma once
// The detonator: one tap on it blows it up and starts the Meditation golden rush at once.
// It reloads after 5 s, then 10 s longer each time up to 60 s, and is ready only while a
// rewarded video is loaded or ads are off; while ready its handle reminds every 10 s.
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace thunk {

class GameManager;

class TntControl : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData& e) override;

  bool Ready() const { return ready; }
  int TimeOut() const { return timeOut; }

  // Set in the scene; the handle may be absent.
  engine::Animator* handleAnimator = nullptr;
  engine::Animator* treesAnimator = nullptr;
  engine::Animator* cloudsAnimator = nullptr;
  engine::GameObject* particlesGo = nullptr;
  engine::Collider* collider = nullptr;
  float touchSens = 1;

 private:
  bool VideoOrNoAds() const;
  engine::Task Explosion();
  engine::Task Reload();
  engine::Task Reminder();
  void Trigger(engine::Animator* animator, const char* name);

  GameManager* gm = nullptr;
  float ratioScreenY = 1;
  int timeOut = 5;
  bool ready = false;
  engine::TaskHandle explosionTask, reloadTask, reminderTask;
};

}  // namespace thunk
