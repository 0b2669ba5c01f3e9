/*
 * Builds the Race mode's screens on the canvas that already holds the play window: the checkpoint
 * button with its save window, one window shared by the scissors props, and the tutorial. Each
 * builder lays out its widgets, adds or receives the control component behind them, binds clicks
 * through OnClick, and stores the result in GuiManager or GamePlayModule. BuildRaceScreens runs
 * them in turn and needs the play window in place and the scissors already built. Clicks reach
 * their controls through references checked at the moment of the click.
 */
#include "scene/RaceScreensBuilder.h"

#include <functional>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "modes/race/RacLivesCounterControl.h"
#include "modes/race/RaceSaveKnifeControl.h"
#include "modes/race/RaceTutorControl.h"
#include "modes/race/ScissorsControl.h"
#include "play/GamePlayModule.h"
#include "scene/AnimationData.h"
#include "scene/ButtonAction.h"
#include "scene/GuiLook.h"
#include "scene/PopUpBuilder.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"
#include "screens/PopUpWindow.h"
#include "screens/receivers/DisableAnimatorObject.h"

namespace thunk::scene {

namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::RectDef;

// Anchors on opposite corners with no size difference make the box exactly as large as its parent.
const RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// The action is stored in a component on the button's own object, so what the event calls lives as
// long as the button does.
void OnClick(engine::Button& button, std::function<void()> action) {
  auto* bound = button.GetGameObject().AddComponent<ButtonAction>();
  bound->action = std::move(action);
  button.onClick.Add(bound, &ButtonAction::Invoke);
}

// Holds the target through a Ref and tests it on each run, so a click after the target is gone
// does nothing instead of calling through a dangling pointer.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
  return [ref = engine::Ref<T>(target), method] {
    if (ref) (ref.Get()->*method)();
  };
}

// Anchor and pivot are both at the bottom centre, so x is the shift from the middle and the button
// spans heights 60 to 220 above the panel's lower edge.
RectDef Bottom(float x, float width) {
  return {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {x, 60},
          .sizeDelta = {width, 160}};
}

engine::Button* Close(ScreenBuilder& b, GameObject* panel) {
  return CloseCross(b, panel, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-20, -20},
                               .sizeDelta = {130, 130}});
}

PopUpParts Window(ScreenBuilder& b, GameObject* canvas, const char* name, const char* title, const char* text,
                  const char* icon, GuiManager& gui, GameManager& gameManager) {
  // "close" is "none" because the callers add their own cross, whose click must go through their
  // control and not merely shut the window.
  const engine::Json def = {{"name", name}, {"title", title}, {"text", text}, {"icon", icon},
                            {"buttons", engine::Json::array({{{"action", "none"}}})}, {"close", "none"}};
  PopUpParts parts = BuildPopUp(b, canvas, def, gui, gameManager);
  // The template's one button is a placeholder: the Race windows bind their own.
  for (engine::Button* button : parts.buttons) button->GetGameObject().SetActive(false);
  return parts;
}

