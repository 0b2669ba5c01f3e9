/*
 * Builds the counter rows of the game modes on a canvas of their own and hands each mode's counter
 * to GamePlayModule. BuildRow makes the common part: a framed widget with slots, hidden bars over
 * them and an animator that pulses the row. BuildCounterBars then adds the mode's own component to
 * the widget and gives it either the bars' parent or the bars themselves. The widgets are hidden
 * at the end, once wired, and wait for play to show them.
 */
#include "scene/CounterBarsBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "modes/boom/BoomAttemptCounter.h"
#include "modes/endless/EndlessPrizeCounterControl.h"
#include "modes/fight/FightPositionCounter.h"
#include "modes/meditation/ZenComboCounterBarControl.h"
#include "modes/meditation/ZenComboCounterControl.h"
#include "modes/race/RacLivesCounterControl.h"
#include "modes/target/TargetChestCounterControl.h"
#include "play/GamePlayModule.h"
#include "scene/SceneData.h"

namespace thunk::scene {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Every object of the rows is made here, so each has a RectTransform before other UI components
// are added to it.
GameObject* Rect(engine::World& world, GameObject* parent, const std::string& name, engine::RectDef def) {
  GameObject* g = world.CreateGameObject(name, &parent->GetTransform());
  g->AddComponent<engine::RectTransform>(def);
  return g;
}

// A pulse of the whole row on a full row; step triggers only mark the count.
std::shared_ptr<const engine::AnimatorController> RowController(const std::string& name, int steps) {
  // Idle holds the scale at 1, so a row always rests at its normal size after a pulse.
  engine::AnimationClip idle{.name = name + "Idle", .length = 0.1f};
  idle.tracks.push_back({.path = "", .property = AnimatedProperty::LocalScaleX, .curve = AnimationCurve::Constant(0, 0.1f, 1)});
  idle.tracks.push_back({.path = "", .property = AnimatedProperty::LocalScaleY, .curve = AnimationCurve::Constant(0, 0.1f, 1)});
  engine::AnimationClip pulse{.name = name + "Pulse", .length = 0.45f};
  // Swells to 1.18 at 0.12 s, dips to 0.96 at 0.3 s and is back at 1 at 0.45 s, the clip's length,
  // so the change to Idle makes no jump.
  const AnimationCurve swell{{0, 1, 0, 0}, {0.12f, 1.18f, 0, 0}, {0.3f, 0.96f, 0, 0}, {0.45f, 1, 0, 0}};
  pulse.tracks.push_back({.path = "", .property = AnimatedProperty::LocalScaleX, .curve = swell});
  pulse.tracks.push_back({.path = "", .property = AnimatedProperty::LocalScaleY, .curve = swell});
  engine::AnimatorController c{.name = name, .defaultState = "Idle"};
  // All four names are declared, but zenGoldenRushExit has no transition below: setting it leaves
  // the row as it is.
  for (const char* trigger : {"fullPrize", "full", "zenGoldenRushEnter", "zenGoldenRushExit"})
    c.parameters.push_back({.name = trigger});
  // Both ends are included: a row of 3 gets "0", "1", "2" and "3", one for each possible count,
  // the empty row too.
  for (int i = 0; i <= steps; ++i) c.parameters.push_back({.name = std::to_string(i)});
  c.states = {{.name = "Idle", .clip = engine::AnimationClip::Create(std::move(idle))},
              {.name = "Pulse", .clip = engine::AnimationClip::Create(std::move(pulse))}};
  for (const char* trigger : {"fullPrize", "full", "zenGoldenRushEnter"})
    c.transitions.push_back({.from = "", .to = "Pulse", .conditions = {{.parameter = trigger}}});
  c.transitions.push_back({.from = "Pulse", .to = "Idle", .hasExitTime = true});
  return engine::AnimatorController::Create(std::move(c));
}

// The parts of a built row that callers need. The pointers own nothing, as the world creates the
// objects; items holds the bars from left to right.
struct Row {
  GameObject* widget = nullptr;
  GameObject* bars = nullptr;
  std::vector<GameObject*> items;
};

// A widget of n bars in a line, centred at y pixels below the top, each bar over a slot.
Row BuildRow(engine::World& world, GameObject* canvas, const std::string& name, int n, float y, Color color,
             const engine::Json& tuning) {
  const float w = data::Float(tuning, "barWidth", 64), h = data::Float(tuning, "barHeight", 26);
  const float gap = data::Float(tuning, "barGap", 10);
  // No gap after the last bar: 3 bars of 64 with gaps of 10 make 3 * 64 + 2 * 10 = 212.
  const float width = n * w + (n - 1) * gap;
  Row row;
  row.widget = Rect(world, canvas, name,
                    {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -y}, .sizeDelta = {width + 24, h + 24}});
  GameObject* frame = Rect(world, row.widget, "Frame", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  frame->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::FromBytes(20, 24, 40, 150)});
  // Slots and bars have separate parents, so the children of Bars are bars alone and can be
  // counted or indexed as such. Slots is created first to lie beneath.
  GameObject* slots = Rect(world, row.widget, "Slots", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  row.bars = Rect(world, row.widget, "Bars", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  for (int i = 0; i < n; ++i) {
    // Centres are measured from the middle of the row: for 3 bars of 64 they are -106 + 32 = -74,
    // then 0, then 74.
    const float x = -width / 2 + w / 2 + i * (w + gap);
    GameObject* slot = Rect(world, slots, "Slot" + std::to_string(i + 1), {.anchoredPosition = {x, 0}, .sizeDelta = {w, h}});
    slot->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::FromBytes(255, 255, 255, 46)});
    // Six pixels smaller than the slot each way, which leaves a 3-pixel rim of it showing.
    GameObject* bar = Rect(world, row.bars, "Bar" + std::to_string(i + 1), {.anchoredPosition = {x, 0}, .sizeDelta = {w - 6, h - 6}});
    bar->AddComponent<engine::UiImage>(engine::UiImageDef{.color = color});
    // An empty row is the starting state; the slots stay visible to show how many bars there can
    // be.
    bar->SetActive(false);
    row.items.push_back(bar);
  }
  row.widget->AddComponent<engine::Animator>()->SetController(RowController(name, n));
  return row;
}

