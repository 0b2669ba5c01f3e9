/*
 * Builds the daily quests window, the toast announcing a finished quest and the quest button on
 * the play screen, and connects them to their controls. The window and the toast share a canvas of
 * their own, while the quest button hangs under the play screen. DailyQuestUIManager, on the
 * window's panel, receives the taps of the cards; DailyQuestDragControl gets the sliding group and
 * the fade, and DailyQuestsTimer the countdown texts. The toast and the quest button are built
 * before the fields that refer to them are set. At the end the window is registered with the
 * quests control and the GUI manager, saving is hooked up, and the panel is hidden.
 */
#include "scene/DailyQuestsBuilder.h"

#include <string>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/DailyQuestButtonNotifyControl.h"
#include "progression/DailyQuestDragControl.h"
#include "progression/DailyQuestNotifyControl.h"
#include "progression/DailyQuestUIManager.h"
#include "progression/DailyQuestsControl.h"
#include "progression/DailyQuestsTimer.h"
#include "scene/AnimationData.h"
#include "scene/ButtonAction.h"
#include "scene/GuiLook.h"
#include "scene/PopUpBuilder.h"
#include "scene/PrizeViewsBuilder.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;

const RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
// The number of cards fixes the indices 0 to 2 that the buttons hand to the manager, and the
// height of the card container.
constexpr int kCards = 3;
// One card takes 330 + 24 = 354 units, so the tops lie at 0, -354 and -708. Counted from the top
// of the window group, the last card ends at 250 + 708 + 330 = 1288, and the countdown begins at
// 1560 - 40 - 150 = 1370. Taller cards have 82 units to grow into before they meet it.
constexpr float kCardHeight = 330, kCardGap = 24;

// The ButtonAction on the button's object owns the callable, which may therefore run long after
// the build. Callers capture a Ref and test it rather than holding a plain reference to a local or
// a control.
void OnClick(engine::Button* button, std::function<void()> action) {
  auto* bound = button->GetGameObject().AddComponent<ButtonAction>();
  bound->action = std::move(action);
  button->onClick.Add(bound, &ButtonAction::Invoke);
}

// Takes no raycasts, so a tap on an icon reaches the button or panel beneath it.
GameObject* Icon(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name, const std::string& icon,
                 Color color) {
  GameObject* object = b.Box(parent, rect, name);
  object->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = IconSprite(icon), .color = color, .raycastTarget = false});
  return object;
}

// A small rounded button with an icon and a caption (or the icon alone).
engine::Button* CardButton(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name,
                           const std::string& icon, const std::string& label, Color color) {
  const Theme& theme = Theme::Current();
  GameObject* g = b.Box(parent, rect, name);
  RoundedPanel(g, color, true);
  auto* button = g->AddComponent<engine::Button>();
  g->AddComponent<engine::Animator>()->SetController(GuiAnimation("ButtonPress"));
  // An empty label means the icon alone, centred. With a label on a 270 wide button, the icon
  // spans 18 to 78 from the left edge, and the caption box runs from 76 to 262, so the text is
  // centred in the space that remains.
  const bool captioned = !label.empty();
  Icon(b, g, {.anchorMin = {captioned ? 0.f : 0.5f, 0.5f}, .anchorMax = {captioned ? 0.f : 0.5f, 0.5f},
              .anchoredPosition = {captioned ? 48.f : 0.f, 0}, .sizeDelta = {60, 60}},
       "Icon", icon, theme.ribbonText);
  if (captioned)
    UseDisplayFont(b.Label(g, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {34, 0}, .sizeDelta = {-84, -16}},
                           label, 40, TextAnchor::MiddleCenter, theme.ribbonText));
  return button;
}

