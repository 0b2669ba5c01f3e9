#pragma once
// The whole main scene for the onboarding's tests: a profile the test stores, the road
// chosen at boot, taps at objects' centres through the real event system, swipes on the
// play surface (screen pixels, y down) and the onboarding's own objects.
#include <string>

#include "GameSceneFixture.h"
#include "SoundFixture.h"
#include "doubles/RecordingFirstDateModule.h"
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"

namespace test {

class OnboardingTest : public GameSceneTest {
 protected:
  OnboardingTest() {
    engine::Application::SetScreen(1080, 1920, 420);
    audio = world.AddSystem<engine::AudioSystem>();
  }

  // Builds the main scene with the given road.
  void BootRoad(const std::string& road, int frames = 5) {
    input = world.AddSystem<engine::Input>();
    thunk::scene::RegisterScenes(world, {.firstDateRoad = road});
    world.LoadScene(thunk::SceneLoader::kMainScene);
    Frames(frames);
  }

  // A consented profile with the day's prize taken, saved at onboarding `state`, booted on `road`.
  void BootAtState(int state, const std::string& road = "Full") {
    StoreRecord("save1", {{"swipeTutor", true}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save5", DailyPrizeTakenNow());
    StoreRecord("save12", {{"firstDateState", state}});
    BootRoad(road);
  }

  RecordingFirstDateModule& Onboarding() { return Recorded<RecordingFirstDateModule>(Manager().firstDateModule.Get()); }
  thunk::FirstDateState Now() { return Onboarding().State(); }
  int NowNumber() { return static_cast<int>(Onboarding().State()); }
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  thunk::GamePlayModule& Play() { return *Manager().gamePlayModule; }

  // The centre of an object's box in screen pixels (y down); false when it has none.
  bool Centre(engine::GameObject& object, engine::Vector2& out) {
    auto* rect = engine::RectTransform::Of(object);
    if (!rect || !rect->GetCanvas()) return false;
    engine::Vector2 corners[4];
    rect->GetCanvasCorners(corners);
    const float scale = rect->GetCanvas()->RootCanvas()->ScaleFactor();
    out = {(corners[0].x + corners[2].x) / 2 * scale, 1920 - (corners[0].y + corners[2].y) / 2 * scale};
    return true;
  }
  void TapAt(engine::Vector2 at, int after = 2) {
    input->Queue({engine::InputEventType::Down, 0, at, {}});
    Frames(1);
    input->Queue({engine::InputEventType::Up, 0, at, {}});
    Frames(after);
  }
  void Tap(engine::GameObject& object, int after = 2) {
    engine::Vector2 at;
    ASSERT_TRUE(Centre(object, at)) << object.name;
    TapAt(at, after);
  }
  // A press at (x, y), moved in `steps` frames to (x + dx, y - dy), released there.
  void SwipeAt(float x, float y, float dx, float dy, int steps = 6, int after = 1) {
    input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input->Queue({engine::InputEventType::Drag, 0, {x + dx * i / steps, y - dy * i / steps}, {}});
      Frames(1);
    }
    input->Queue({engine::InputEventType::Up, 0, {x + dx, y - dy}, {}});
    Frames(after);
  }
  // Steps frames until the onboarding is in `state`, at most `limit`; true when it got there.
  bool RunUntil(thunk::FirstDateState state, int limit = 59 * 30) {
    for (int i = 0; i < limit && Now() != state; ++i) Frames(1);
    return Now() == state;
  }
  // Steps frames until the weapon rests (stuck, or back on its spot after a loss), at most
  // `limit`. A weapon in flight can still be forced until it rises out of its platform's
  // volume, so rest is a kinematic body that can be thrown.
  void Settle(int limit = 59 * 6) {
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      thunk::KnifeControl* knife = Play().GetCurrentKnifeControl();
      if (knife && knife->canKnifeForce && knife->thisRig && knife->thisRig->IsKinematic()) return;
    }
  }

  engine::AudioSystem* audio = nullptr;
};

}  // namespace test
