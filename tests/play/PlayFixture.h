#pragma once
// The main scene with a returning player in play on the test level, and helpers that swipe
// on the touch surface as the hosts do (screen pixels, y down) and record the play events.
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/render/Camera.h"
#include "core/EventManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/object/GameObject.h"
#include "play/ComplexityModule.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "play/PointsControl.h"

namespace test {

class PlayTest : public GameSceneTest {
 protected:
  // Boots into play on the test level (the returning player is put into play one frame
  // after start) and lets the weapon settle on its spawn platform.
  void BootIntoPlay() {
    StoreReturningPlayer();
    Boot(5);
    Listen();
  }

  thunk::GamePlayModule& Play() { return *Manager().gamePlayModule; }
  thunk::KnifeControl& Knife() { return *Play().GetCurrentKnifeControl(); }

  // A press at (x, y), moves in `steps` frames to (x + dx, y - dy), a release there; then
  // `after` frames. dx, dy in pixels of a view 48 units high with dy upwards: they are scaled
  // to the main camera's size so the swipe keeps its world length in every mode.
  void Swipe(float dx, float dy, int steps = 6, int after = 0, float x = 540, float y = 1400) {
    const engine::Camera* camera = engine::Camera::Main();
    const float scale = camera && camera->orthographic ? 48.0f / camera->orthographicSize : 1.0f;
    dx *= scale;
    dy *= scale;
    input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input->Queue({engine::InputEventType::Drag, 0, {x + dx * i / steps, y - dy * i / steps}, {}});
      Frames(1);
    }
    input->Queue({engine::InputEventType::Up, 0, {x + dx, y - dy}, {}});
    Frames(1 + after);
  }

  // Steps frames until every points picture has reached the counter (at most n frames);
  // returns the frames it took.
  int Arrive(int n = 600) {
    thunk::PointsControl* points = Play().pointsControl.Get();
    int frames = 0;
    while (points && frames < n && (!points->activePoints.empty() || !points->movingPoints.empty())) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  // Play events in the order they fired.
  std::vector<std::string> events;
  std::vector<bool> newPlatformFlags;

  void OnNewThrust(engine::Collider*, bool flag) {
    events.push_back("newThrust");
    newPlatformFlags.push_back(flag);
  }
  void OnThrusted(engine::Vector3, bool) { events.push_back("thrusted"); }
  void OnGameOver(engine::Collider*) { events.push_back("gameOver"); }
  void OnSwiped(float&) { events.push_back("swiped"); }
  void OnRestart() { events.push_back("restart"); }

 private:
  struct Listener : engine::Component {
    PlayTest* owner = nullptr;
    void NewThrust(engine::Collider* c, bool f) { owner->OnNewThrust(c, f); }
    void Thrusted(engine::Vector3 p, bool f) { owner->OnThrusted(p, f); }
    void Over(engine::Collider* c) { owner->OnGameOver(c); }
    void Swiped(float& v) { owner->OnSwiped(v); }
    void Restarted() { owner->OnRestart(); }
  };
  void Listen() {
    listener_ = world.CreateGameObject("TestListener")->AddComponent<Listener>();
    listener_->owner = this;
    thunk::EventManager::onNewThrust.Add(listener_, &Listener::NewThrust);
    thunk::EventManager::onKnifeThrusted.Add(listener_, &Listener::Thrusted);
    thunk::EventManager::onGameOver.Add(listener_, &Listener::Over);
    thunk::EventManager::onKnifeSwiped.Add(listener_, &Listener::Swiped);
    thunk::EventManager::onRestart.Add(listener_, &Listener::Restarted);
  }
  Listener* listener_ = nullptr;
};

}  // namespace test