// One card: picture, text, progress bar with its count, reward, and the three buttons; the
// rewarded look with its countdown.
GameObject* Card(ScreenBuilder& b, GameObject* cards, int i, DailyQuestUIManager& ui, std::vector<engine::Text*>& timers) {
  // Of the texts, just the countdown is handed back, through timers. The description, strike,
  // fill, count and reward are not stored in the manager here and can be reached by their object
  // names, so those names and their nesting should be changed with care.
  const Theme& theme = Theme::Current();
  GameObject* card = b.Box(cards, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                   .anchoredPosition = {0, -static_cast<float>(i) * (kCardHeight + kCardGap)},
                                   .sizeDelta = {940, kCardHeight}},
                           "Card" + std::to_string(i));
  RoundedPanel(card, theme.panel, true);
  // The disc and the picture belong to the card itself, not to BaseInfo or CompleteInfo, so they
  // stay visible in both looks.
  GameObject* disc = b.Box(card, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {120, 20},
                                  .sizeDelta = {190, 190}},
                           "ImageDisc");
  disc->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("disc"), .color = theme.screen, .raycastTarget = false});
  Icon(b, card, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {120, 20}, .sizeDelta = {120, 120}},
       "QuestsImage", "scroll", theme.coinGold);

  // BaseInfo and CompleteInfo fill the same card and are meant to replace each other. BaseInfo
  // starts visible, and CompleteInfo is switched off at the end of this function.
  GameObject* base = b.Box(card, kFill, "BaseInfo");
  engine::Text* description = b.Label(base, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1},
                                             .anchoredPosition = {240, -26}, .sizeDelta = {-270, 130}},
                                      "DescriptionText", 44, TextAnchor::MiddleLeft, theme.bodyText);
  GameObject* strike = b.Box(&description->GetGameObject(), {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f},
                                                              .sizeDelta = {0, 6}},
                             "Strike");
  strike->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.negative, .raycastTarget = false});
  strike->SetActive(false);

  // Progress / Bar / Track / Fill, and Progress / Bar / Count.
  GameObject* progress = b.Box(base, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                      .anchoredPosition = {240, 120}, .sizeDelta = {280, 56}},
                               "Progress");
  GameObject* bar = b.Box(progress, kFill, "Bar");
  GameObject* track = b.Box(bar, kFill, "Track");
  RoundedPanel(track, theme.nonActiveColor, false);
  // The pivot is on the left edge, so narrowing the fill by its x scale keeps that edge in place:
  // a scale of 0.5 on the 280 wide track covers the left 140 units.
  GameObject* fill = b.Box(track, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f}, .sizeDelta = {0, 0}}, "Fill");
  RoundedPanel(fill, theme.positive, false);
  // Added to Bar after Track, so the count lies over the fill and is not squeezed when the fill is
  // scaled.
  UseDisplayFont(b.Label(bar, kFill, "Count", 38, TextAnchor::MiddleCenter, theme.bodyText));

  GameObject* reward = b.Box(base, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                    .anchoredPosition = {240, 30}, .sizeDelta = {300, 76}},
                             "RewardGroup");
  Icon(b, reward, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {34, 0}, .sizeDelta = {64, 64}},
       "Coin", "coin", theme.coinGold);
  UseDisplayFont(b.Label(reward, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {44, 0}, .sizeDelta = {-88, 0}},
                         "CountText", 50, TextAnchor::MiddleLeft, theme.ribbon));

  // Play and Get share this place, which is why Get starts hidden. The rectangle reaches from 30
  // to 300 units from the card's right edge.
  const RectDef right{.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .anchoredPosition = {-30, 34},
                      .sizeDelta = {270, 110}};
  engine::Button* play = CardButton(b, base, right, "PlayButton", "play", "PlayLabel", theme.accent);
  engine::Button* get = CardButton(b, base, right, "GetButton", "coin", "GetLabel", theme.positive);
  get->GetGameObject().SetActive(false);
  // The right edge of this button is 316 units from the card's, 16 units clear of Play and Get.
  // The empty label gives it the icon alone.
  engine::Button* ads = CardButton(b, base, {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0},
                                             .anchoredPosition = {-316, 44}, .sizeDelta = {96, 96}},
                                   "AdsButton", "video", "", theme.ribbon);
  // The three handlers copy this Ref and the card index, so they stay usable after this function
  // returns and do nothing once the manager is gone.
  const engine::Ref<DailyQuestUIManager> ref(&ui);
  // The order matters: ButtonPlayQuestMode takes no index, so the quest has to be chosen by
  // ButtonSetQuestMode first.
  OnClick(play, [ref, i] {
    if (!ref) return;
    ref->ButtonSetQuestMode(i);
    ref->ButtonPlayQuestMode();
  });
  OnClick(get, [ref, i] {
    if (ref) ref->ButtonGetQuestReward(i);
  });
  OnClick(ads, [ref, i] {
    if (ref) ref->ButtonSkipByAdsQuest(i);
  });

  GameObject* complete = b.Box(card, kFill, "CompleteInfo");
  // Placed 70 units right of and 70 below the centre of the picture's disc. That is about 99 units
  // away with a disc radius of 95, so the check mark sits on its lower right rim.
  GameObject* badge = b.Box(complete, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {190, -50},
                                      .sizeDelta = {76, 76}},
                            "CheckDisc");
  badge->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = IconSprite("disc"), .color = theme.positive, .raycastTarget = false});
  Icon(b, badge, {.anchoredPosition = {0, 0}, .sizeDelta = {50, 50}}, "Check", "check", theme.ribbonText);
  UseDisplayFont(b.Label(complete, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1}, .anchoredPosition = {260, -40},
                                    .sizeDelta = {-290, 90}},
                         "DoneLabel", 54, TextAnchor::MiddleLeft, theme.positive));
  b.Label(complete, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0, 0}, .anchoredPosition = {260, 110}, .sizeDelta = {-290, 60}},
          "NewQuestsIn", 36, TextAnchor::MiddleLeft, theme.bodyText);
  engine::Text* timer = b.Label(complete, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0, 0},
                                           .anchoredPosition = {260, 40}, .sizeDelta = {-290, 70}},
                                "TimerText", 52, TextAnchor::MiddleLeft, theme.ribbon);
  UseDisplayFont(timer);
  // The cards add their countdowns in order 0, 1, 2; the caller later appends the one under the
  // cards.
  timers.push_back(timer);
  complete->SetActive(false);
  return card;
}

