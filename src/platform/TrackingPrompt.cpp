/*
 * Shows the tracking question and reports the player's choice through a callback. Open builds the
 * window from the SystemWindow parts and puts a PromptAnswer on its canvas, which holds the
 * callback and both buttons. A click on either ends in Answer, which destroys the canvas and then
 * calls back. No pointer to the open prompt is kept: the button getters look it up in the world by
 * kName.
 */
#include "platform/TrackingPrompt.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "platform/SystemWindow.h"

namespace thunk::platform {

namespace {

using engine::Color;
using engine::GameObject;

// Runs the answer once and closes the window.
class PromptAnswer final : public engine::Component {
 public:
  std::string TypeName() const override { return "TrackingPromptAnswer"; }
  void Answer(bool allow) {
    // A further click on either button does nothing, so the callback cannot run twice.
    if (done_) return;
    done_ = true;
    // Moved into a local so that the call after Destroy needs no member of this component, whose
    // object is on its way out.
    auto answered = std::move(answered_);
    GetGameObject().GetWorld().Destroy(&GetGameObject());
    // An empty std::function would throw when called, so a prompt opened without a callback just
    // closes.
    if (answered) answered(allow);
  }
  void Allow() { Answer(true); }
  void Deny() { Answer(false); }
  std::function<void(bool)> answered_;
  engine::Ref<engine::Button> allow, deny;

 private:
  bool done_ = false;
};

PromptAnswer* OpenAnswer(engine::World& world) {
  GameObject* prompt = world.Find(TrackingPrompt::kName);
  return prompt ? prompt->GetComponent<PromptAnswer>() : nullptr;
}

}  // namespace

GameObject* TrackingPrompt::Open(engine::World& world, std::function<void(bool)> answered) {
  GameObject* canvas = SystemCanvas(world, kName);
  auto* answer = canvas->AddComponent<PromptAnswer>();
  answer->answered_ = std::move(answered);
  GameObject* window = SystemBox(world, canvas, {.sizeDelta = {820, 620}}, "Window");
  window->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0.93f, 0.93f, 0.95f, 0.98f)});
  // With anchors at both sides, a width of -80 means 80 less than the parent: 820 - 80 = 740,
  // which leaves 40 on each side.
  SystemLabel(world, window, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -40},
                        .sizeDelta = {-80, 150}},
        "Title", "Allow this app to track your activity across other companies' apps and websites?", 46,
        kSystemInk);
  SystemLabel(world, window, {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {0, 20}, .sizeDelta = {-80, 170}},
        "Message",
        "Your data will be used to measure how you found the game and which ads you saw.", 38,
        kSystemGrey);
  // Each button takes half of the bottom edge less 2: 820 / 2 - 2 = 408. Centred in its half, it
  // leaves 1 on either side, so a gap of 2 parts the two buttons.
  const engine::RectDef deny = {.anchorMin = {0, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                .anchoredPosition = {0, 0}, .sizeDelta = {-2, 150}};
  const engine::RectDef allow = {.anchorMin = {0.5f, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                 .anchoredPosition = {0, 0}, .sizeDelta = {-2, 150}};
  answer->deny = SystemButton(world, window, deny, "Deny", "Ask App Not to Track", false);
  answer->allow = SystemButton(world, window, allow, "Allow", "Allow", true);
  answer->deny->onClick.Add(answer, &PromptAnswer::Deny);
  answer->allow->onClick.Add(answer, &PromptAnswer::Allow);
  return canvas;
}

engine::Button* TrackingPrompt::AllowButton(engine::World& world) {
  PromptAnswer* answer = OpenAnswer(world);
  return answer ? answer->allow.Get() : nullptr;
}

engine::Button* TrackingPrompt::DenyButton(engine::World& world) {
  PromptAnswer* answer = OpenAnswer(world);
  return answer ? answer->deny.Get() : nullptr;
}

}  // namespace thunk::platform
