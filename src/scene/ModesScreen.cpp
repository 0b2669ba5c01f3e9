/*
 * Builds the mode selection screen and loads the list of mode cards behind it, both from one JSON
 * document. The screen builder first fills the manager's card list, then creates the canvas,
 * window, carousel, controls and particle bursts, storing the objects that change later in the
 * manager, the screen control or the scroller. Cards are not made here directly: the scroller
 * receives a callback that builds one by template name. Presses go either to the screen control,
 * for opening and leaving, or to the manager, for playing, buying and unlocking.
 */
#include "scene/ModesScreen.h"

#include <memory>

#include "core/hub/ClassProvider.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/UiImage.h"
#include "play/CameraControl.h"
#include "play/ModeScroll.h"
#include "play/ModeTable.h"
#include "play/ModesManager.h"
#include "scene/ParticlesBuilder.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/ShapePainter.h"
#include "screens/ModesScreenControl.h"

namespace thunk::scene {
namespace {

using engine::GameObject;
using engine::RectDef;
using engine::Vector2;

using data::Section;
using data::Vec2;

// A picture from a {"size", "pixels", "shapes"} entry of the data's "pictures".
std::shared_ptr<engine::Sprite> Picture(const engine::Json& data, const std::string& name) {
  // The pixel size falls back to the layout size, so an entry with neither is a 100 by 100 picture
  // painted at 100 by 100 pixels.
  const engine::Json& p = Section(Section(data, "pictures"), name.c_str());
  const Vector2 size = Vec2(p, "size", {100, 100});
  const Vector2 pixels = Vec2(p, "pixels", size);
  return PaintSprite(static_cast<int>(pixels.x), static_cast<int>(pixels.y), size,
                     p.value("shapes", engine::Json::array()), name.c_str());
}

// Pictures ignore the pointer unless the caller asks otherwise, which keeps decorations from
// catching presses meant for what lies under them.
engine::UiImage* Image(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name,
                       std::shared_ptr<engine::Sprite> sprite, bool raycast = false) {
  GameObject* g = b.Box(parent, rect, name);
  return g->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = std::move(sprite), .raycastTarget = raycast});
}

// Paths are relative to the card that carries the Animator. They must match the object names given
// in BuildModeCard, such as "Lock/Shackle".
engine::AnimationTrack Track(std::string path, engine::AnimatedProperty property, engine::AnimationCurve curve) {
  return {std::move(path), property, std::move(curve)};
}