// The congratulation group: the total reward and its button.
engine::Transform* Congrats(ScreenBuilder& b, GameObject* group, DailyQuestUIManager& ui) {
  // Fills the manager's reward text and group directly, and returns the button's transform for the
  // caller to store.
  const Theme& theme = Theme::Current();
  // Starts at the same height as the cards container and has the same width, 1030 high against
  // 1062, so it takes the cards' place. It is hidden below until the manager shows it.
  GameObject* congrats = b.Box(group, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                       .anchoredPosition = {0, -250}, .sizeDelta = {940, 1030}},
                               "CongratsGroup");
  RoundedPanel(congrats, theme.panel, true);
  Icon(b, congrats, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -190}, .sizeDelta = {260, 260}},
       "Trophy", "trophy", theme.coinGold);
  UseDisplayFont(b.Label(congrats, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -350},
                                    .sizeDelta = {-80, 110}},
                         "CongratsTitle", 72, TextAnchor::MiddleCenter, theme.ribbon));
  b.Label(congrats, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -470}, .sizeDelta = {-100, 130}},
          "CongratsText", 46, TextAnchor::MiddleCenter, theme.bodyText);
  GameObject* total = b.Box(congrats, {.anchoredPosition = {0, -130}, .sizeDelta = {420, 130}}, "TotalReward");
  Icon(b, total, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {70, 0}, .sizeDelta = {110, 110}}, "Coin",
       "coin", theme.coinGold);
  ui.totalRewardText = b.Label(total, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {60, 0}, .sizeDelta = {-140, 0}},
                               "TotalRewardText", 96, TextAnchor::MiddleCenter, theme.ribbon);
  UseDisplayFont(ui.totalRewardText);
  engine::Button* get = BigButton(b, congrats, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                                .anchoredPosition = {0, 60}, .sizeDelta = {560, 170}},
                                  "GetTotalRewardButton", "gw_take", theme.positive);
  // Same rule as for the cards: the handler outlives this function, so it holds a checked Ref
  // instead of the reference parameter.
  const engine::Ref<DailyQuestUIManager> ref(&ui);
  OnClick(get, [ref] {
    if (ref) ref->ButtonGetTotalReward();
  });
  ui.congratsGroup = congrats;
  congrats->SetActive(false);
  return &get->GetGameObject().GetTransform();
}