void CheckpointControl(ScreenBuilder& b, GameObject* canvas, GameObject* playWindow, GuiManager& gui,
                       GameManager& gameManager, GamePlayModule& play) {
  const Theme& theme = Theme::Current();
  // The holder sits under the play window and so shows only with it, while the save window below
  // is built on the canvas.
  GameObject* holder = b.Box(playWindow, kFill, "RaceSaveKnife");
  auto* control = holder->AddComponent<RaceSaveKnifeControl>();

  engine::Button* button = IconButton(b, holder, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {110, -560},
                                                  .sizeDelta = {150, 150}},
                                      "SaveButton", "flag", theme.positive);
  // The groups on the button and on the message let the control fade each of them as a whole.
  control->buttonGroup = button->GetGameObject().AddComponent<engine::CanvasGroup>();
  OnClick(*button, Call(control, &RaceSaveKnifeControl::SetSaveWindow));
  GameObject* message = b.Box(holder, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 0.5f},
                                       .anchoredPosition = {200, -560}, .sizeDelta = {520, 110}},
                              "Message");
  RoundedPanel(message, theme.panel, false);
  // The panel's image takes no taps, and the group added below blocks none either, so the message
  // never gets in the way of play.
  message->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  b.KeyLabel(message, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -20}}, "Text", "race_checkpoint_msg",
             50, engine::TextAnchor::MiddleCenter, theme.bodyText)
      ->SetFont(&DisplayUiFont());
  control->messageGroup = message->AddComponent<engine::CanvasGroup>(engine::CanvasGroupDef{.blocksRaycasts = false});

  PopUpParts window = Window(b, canvas, "RaceSaveWindow", "race_save_title", "race_save_text", "flag", gui, gameManager);
  control->saveWindow = window.window;
  GameObject* cost = b.Box(window.panel, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, 290},
                                          .sizeDelta = {420, 100}},
                           "Cost");
  GameObject* coin = b.Box(cost, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {50, 0},
                                  .sizeDelta = {90, 90}},
                           "CoinIcon");
  coin->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = IconSprite("coin"), .color = theme.coinGold, .raycastTarget = false});
  // The label is 110 narrower than its 420 box, so 310 wide, and shifted 50 to the right to leave
  // room for the coin.
  control->costText = b.Label(cost, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {50, 0}, .sizeDelta = {-110, 0}},
                              "CostText", 76, engine::TextAnchor::MiddleCenter, theme.coinGold);
  control->costText->SetFont(&DisplayUiFont());
  engine::Button* save = BigButton(b, window.panel, Bottom(0, 520), "SaveButton", "race_save_buy", theme.positive);
  OnClick(*save, Call(control, &RaceSaveKnifeControl::ButtonConfirmSave));
  // This button and the next share the same rectangle, so the control is given both objects and
  // can show one in place of the other.
  control->saveButton = &save->GetGameObject();
  engine::Button* get = BigButton(b, window.panel, Bottom(0, 520), "GetButton", "race_save_get", theme.accent);
  OnClick(*get, Call(control, &RaceSaveKnifeControl::SetGetWindow));
  control->getButton = &get->GetGameObject();
  OnClick(*Close(b, window.panel), Call(control, &RaceSaveKnifeControl::ButtonClose));

  // Hidden once everything is wired. The game module gets the control while the GUI manager gets
  // the holder object, so each reaches the same feature from its own side.
  holder->SetActive(false);
  play.raceSaveKnifeControl = control;
  gui.raceSaveKnife = holder;
}

void ScissorsWindow(ScreenBuilder& b, GameObject* canvas, GuiManager& gui, GameManager& gameManager,
                    const std::vector<ScissorsControl*>& scissors) {
  // A track without scissors gets no window at all.
  if (scissors.empty()) return;
  const Theme& theme = Theme::Current();
  // The window's own text stays empty: the explanation goes in a separate box, which the control
  // can show or hide by itself.
  PopUpParts window = Window(b, canvas, "RaceScissorsWindow", "race_scissors_title", "", "warning", gui, gameManager);
  GameObject* description = b.Box(window.panel, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .anchoredPosition = {0, 140},
                                                 .sizeDelta = {-120, 200}},
                                  "Description");
  b.KeyLabel(description, kFill, "Text", "race_scissors_text", 52, engine::TextAnchor::MiddleCenter, theme.bodyText);
  engine::Button* video = BigButton(b, window.panel, Bottom(0, 600), "VideoButton", "race_scissors_video", theme.positive);
  // One window serves every scissors prop: its buttons act for the one that opened it.
  auto opener = std::make_shared<engine::Ref<ScissorsControl>>();
  for (ScissorsControl* s : scissors) {
    s->buyWindow = window.window;
    s->discriptionGo = description;
    s->adsRewardButtonGo = &video->GetGameObject();
    // Opening the window records which prop did it. With props A and B, after B opens it, a press
    // on the video button calls B's AdsRewardBreak and leaves A alone.
    s->openedWindow = [opener, ref = engine::Ref<ScissorsControl>(s)] { *opener = ref; };
  }
  // Looks up the opener at click time, not when binding, and does nothing if no prop has opened
  // the window yet or that prop is gone. The closures share ownership of the slot, so it outlives
  // this function.
  auto act = [opener](void (ScissorsControl::*method)()) {
    return [opener, method] {
      if (ScissorsControl* s = opener->Get()) (s->*method)();
    };
  };
  OnClick(*video, act(&ScissorsControl::AdsRewardBreak));
  OnClick(*Close(b, window.panel), act(&ScissorsControl::ButtonClose));
}