// Locked: the lock and the veil show. Open: both hidden. Unlocking: the shackle lifts, the
// lock swells and shrinks away, then the card is open.
std::shared_ptr<const engine::AnimatorController> LockController() {
  using engine::AnimatedProperty;
  using engine::AnimationCurve;
  // Built on the first call and then shared by every card, so the clips exist only once.
  static const auto controller = [] {
    auto on = [](float t) { return AnimationCurve::Constant(0, t, 1); };
    auto off = [](float t) { return AnimationCurve::Constant(0, t, 0); };
    // Besides showing the lock, this clip sets the scale back to 1 and the shackle to 58.
    // Unlocking ends with scale 0 and the shackle at 90, so a card locked again after it would
    // otherwise have an invisible lock.
    auto locked = engine::AnimationClip::Create(
        {.name = "Locked", .tracks = {Track("Veil", AnimatedProperty::Active, on(0.1f)),
                                      Track("Lock", AnimatedProperty::Active, on(0.1f)),
                                      Track("Lock", AnimatedProperty::LocalScaleX, on(0.1f)),
                                      Track("Lock", AnimatedProperty::LocalScaleY, on(0.1f)),
                                      Track("Lock/Shackle", AnimatedProperty::LocalPositionY,
                                            AnimationCurve::Constant(0, 0.1f, 58))}});
    // Scale and shackle need no tracks here, since the whole lock is inactive.
    auto open = engine::AnimationClip::Create(
        {.name = "Open", .tracks = {Track("Veil", AnimatedProperty::Active, off(0.1f)),
                                    Track("Lock", AnimatedProperty::Active, off(0.1f))}});
    // Each key starts with time and value: full size until 0.35, 1.25 at 0.5, then down to 0 at
    // 0.8.
    AnimationCurve swell({{0, 1, 0, 0}, {0.35f, 1, 0, 0}, {0.5f, 1.25f, 0, 0}, {0.8f, 0, -6, 0}});
    // The steps are timed against each other: the shackle rises from 58 to 90 by 0.3, the swell
    // starts at 0.35, the veil goes at 0.56 and the lock at 0.8, just as its scale reaches 0. The
    // paired keys 0.01 apart make near-instant switches. Moving one time means checking the
    // others.
    auto unlocking = engine::AnimationClip::Create(
        {.name = "Unlocking",
         .tracks = {Track("Veil", AnimatedProperty::Active, AnimationCurve({{0, 1, 0, 0}, {0.55f, 1, 0, 0}, {0.56f, 0, 0, 0}})),
                    Track("Lock", AnimatedProperty::Active, AnimationCurve({{0, 1, 0, 0}, {0.79f, 1, 0, 0}, {0.8f, 0, 0, 0}})),
                    Track("Lock", AnimatedProperty::LocalScaleX, swell),
                    Track("Lock", AnimatedProperty::LocalScaleY, swell),
                    Track("Lock/Shackle", AnimatedProperty::LocalPositionY,
                          AnimationCurve::EaseInOut(0, 58, 0.3f, 90))}});
    // The three parameter transitions name no source state. Unlocking needs no parameter to
    // finish: its exit time of 1 leads to Open once the clip has played through. A card that
    // receives no parameter stays in the default Locked state.
    return engine::AnimatorController::Create({
        .name = "ModeCardLock",
        .parameters = {{.name = "EnableLock"}, {.name = "DisableLock"}, {.name = "Unlock"}},
        .states = {{.name = "Locked", .clip = locked}, {.name = "Open", .clip = open},
                   {.name = "Unlocking", .clip = unlocking}},
        .transitions = {{.from = "", .to = "Unlocking", .conditions = {{.parameter = "Unlock"}}},
                        {.from = "", .to = "Locked", .conditions = {{.parameter = "EnableLock"}}},
                        {.from = "", .to = "Open", .conditions = {{.parameter = "DisableLock"}}},
                        {.from = "Unlocking", .to = "Open", .hasExitTime = true, .exitTime = 1}},
        .defaultState = "Locked",
    });
  }();
  return controller;
}

// The match is exact, including case. None doubles as the "not found" answer, which LoadModeCards
// uses to reject a card.
GameMode ModeNamed(const std::string& name) {
  for (const ModeRow& row : ModeRows())
    if (name == row.name) return row.mode;
  return GameMode::None;
}

}  // namespace

// Clearing first lets a repeated load replace the list instead of adding to it. If the data has no
// card array, the list stays empty. A missing pause value keeps the one the manager already has.
void LoadModeCards(ModesManager& manager, const engine::Json& data) {
  manager.items.clear();
  manager.unlockPauseValue = data::Float(data, "unlockPauseValue", manager.unlockPauseValue);
  const auto cards = data.find("cards");
  if (cards == data.end() || !cards->is_array()) {
    engine::Log::Error("[ModesScreen] Modes/ModeCards has no cards");
    return;
  }
  for (const auto& c : *cards) {
    ModeData card;
    // The index is the position in the manager's list, not in the data, so skipped cards leave no
    // gap. With a bad second card out of three, the error reports 1 and the third card then also
    // gets 1.
    card.index = static_cast<int>(manager.items.size());
    card.mode = ModeNamed(c.value("mode", ""));
    const std::string kind = c.value("unlockType", "");
    if (card.mode == GameMode::None || (kind != "Money" && kind != "Quest")) {
      engine::Log::Error("[ModesScreen] card " + std::to_string(card.index) + ": unknown mode or kind, skipped");
      continue;
    }
    // The check above let only two kinds through, so anything other than Money is Quest here.
    card.unlockType = kind == "Money" ? ModeUnlockType::Money : ModeUnlockType::Quest;
    card.unlockPrice = c.value("unlockPrice", 0);
    card.cardTemplate = c.value("cardTemplate", "");
    manager.items.push_back(card);
  }
}