// The four-segment combo meter under the Meditation bars, each segment filling from its left
// edge. Nothing in play fills it, so it stays hidden.
void BuildComboMeter(engine::World& world, GameObject* zen, const engine::Json& tuning, Color color) {
  const float w = data::Float(tuning, "meterSegmentWidth", 120), h = data::Float(tuning, "meterSegmentHeight", 14);
  const float gap = data::Float(tuning, "barGap", 10);
  // Four segments are assumed here while the loop runs to kSegments, so the two have to agree.
  // With the defaults this is 4 * 120 + 3 * 10 = 510.
  const float width = 4 * w + 3 * gap;
  // Hung from the bottom edge of the Meditation widget: with a height of 14 the meter's centre is
  // 26 below that edge.
  GameObject* meter = Rect(world, zen, "ZenComboCounter",
                           {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, -h - 12}, .sizeDelta = {width, h}});
  auto* control = meter->AddComponent<ZenComboCounterControl>();
  for (int i = 0; i < ZenComboCounterControl::kSegments; ++i) {
    const float x = -width / 2 + w / 2 + i * (w + gap);
    const std::string n = std::to_string(i + 1);
    GameObject* slot = Rect(world, meter, "Slot" + n, {.anchoredPosition = {x, 0}, .sizeDelta = {w, h}});
    slot->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::FromBytes(255, 255, 255, 46)});
    // The pivot is on the left edge, hence the shift by w / 2: the first segment has its centre at
    // -195 and starts at -255. Changing its width then moves only the right end.
    GameObject* fill = Rect(world, meter, "Segment" + n,
                            {.pivot = {0, 0.5f}, .anchoredPosition = {x - w / 2, 0}, .sizeDelta = {w, h}});
    fill->AddComponent<engine::UiImage>(engine::UiImageDef{.color = color});
    control->bar[static_cast<size_t>(i)] = fill->GetComponent<engine::RectTransform>();
  }
  meter->SetActive(false);
}

}  // namespace