// The menu's quest button, under the settings button of the play screen, with its badge.
DailyQuestButtonNotifyControl* QuestButton(ScreenBuilder& b, GuiManager& gui, GameManager& gameManager,
                                           const engine::Json& tuning) {
  const Theme& theme = Theme::Current();
  GameObject* play = gui.gamePlay.Get();
  // Without a play screen there is nothing to hang the button on. The null result is passed on,
  // and the caller tests it before taking the object.
  if (!play) return nullptr;
  GameObject* holder = b.Box(play, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {100, -260},
                                    .sizeDelta = {130, 130}},
                             "DailyQuestsButton");
  // The control and the animator go on the holder, while the visible parts go under Body.
  // Switching Body off therefore hides the button without switching off the object that its
  // control lives on.
  GameObject* body = b.Box(holder, kFill, "Body");
  engine::Button* button = IconButton(b, body, kFill, "Button", "scroll", theme.ribbon);
  // The handler is picked by this name, so the string has to match an action that BindAction
  // knows.
  BindAction(*button, "ButtonShowDailyQuests", gui, gameManager);
  GameObject* badge = b.Box(body, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-10, -10},
                                   .sizeDelta = {60, 60}},
                            "Notify");
  auto* notify = holder->AddComponent<DailyQuestButtonNotifyControl>();
  notify->notifyImage =
      badge->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = IconSprite("pips1"), .color = theme.sign, .raycastTarget = false});
  // Kept in rising order: index 0 holds "pips1" and index 2 holds "pips3", so a count of n
  // corresponds to index n - 1. The badge itself starts with "pips1".
  for (const char* pips : {"pips1", "pips2", "pips3"}) notify->notifyImages.push_back(IconSprite(pips));
  // The component's own values serve as fallbacks, so a key missing from the tuning keeps the
  // default set in the class.
  notify->repeatNotify = data::Float(tuning, "repeatNotify", notify->repeatNotify);
  notify->waveNotify = data::Float(tuning, "waveNotify", notify->waveNotify);
  notify->animator = holder->AddComponent<engine::Animator>();
  notify->animator->SetController(GuiAnimation("QuestButton"));
  notify->body = body;
  return notify;
}

// The toast: a banner at the top of play, tapped to open the window.
DailyQuestNotifyControl* Toast(ScreenBuilder& b, GameObject* canvas, GuiManager& gui, const engine::Json& tuning) {
  const Theme& theme = Theme::Current();
  GameObject* toast = b.Box(canvas, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                     .anchoredPosition = {0, -340}, .sizeDelta = {900, 210}},
                            "DailyQuestNotify");
  // As with the quest button, the control and animator stay on the outer object, and the body is
  // what gets shown and hidden.
  GameObject* body = b.Box(toast, kFill, "Body");
  RoundedPanel(body, theme.panel, true);
  // Starts at zero width and height, so the banner does not appear at full size for a moment when
  // it is switched on before its animation has scaled it up.
  body->GetTransform().SetLocalScale({0, 0, 1});
  GameObject* disc = b.Box(body, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {105, 0},
                                  .sizeDelta = {150, 150}},
                           "Disc");
  disc->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = IconSprite("disc"), .color = theme.positive, .raycastTarget = false});
  Icon(b, body, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {105, 0}, .sizeDelta = {90, 90}}, "Check",
       "check", theme.ribbonText);
  UseDisplayFont(b.Label(body, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1}, .anchoredPosition = {200, -20},
                                .sizeDelta = {-230, 70}},
                         "ToastTitle", 48, TextAnchor::MiddleLeft, theme.positive));
  auto* notify = toast->AddComponent<DailyQuestNotifyControl>();
  notify->notifyText = b.Label(body, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0, 0}, .anchoredPosition = {200, 22},
                                      .sizeDelta = {-230, 110}},
                               "NotifyText", 40, TextAnchor::MiddleLeft, theme.bodyText);
  // The button is on the body, so the whole banner can be tapped; the disc and the check mark take
  // no raycasts and do not get in the way.
  auto* button = body->AddComponent<engine::Button>();
  const engine::Ref<DailyQuestNotifyControl> ref(notify);
  OnClick(button, [ref] {
    if (ref) ref->ButtonOpenDailyQuests();
  });
  notify->pauseTime = data::Float(tuning, "pauseTime", notify->pauseTime);
  notify->animator = toast->AddComponent<engine::Animator>();
  notify->animator->SetController(GuiAnimation("QuestToast"));
  notify->body = body;
  // Hidden after the animator and the control have their references. The toast object itself stays
  // active.
  body->SetActive(false);
  (void)gui;
  return notify;
}

}  // namespace