// The name is both the template key and the name of the new object. An unknown name returns null
// before anything is created, so callers must be ready for that.
GameObject* BuildModeCard(engine::World& world, const engine::Json& data, const std::string& name,
                          engine::Transform* parent) {
  const engine::Json& templates = Section(data, "templates");
  if (!templates.contains(name)) {
    engine::Log::Error("[ModesScreen] no card template \"" + name + "\"");
    return nullptr;
  }
  const engine::Json& t = templates[name];
  const Vector2 size = Vec2(data, "cardSize", {600, 860});
  ScreenBuilder b(world, Section(data, "screen"));
  GameObject* card = world.CreateGameObject(name, parent);
  // Kept inactive while its parts are added and switched on at the end, so that when the card
  // first becomes active the children its animation addresses are already there.
  card->SetActive(false);
  // Anchored to the parent's left edge at mid-height, so a card's horizontal position counts from
  // the left end of the strip.
  card->AddComponent<engine::RectTransform>(RectDef{.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .sizeDelta = size});
  const Vector2 pixels = Vec2(data, "cardPixels", {300, 430});
  // This is a copy, so appending the template's shapes leaves the shared card data unchanged for
  // the next card. The common base comes first and the template's own shapes follow.
  engine::Json shapes = data.value("cardBase", engine::Json::array());
  for (const auto& s : t.value("shapes", engine::Json::array())) shapes.push_back(s);
  // Anchors from 0 to 1 with a zero size delta make the picture fill the card, whatever size the
  // data gives it.
  Image(b, card, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Face",
        PaintSprite(static_cast<int>(pixels.x), static_cast<int>(pixels.y), size, shapes, name.c_str()));
  const engine::Json& titleRect = Section(data, "cardTitle");
  engine::Text* title = b.Label(card, {.anchoredPosition = Vec2(titleRect, "position", {0, -340}),
                                       .sizeDelta = Vec2(titleRect, "size", {520, 110})},
                                name + "Title", titleRect.value("fontSize", 72), engine::TextAnchor::MiddleCenter);
  title->SetColor(engine::Color::White());
  // The lock: a veil over the face and a padlock whose shackle lifts when it opens.
  Image(b, card, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Veil", Picture(data, "Veil"));
  GameObject* lock = b.Box(card, {.anchoredPosition = Vec2(data, "lockPosition", {0, 60}), .sizeDelta = {240, 300}},
                           "Lock");
  // The height of 58 is repeated in the Locked clip and at the start of Unlocking. Change all
  // three together, or the shackle jumps when the animation takes over.
  Image(b, lock, {.anchoredPosition = {0, 58}, .sizeDelta = {240, 300}}, "Shackle", Picture(data, "Shackle"));
  Image(b, lock, {.anchoredPosition = {0, -40}, .sizeDelta = {240, 200}}, "Body", Picture(data, "LockBody"));
  card->AddComponent<engine::Animator>()->SetController(LockController());
  card->SetActive(true);
  return card;
}

// The provider's manager must be set before this call, or no screen is built. Missing data is only
// logged: the empty object stands in, the card list ends up empty and the layout uses the defaults
// written here.
void BuildModesScreen(engine::World& world, engine::Transform* root, ClassProvider& provider) {
  ModesManager* manager = provider.modesManager.Get();
  if (!manager) return;
  engine::Json data = engine::Json::object();
  if (auto loaded = engine::Resources::LoadJson("Modes/ModeCards"); loaded && loaded->is_object())
    data = std::move(*loaded);
  else
    engine::Log::Error("[ModesScreen] Modes/ModeCards is missing");
  LoadModeCards(*manager, data);
  const engine::Json& screen = Section(data, "screen");
  const engine::Json& carousel = Section(data, "carousel");

  GameObject* canvas = world.CreateGameObject("ModesCanvas", root);
  canvas->AddComponent<engine::RectTransform>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{
      .referenceResolution = Vec2(carousel, "referenceResolution", {1080, 1920}),
      .screenMatchMode = engine::ScreenMatchMode::Expand});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 5});
  ScreenBuilder b(world, screen);
  // Sits on the canvas rather than the window, so it is not switched off with the window it opens.
  auto* control = canvas->AddComponent<ModesScreenControl>();

  // The plain button that opens the screen, at the top right of the play screen.
  {
    const engine::Json& button = Section(screen, "modesButton");
    engine::UiImage* image = Image(b, canvas,
                                   {.anchorMin = {1, 1}, .anchorMax = {1, 1},
                                    .anchoredPosition = Vec2(button, "position", {-110, -300}),
                                    .sizeDelta = Vec2(button, "size", {150, 150})},
                                   "ModesButton", Picture(data, "ModesButton"), true);
    image->GetGameObject().AddComponent<engine::Button>()->onClick.Add(control, &ModesScreenControl::ButtonModes);
    control->modesButton = &image->GetGameObject();
  }

  GameObject* window = b.Box(canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "ModesWindow");
  // Hidden from the start; the children below are still created and wired under the inactive
  // window.
  window->SetActive(false);
  control->modesWindow = window;
  window->AddComponent<engine::UiImage>(
      engine::UiImageDef{.color = ColorFrom(screen, "backdrop", engine::Color::FromBytes(24, 32, 56, 235))});
  Image(b, window, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Glow", Picture(data, "Glow"));

  // The strip: the cards side by side; its left edge at the screen's left.
  const float stripY = data::Float(screen, "stripY", 120);
  // The pivot is on the left edge, so an x of 0 puts the strip's start at the window's left side.
  // Its height follows the card size from the same data key that BuildModeCard reads, with the
  // same default.
  GameObject* strip = b.Box(window,
                            {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                             .anchoredPosition = {0, stripY}, .sizeDelta = {1080, Vec2(data, "cardSize", {600, 860}).y}},
                            "Content");
  // Fully transparent: it adds nothing to the look but gives the strip a surface for the drag area
  // added below.
  strip->AddComponent<engine::UiImage>(engine::UiImageDef{.color = {1, 1, 1, 0}});
  auto* scroll = strip->AddComponent<ModeScroll>();
  scroll->content = strip->GetComponent<engine::RectTransform>();
  scroll->scaler = scaler;
  scroll->curve = data::Curve(carousel, "curve", engine::AnimationCurve::EaseInOut(0, 0, 0.35f, 1));
  // The scroller's own value is the fallback here and in the next two lines, so absent keys leave
  // its defaults in force.
  scroll->swipeDeadZone = data::Float(carousel, "swipeDeadZone", scroll->swipeDeadZone);
  scroll->stepX = data::Float(carousel, "stepX", scroll->stepX);
  scroll->firstDateScrollPause = data::Float(carousel, "firstDateScrollPause", scroll->firstDateScrollPause);
  // The cards' look stays with the data; the carousel builds them when it first shows.
  auto shared = std::make_shared<engine::Json>(data);
  engine::World* w = &world;
  // The callback outlives this function, so it shares ownership of a copy of the data instead of
  // referring to the local one. The world is held as a plain pointer and must outlive the
  // scroller.
  scroll->buildCard = [w, shared](const std::string& name, engine::Transform* parent) {
    return BuildModeCard(*w, *shared, name, parent);
  };
  auto* drag = strip->AddComponent<engine::DragArea>();
  drag->onPointerDown.Add(scroll, &ModeScroll::OnPointerDown);
  drag->onBeginDrag.Add(scroll, &ModeScroll::OnBeginDrag);
  drag->onDrag.Add(scroll, &ModeScroll::OnDrag);
  drag->onPointerUp.Add(scroll, &ModeScroll::OnPointerUp);

  // Name above, description and controls below the card in focus.
  const engine::Color accent = ColorFrom(screen, "accent", look::kAccent);
  // Positions follow stripY so the texts move with the cards. With the defaults of 120 and a card
  // height of 860, the cards span -310 to 550, the name is centred at 680 and the description at
  // -420.
  manager->modeNameText = b.Label(window, {.anchoredPosition = {0, stripY + 560}, .sizeDelta = {960, 150}}, "ModeName",
                                  110, engine::TextAnchor::MiddleCenter, accent);
  manager->modeDescriptionText = b.Label(window, {.anchoredPosition = {0, stripY - 540}, .sizeDelta = {940, 130}},
                                         "ModeDescription", 54, engine::TextAnchor::MiddleCenter);
  const float controlsY = stripY - 720;
  // Makes a control at a shared spot, hidden, so the controls can take turns there. A null press
  // gives a plain picture without a Button, as for the price label.
  auto button = [&](const char* name, const char* picture, void (ModesManager::*press)()) {
    engine::UiImage* image = Image(b, window, {.anchoredPosition = {0, controlsY}, .sizeDelta = {520, 160}}, name,
                                   Picture(data, picture), true);
    if (press) image->GetGameObject().AddComponent<engine::Button>()->onClick.Add(manager, press);
    image->GetGameObject().SetActive(false);
    return &image->GetGameObject();
  };
  manager->playButtonGo = button("PlayButton", "PlayButton", &ModesManager::ButtonChangeMode);
  GameObject* buy = button("BuyButton", "BuyButton", &ModesManager::ButtonBuyMode);
  manager->buyButtonGo = buy;
  manager->buyPriceText = b.Label(buy, {.anchoredPosition = {40, 0}, .sizeDelta = {300, 120}}, "BuyPrice", 80,
                                  engine::TextAnchor::MiddleCenter, look::kBackground);
  GameObject* price = button("PriceLabel", "PriceLabel", nullptr);
  manager->priceLabelGo = price;
  manager->lockedPriceText = b.Label(price, {.anchoredPosition = {40, 0}, .sizeDelta = {300, 120}}, "LockedPrice", 80,
                                     engine::TextAnchor::MiddleCenter, engine::Color::FromBytes(200, 206, 224, 255));
  GameObject* unlock = button("UnlockButton", "UnlockButton", &ModesManager::ButtonUnlockMode);
  // Moved below the shared spot to clear the quest label. With the default stripY, controlsY is
  // -600: the label's lowest text ends at -665 and this button, 160 high and centred at -750,
  // begins at -670.
  unlock->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, controlsY - 150});
  manager->unlockButtonGo = unlock;

  // The progress towards a Quest card: a bar with "progress\price" on it and what to do.
  GameObject* quest = b.Box(window, {.anchoredPosition = {0, controlsY + 20}, .sizeDelta = {800, 150}}, "QuestLabel");
  quest->SetActive(false);
  manager->questLabelGo = quest;
  Image(b, quest, {.anchoredPosition = {0, 30}, .sizeDelta = {800, 72}}, "QuestBar", Picture(data, "QuestBar"));
  // At 784 by 56 inside the 800 by 72 bar, the box leaves a margin of 8 on every side.
  GameObject* fillBox = b.Box(quest, {.anchoredPosition = {0, 30}, .sizeDelta = {784, 56}}, "QuestFillBox");
  engine::UiImage* fill = Image(b, fillBox, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                                "QuestFill", Picture(data, "QuestFill"));
  // The fill is anchored to its box, so progress can be set as a share of the box: a right anchor
  // of 0.5 would give 392 of the 784 units. It starts at full width.
  manager->questProgressRect = fill->GetGameObject().GetComponent<engine::RectTransform>();
  manager->questProgressText = b.Label(quest, {.anchoredPosition = {0, 30}, .sizeDelta = {760, 60}}, "QuestProgress",
                                       46, engine::TextAnchor::MiddleCenter);
  manager->questProgressDescriptionText = b.Label(
      quest, {.anchoredPosition = {0, -50}, .sizeDelta = {900, 70}}, "QuestDescription", 44,
      engine::TextAnchor::MiddleCenter, engine::Color::FromBytes(200, 206, 224, 255));

  // Back to play, top left.
  {
    engine::UiImage* back = Image(b, window,
                                  {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {110, -300},
                                   .sizeDelta = {150, 150}},
                                  "BackButton", Picture(data, "BackButton"), true);
    back->GetGameObject().AddComponent<engine::Button>()->onClick.Add(control, &ModesScreenControl::ButtonBack);
  }

  // The bursts of a purchase and an unlock, in front of the camera below the card.
  CameraControl* camera = provider.cameraControl.Get();
  // The bursts hang on the camera's moving transform so that they travel with the view. The camera
  // must therefore be in the provider before this call; otherwise they are placed under the scene
  // root.
  engine::Transform* rig = camera ? camera->moovingTransform : root;
  const engine::Json& particles = Section(data, "particles");
  manager->buyParticles = BuildParticleSystem(world, rig, "ModeBuyParticles", Section(particles, "buy"));
  manager->unlockParticles = BuildParticleSystem(world, rig, "ModeUnlockParticles", Section(particles, "unlock"));
  // Both bursts start inactive, so neither shows before a purchase or an unlock.
  manager->buyParticles->GetGameObject().SetActive(false);
  manager->unlockParticles->GetGameObject().SetActive(false);
}

}  // namespace thunk::scene