// The pop-ups' own clip of a state ("Open", "Exit"); null when there is none.
std::shared_ptr<const engine::AnimationClip> PopUpClip(const char* state) {
  // Takes the first state of that name. The clip is shared, so it stays valid after the controller
  // found here is released.
  if (const auto popUp = GuiAnimation("PopUp"))
    for (const engine::AnimatorState& s : popUp->states)
      if (s.name == state) return s.clip;
  return nullptr;
}

// The tutorial opens and closes as the pop-ups do; between, the slides cycle, a sound each, and
// the first pass ends with closing allowed.
std::shared_ptr<const engine::AnimatorController> TutorController(int slides) {
  constexpr float kSlide = 2.6f;
  // With three slides the loop lasts 3 * 2.6 = 7.8 seconds.
  engine::AnimationClip cycle{.name = "RaceTutorSlides", .loop = true, .length = kSlide * static_cast<float>(slides)};
  for (int i = 0; i < slides; ++i) {
    std::vector<engine::Keyframe> keys;
    // For slide 1 of three the turn runs from 2.6 to 5.2: its keys are 0 at 0 and 2.599, 1 at 2.6
    // and 5.199, then 0 at 5.2 and 7.8.
    const float t0 = kSlide * static_cast<float>(i);
    // Held off until its own turn: a ramp from 0 would show it from halfway there.
    if (i > 0) {
      keys.push_back({0, 0, 0, 0});
      keys.push_back({t0 - 0.001f, 0, 0, 0});
    }
    keys.push_back({t0, 1, 0, 0});
    // The last lit key stands a thousandth before the dark one, which turns the change into a step
    // rather than a slow ramp.
    keys.push_back({t0 + kSlide - 0.001f, 1, 0, 0});
    keys.push_back({t0 + kSlide, 0, 0, 0});
    // Keeps the slide off to the end of the loop. The last slide needs no such key, as its own
    // dark key already falls there, and a second would share its time.
    if (i + 1 < slides) keys.push_back({kSlide * static_cast<float>(slides), 0, 0, 0});
    // The path starts at the object with the Animator, so the panel and slide names made in
    // Tutorial must match it.
    cycle.tracks.push_back({.path = "Panel/Slide" + std::to_string(i), .property = AnimatedProperty::Active,
                            .curve = engine::AnimationCurve(std::move(keys))});
    // Just after each slide appears: at 0.05, 2.65 and 5.25 seconds with three slides.
    cycle.events.push_back({.time = t0 + 0.05f, .functionName = "PlayTutorSound", .stringParameter = "tutorSlide"});
  }
  // Placed 0.1 before the end, at 7.7 of 7.8 seconds, so that it falls inside the first pass. As
  // the clip loops, it comes round again on later passes.
  cycle.events.push_back({.time = kSlide * static_cast<float>(slides) - 0.1f, .functionName = "MaySkip"});
  // "Open" moves on to the slides by itself when its clip ends, and "Exit" likewise to "Closed";
  // the slides loop until "exit" is set.
  return engine::AnimatorController::Create({
      .name = "RaceTutor",
      .parameters = {{.name = "skip"}, {.name = "exit"}},
      .states = {{.name = "Open", .clip = PopUpClip("Open")},
                 {.name = "Slides", .clip = engine::AnimationClip::Create(std::move(cycle))},
                 {.name = "Exit",
                  .clip = PopUpClip("Exit"),
                  .behaviours = {[] { return std::make_unique<DisableAnimatorObject>(); }}},
                 {.name = "Closed"}},
      .transitions = {{.from = "", .to = "Exit", .conditions = {{.parameter = "exit"}}},
                      {.from = "Open", .to = "Slides", .hasExitTime = true},
                      {.from = "Exit", .to = "Closed", .hasExitTime = true}},
      .defaultState = "Open",
  });
}