void BuildDailyQuests(engine::World& world, engine::Transform* parent, GuiManager& gui, GameManager& gameManager,
                      DailyQuestsControl& quests) {
  // Begins as an empty object, so that when the resource is missing or is not a JSON object the
  // lookups below still work and return their fallbacks.
  engine::Json tuning = engine::Json::object();
  if (auto loaded = engine::Resources::LoadJson("Gui/DailyQuests"); loaded && loaded->is_object())
    tuning = std::move(*loaded);
  else
    engine::Log::Error("[DailyQuestsBuilder] Gui/DailyQuests is missing: the window takes its defaults");
  const Theme& theme = Theme::Current();
  // The builder is given the tuning, so it is created after loading has settled what that holds.
  ScreenBuilder b(world, tuning);

  GameObject* canvas = world.CreateGameObject("DailyQuestsCanvas", parent);
  canvas->AddComponent<engine::RectTransform>();
  // A match of 0.5 weighs the screen's width and height equally when scaling, so the layout adapts
  // to both tall and wide screens.
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  // Canvases with a lower sorting order are drawn beneath this one.
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 7});

  // The canvas gets the toast, the fade and the panel in this order, so the fade dims the toast
  // but not the window.
  DailyQuestNotifyControl* toast = Toast(b, canvas, gui, tuning);
  GameObject* fade = b.Box(canvas, kFill, "FadeImage");
  // Clear and without raycasts, so it neither shows nor blocks play while the window is closed. It
  // lies outside the panel, so switching the panel off does not switch it off.
  auto* fadeImage = fade->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear(), .raycastTarget = false});

  // The panel: a clear full-screen target (a tap on it closes), the sliding group, the coins.
  GameObject* panel = b.Box(canvas, kFill, "DailyQuestsPopUp");
  panel->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear()});
  // The group hangs by its top edge from the top of the screen, so a positive y moves it up and
  // out of view. At 1900 its lower edge is 1900 - 1560 = 340 units above the screen; a value below
  // 1560 would leave part of it showing.
  const float closedY = data::Float(tuning, "closedY", 1900);
  GameObject* group = b.Box(panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                    .anchoredPosition = {0, closedY}, .sizeDelta = {1020, 1560}},
                            "MovingGroup");
  RoundedPanel(group, theme.screen, true);
  GameObject* ribbon = b.Box(group, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -110},
                                     .sizeDelta = {700, 150}},
                             "Ribbon");
  RoundedPanel(ribbon, theme.ribbon, true);
  Icon(b, ribbon, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {80, 0}, .sizeDelta = {96, 96}}, "Icon",
       "scroll", theme.ribbonText);
  UseDisplayFont(b.Label(ribbon, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {50, 0}, .sizeDelta = {-200, -30}},
                         "Title", 64, TextAnchor::MiddleCenter, theme.ribbonText));
  // Taps on the cross go through the GUI action of this name, not through the quest manager.
  BindAction(*CloseCross(b, group, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-80, -110},
                                    .sizeDelta = {120, 120}}),
             "ButtonCloseDailyQuests", gui, gameManager);

  // The manager has to exist before the cards and the congratulation group, because their button
  // handlers hold references to it.
  auto* ui = panel->AddComponent<DailyQuestUIManager>();
  GameObject* cards = b.Box(group, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                    .anchoredPosition = {0, -250}, .sizeDelta = {940, kCards * (kCardHeight + kCardGap)}},
                            "Cards");
  std::vector<engine::Text*> timers;
  for (int i = 0; i < kCards; ++i) Card(b, cards, i, *ui, timers);
  ui->cardsGroup = cards;
  // Built after the cards, so it lies in front of them where the two overlap.
  ui->getTotalRewardButtonGo = Congrats(b, group, *ui);

  // The countdown under the cards.
  GameObject* countdown = b.Box(group, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                        .anchoredPosition = {0, 40}, .sizeDelta = {900, 150}},
                                "Countdown");
  Icon(b, countdown, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {60, 0}, .sizeDelta = {80, 80}},
       "Clock", "clock", theme.nonActiveColor);
  b.Label(countdown, {.anchorMin = {0, 0.5f}, .anchorMax = {1, 1}, .anchoredPosition = {60, 0}, .sizeDelta = {-140, 0}},
          "NewQuestsIn", 38, TextAnchor::MiddleLeft, theme.nonActiveColor);
  // This countdown is outside the cards, so it does not depend on a card showing its rewarded
  // look. It becomes the fourth entry in timers.
  engine::Text* timer = b.Label(countdown, {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .anchoredPosition = {60, 0},
                                            .sizeDelta = {-140, 0}},
                                "TimerText", 60, TextAnchor::MiddleLeft, theme.ribbonText);
  UseDisplayFont(timer);
  timers.push_back(timer);

  // The coins of the flight, over everything of the window.
  ui->coinsParticlesGo = &BuildUiParticles(b, panel, "CoinsParticles", data::Section(tuning, "coinParticles"), "coin")->GetGameObject();
  ui->coinsPerFlight = tuning.value("coinCount", ui->coinsPerFlight);
  // Without a tuned curve the coins move evenly from 0 to 1 in half a second.
  ui->coinsMovingCurve = data::Curve(tuning, "coinsMovingCurve", engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
  // Null when the GUI has no coins text, so the flight then has no target.
  ui->coinsTarget = gui.coinsText ? &gui.coinsText->GetGameObject().GetTransform() : nullptr;
  ui->totalRewardCount = tuning.value("totalRewardCount", ui->totalRewardCount);
  ui->dailyQuestNotifyControl = toast;
  ui->dailyQuestButtonNotifyControl = QuestButton(b, gui, gameManager, tuning);
  // The lookup captures nothing, so the manager can keep it and ask for sprites by name long after
  // this function has returned.
  ui->iconOf = [](const std::string& name) { return IconSprite(name); };

  auto* drag = panel->AddComponent<DailyQuestDragControl>();
  // This is the group that was placed at closedY above, so the control starts from a closed
  // window.
  drag->movingGroupRect = engine::RectTransform::Of(*group);
  drag->fadeImage = fadeImage;
  // The quest button is missing when there is no play screen, so the pointer is tested before its
  // object is taken.
  drag->dailyQuestButtonGo = ui->dailyQuestButtonNotifyControl ? &ui->dailyQuestButtonNotifyControl->GetGameObject() : nullptr;
  // Both fallbacks ease from 0 to 1; opening takes 0.35 seconds and closing a little less, 0.25.
  drag->openCurve = data::Curve(tuning, "openCurve", engine::AnimationCurve::EaseInOut(0, 0, 0.35f, 1));
  drag->closeCurve = data::Curve(tuning, "closeCurve", engine::AnimationCurve::EaseInOut(0, 0, 0.25f, 1));
  drag->closeFactor = data::Float(tuning, "closeFactor", drag->closeFactor);
  drag->swipeCloseTime = data::Float(tuning, "swipeCloseTime", drag->swipeCloseTime);
  drag->fadeTime = data::Float(tuning, "fadeTime", drag->fadeTime);
  drag->fadeStrength = data::Float(tuning, "fadeStrength", drag->fadeStrength);

  auto* timerComponent = panel->AddComponent<DailyQuestsTimer>();
  // Assigned after the last push_back, so the list holds the three card countdowns followed by the
  // one under the cards.
  timerComponent->cardTexts = timers;

  // From here on the quests control can reach the window and the toast, which were fully set up
  // above.
  quests.dailyQuestUIManager = ui;
  quests.dailyQuestNotifyControl = toast;
  gui.dailyQuestsPopUp = panel;
  gui.popUpWindows.emplace_back(panel);  // the back key closes it at once
  // Hooks the quests into the player data saving, if there is a collector. The assignment replaces
  // a handler set earlier, and the Ref makes the hook do nothing once the quests control is gone.
  if (gameManager.pdCollector)
    gameManager.pdCollector->questsHook.saving = [ref = engine::Ref<DailyQuestsControl>(&quests)](PlayerDataCollectorModule&) {
      if (ref) ref->SaveQuests(false);
    };
  // Closes the window as the final step. The toast and the quest button are not under this panel,
  // so they keep working while it is hidden.
  panel->SetActive(false);
}

}  // namespace thunk::scene
