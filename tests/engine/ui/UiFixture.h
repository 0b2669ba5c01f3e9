/*
 * Builds a small interface world for the tests and feeds it pointer input. The constructor sets
 * the screen and registers the three systems; tests then create objects between BeginBuild and
 * EndBuild, with Box as the base for images and other widgets. Down, Move and Up only queue an
 * event, which takes effect when Frame next runs the world. Several events queued before one Frame
 * are therefore handled in that same frame.
 */
#pragma once
// A world with input, the event system and the canvas system, on a 1080 x 1920 screen, and
// helpers to build interface objects and send pointer events as the hosts do (pixels, y down).
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace test {

class UiTest : public WorldTest {
 protected:
  UiTest() {
    engine::Application::SetScreen(1080, 1920, 420);
    input = world.AddSystem<engine::Input>();
    // Input needs the height to turn host y, which runs down, into event y, which runs up: 1820
    // becomes 100. It is given separately from the Application screen size.
    input->SetScreenHeight(1920);
    events = world.AddSystem<engine::EventSystem>(world);
    canvases = world.AddSystem<engine::CanvasSystem>();
  }

  engine::GameObject* Canvas(int sortingOrder = 0, engine::CanvasScalerDef scaler = {}) {
    engine::GameObject* g = world.CreateGameObject("Canvas");
    g->AddComponent<engine::RectTransform>();
    g->AddComponent<engine::CanvasScaler>(scaler);
    g->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = sortingOrder});
    return g;
  }
  // The parent must not be null, as its transform is taken at once.
  engine::GameObject* Box(engine::GameObject* parent, const engine::RectDef& r, std::string name = "Box") {
    engine::GameObject* g = world.CreateGameObject(std::move(name), &parent->GetTransform());
    g->AddComponent<engine::RectTransform>(r);
    return g;
  }
  engine::UiImage* ImageIn(engine::GameObject* parent, const engine::RectDef& r, engine::UiImageDef def = {},
                         std::string name = "Image") {
    return Box(parent, r, std::move(name))->AddComponent<engine::UiImage>(def);
  }
  // A full-screen box.
  static engine::RectDef Stretch() { return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}; }

  // The id tells pointers apart, so a press and its release must use the same one.
  void Send(engine::InputEventType type, float x, float y, int id = 0) {
    input->Queue({type, id, {x, y}, {}});
  }
  void Down(float x, float y, int id = 0) { Send(engine::InputEventType::Down, x, y, id); }
  void Move(float x, float y, int id = 0) { Send(engine::InputEventType::Drag, x, y, id); }
  void Up(float x, float y, int id = 0) { Send(engine::InputEventType::Up, x, y, id); }
  void Frame() { Frames(1); }

  engine::Input* input;
  engine::EventSystem* events;
  engine::CanvasSystem* canvases;
};

}  // namespace test
