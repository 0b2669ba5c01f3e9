#pragma once
// The whole main scene for the screen controller's tests: a returning player whose state,
// prize day and connection the test chooses, taps at objects' centres through the real event
// system, the back key, and what was played and sent.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "SoundFixture.h"
#include "doubles/RecordingFirstDateModule.h"
#include "core/EventManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "screens/GuiManager.h"

namespace test {

class ScreensTest : public GameSceneTest {
 protected:
  void SetUp() override {
    engine::Application::SetScreen(1080, 1920, 420);
    audio = world.AddSystem<engine::AudioSystem>();
    auto analyticsDevice = std::make_unique<thunk::platform::RecordingAnalyticsDevice>();
    analytics = analyticsDevice.get();
    Platform().Set(std::move(analyticsDevice));
    auto attributionDevice = std::make_unique<thunk::platform::RecordingAttributionDevice>();
    attribution = attributionDevice.get();
    Platform().Set(std::move(attributionDevice));
  }
  void TearDown() override { thunk::EventManager::onRestart.Remove(&restarts, &Counter::Count); }

  // A returning player in onboarding state `state` whose day's prize was taken `prizeAgo`
  // seconds before the clock's now; boots and steps `frames` frames.
  void BootPlayer(int state = 38, double prizeAgo = 0, int frames = 3) {
    StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save12", {{"firstDateState", state}});
    const engine::DateTime taken = engine::Clock::Main().UtcNow().AddSeconds(-prizeAgo);
    StoreRecord("save5", {{"dailyPrizeLastDay", {{"value", thunk::JsonDateTime(taken).value}}}});
    Boot(frames);
    input->SetScreenHeight(1920);
    thunk::EventManager::onRestart.Add(&restarts, &Counter::Count);
    TakePlayedKeys(*audio->Null());
  }

  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  // Puts the onboarding in that state after the start.
  void ForceState(int state) {
    Recorded<RecordingFirstDateModule>(Manager().firstDateModule.Get()).ForceState(static_cast<thunk::FirstDateState>(state));
  }

  // A press and release at the centre of an object's box, as the hosts queue them.
  void Tap(engine::GameObject* object, int after = 2) {
    ASSERT_NE(object, nullptr);
    auto* rect = engine::RectTransform::Of(*object);
    ASSERT_TRUE(rect && rect->GetCanvas()) << object->name;
    engine::Vector2 corners[4];
    rect->GetCanvasCorners(corners);
    const float scale = rect->GetCanvas()->ScaleFactor();
    const float x = (corners[0].x + corners[2].x) / 2 * scale;
    const float y = 1920 - (corners[0].y + corners[2].y) / 2 * scale;
    input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
    Frames(1);
    input->Queue({engine::InputEventType::Up, 0, {x, y}, {}});
    Frames(after);
  }
  // The named child (a path of names) of an object.
  static engine::GameObject* Child(engine::GameObject* object, const std::string& path) {
    engine::GameObject* at = object;
    size_t from = 0;
    while (at && from <= path.size()) {
      const size_t to = std::min(path.find('/', from), path.size());
      const std::string name = path.substr(from, to - from);
      engine::GameObject* next = nullptr;
      for (engine::Transform* child : at->GetTransform().Children())
        if (child->GetGameObject().name == name) next = &child->GetGameObject();
      at = next;
      from = to + 1;
    }
    return at;
  }
  void BackKey() {
    input->Queue({.type = engine::InputEventType::Key, .key = "Escape"});
    Frames(1);
  }
  int Played(const std::string& key) {
    for (const std::string& k : TakePlayedKeys(*audio->Null())) played.push_back(k);
    return static_cast<int>(std::count(played.begin(), played.end(), key));
  }

  struct Counter {
    int n = 0;
    void Count() { ++n; }
  } restarts;
  engine::AudioSystem* audio = nullptr;
  thunk::platform::RecordingAnalyticsDevice* analytics = nullptr;
  thunk::platform::RecordingAttributionDevice* attribution = nullptr;
  std::vector<std::string> played;
};

}  // namespace test