void Tutorial(ScreenBuilder& b, GameObject* canvas, GuiManager& gui) {
  const Theme& theme = Theme::Current();
  GameObject* window = b.Box(canvas, kFill, "RaceTutor");
  window->AddComponent<PopUpWindow>();
  window->AddComponent<engine::CanvasGroup>();
  GameObject* panel = b.Box(window, {.anchoredPosition = {0, 40}, .sizeDelta = {900, 1000}}, "Panel");
  RoundedPanel(panel, theme.panel, true);
  struct Slide {
    const char* icon;
    const char* title;
    const char* text;
  };
  const Slide slides[] = {{"shield", "race_tutor_lives_title", "race_tutor_lives"},
                          {"knife", "pp_race_title", "pp_race_text"},
                          {"flag", "race_save_title", "race_tutor_checkpoint"}};
  int i = 0;
  for (const Slide& s : slides) {
    // The counter moves on here, so the names run from "Slide0" while i already holds the number
    // of slides made.
    GameObject* slide = b.Box(panel, kFill, "Slide" + std::to_string(i++));
    GameObject* ribbon = b.Box(slide, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -10},
                                       .sizeDelta = {760, 150}},
                               "Ribbon");
    RoundedPanel(ribbon, theme.ribbon, true);
    b.KeyLabel(ribbon, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-60, -30}}, "Title", s.title, 68,
               engine::TextAnchor::MiddleCenter, theme.ribbonText)
        ->SetFont(&DisplayUiFont());
    GameObject* icon = b.Box(slide, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -300},
                                     .sizeDelta = {220, 220}},
                             "Icon");
    icon->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = IconSprite(s.icon), .color = theme.accent, .raycastTarget = false});
    b.KeyLabel(slide, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, -40}, .sizeDelta = {-120, -560}},
               "Text", s.text, 54, engine::TextAnchor::MiddleCenter, theme.bodyText);
    // As i has just been raised, 1 means the first slide: only that one is visible until the slide
    // animation takes over.
    slide->SetActive(i == 1);
  }
  auto* control = window->AddComponent<RaceTutorControl>();
  auto* animator = window->AddComponent<engine::Animator>();
  // Here i equals the number of slides, so a fourth row in the table would stretch the cycle to
  // 10.4 seconds with no other change.
  animator->SetController(TutorController(i));
  control->animator = animator;
  engine::Button* ok = BigButton(b, panel, Bottom(0, 520), "CloseButton", "race_tutor_ok", theme.positive);
  OnClick(*ok, Call(control, &RaceTutorControl::NextSlide));
  // The control is given the button's object, so it can decide when closing is offered.
  control->closeGo = &ok->GetGameObject();
  window->SetActive(false);
  gui.raceTutor = window;
}

}  // namespace

void BuildRaceScreens(engine::World& world, GuiManager& gui, GameManager& gameManager, GamePlayModule& play,
                      const std::vector<ScissorsControl*>& scissors) {
  // The canvas is found as the play window's parent. Without either of them the function returns
  // silently and nothing is built or assigned.
  GameObject* playWindow = gui.gamePlay.Get();
  engine::Transform* canvasTransform = playWindow ? playWindow->GetTransform().Parent() : nullptr;
  if (!canvasTransform) return;
  GameObject* canvas = &canvasTransform->GetGameObject();
  // A named local declared before the builder, so it is destroyed after it.
  const engine::Json none = engine::Json::object();
  ScreenBuilder b(world, none);
  CheckpointControl(b, canvas, playWindow, gui, gameManager, play);
  ScissorsWindow(b, canvas, gui, gameManager, scissors);
  Tutorial(b, canvas, gui);
  // The lives counter is built elsewhere and may be absent; when present it is only hidden and
  // made known to the GUI manager.
  if (RacLivesCounterControl* lives = play.racLivesCounterControl.Get()) {
    lives->GetGameObject().SetActive(false);
    gui.raceLives = &lives->GetGameObject();
  }
}

}  // namespace thunk::scene