void BuildCounterBars(engine::World& world, engine::Transform* root, GamePlayModule& play, const engine::Json& tuning) {
  GameObject* canvas = world.CreateGameObject("CounterBarsCanvas", root);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  // Under the screen controller's canvas: its windows and its dimming layer cover the bars.
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 4});
  // The mode widgets share this height and would cover each other if two were shown at once.
  const float y = data::Float(tuning, "top", 300);
  const Color gold = data::ColorOf(tuning, "gold", Color::FromBytes(255, 196, 40, 255));
  const Color red = data::ColorOf(tuning, "red", Color::FromBytes(236, 72, 64, 255));
  const Color blue = data::ColorOf(tuning, "blue", Color::FromBytes(72, 160, 255, 255));
  const Color green = data::ColorOf(tuning, "green", Color::FromBytes(96, 210, 120, 255));

  Row race = BuildRow(world, canvas, "RacLivesCounter", 3, y, red, tuning);
  auto* lives = race.widget->AddComponent<RacLivesCounterControl>();
  // This counter gets the parent of the bars, not a list, so the order in which BuildRow creates
  // them matters.
  lives->barsParent = &race.bars->GetTransform();
  lives->animator = race.widget->GetComponent<engine::Animator>();
  play.racLivesCounterControl = lives;

  Row endless = BuildRow(world, canvas, "EndlessPrizeCounter", 10, y, gold, tuning);
  auto* prize = endless.widget->AddComponent<EndlessPrizeCounterControl>();
  prize->barsParent = &endless.bars->GetTransform();
  prize->anim = endless.widget->GetComponent<engine::Animator>();
  play.endlessPrizeCounterControl = prize;

  Row target = BuildRow(world, canvas, "TargetChestCounter", 8, y, gold, tuning);
  auto* chest = target.widget->AddComponent<TargetChestCounterControl>();
  chest->barsParent = &target.bars->GetTransform();
  chest->anim = target.widget->GetComponent<engine::Animator>();
  play.targetChestCounterControl = chest;

  Row zen = BuildRow(world, canvas, "ZenComboCounterBar", 8, y, blue, tuning);
  auto* combo = zen.widget->AddComponent<ZenComboCounterBarControl>();
  combo->barsParent = &zen.bars->GetTransform();
  combo->anim = zen.widget->GetComponent<engine::Animator>();
  play.zenComboCounterBarControl = combo;
  // A child of the Meditation widget, so it can be seen only while that row is shown.
  BuildComboMeter(world, zen.widget, tuning, blue);

  // Boom: one bar a possible attempt, switched by its image, with the "+" for more.
  const int attempts = tuning.value("boomAttempts", 5);
  // The tuned number of attempts sets the slots, the bars and the step triggers alike.
  Row boom = BuildRow(world, canvas, "BoomAttemptCounter", attempts, y, red, tuning);
  auto* boomCounter = boom.widget->AddComponent<BoomAttemptCounter>();
  for (GameObject* bar : boom.items) {
    // BuildRow leaves its bars inactive, and an enabled image on an inactive object would still
    // not draw. So the objects are switched on and the images off, leaving the image as the only
    // switch.
    bar->SetActive(true);
    auto* image = bar->GetComponent<engine::UiImage>();
    image->SetEnabled(false);
    boomCounter->bars.emplace_back(image);
  }
  const float barWidth = data::Float(tuning, "barWidth", 64);
  // Anchored to the widget's right edge: a bar width of 64 puts the centre 38.4 beyond it, so the
  // 40-wide mark starts 18.4 clear of the row.
  GameObject* plus = Rect(world, boom.widget, "Plus", {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f},
                                                       .anchoredPosition = {barWidth * 0.6f, 0}, .sizeDelta = {40, 40}});
  // Two crossed bars of 36 by 10 draw the sign without a sprite or a font.
  Rect(world, plus, "H", {.sizeDelta = {36, 10}})->AddComponent<engine::UiImage>(engine::UiImageDef{.color = gold});
  Rect(world, plus, "V", {.sizeDelta = {10, 36}})->AddComponent<engine::UiImage>(engine::UiImageDef{.color = gold});
  boomCounter->plusGo = plus;
  play.boomAttemptCounter = boomCounter;

  // Fight: the opponent's row above the player's, ten marks each.
  Row enemy = BuildRow(world, canvas, "FightPositionCounter", 10, y, red, tuning);
  // Parented to the opponent's widget, so both rows are shown and hidden as one.
  Row player = BuildRow(world, enemy.widget, "PlayerRow", 10, 0, green, tuning);
  // Replaces the position BuildRow gave it. With bars 26 high this is 66 below the top of the
  // opponent's widget, whose own centre is 25 below it, so the two rows are 41 apart.
  player.widget->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -data::Float(tuning, "barHeight", 26) - 40});
  auto* fight = enemy.widget->AddComponent<FightPositionCounter>();
  // The marks are passed one by one and are still inactive, so both fighters start with none.
  for (GameObject* mark : enemy.items) fight->enemyCount.emplace_back(mark);
  for (GameObject* mark : player.items) fight->playerCount.emplace_back(mark);
  play.fightPositionCounter = fight;

  // The player's row is not listed because it goes with its parent; its own flag stays on, and it
  // appears as soon as the opponent's widget does.
  for (GameObject* widget : {race.widget, endless.widget, target.widget, zen.widget, boom.widget, enemy.widget})
    widget->SetActive(false);
}

}  // namespace thunk::scene
