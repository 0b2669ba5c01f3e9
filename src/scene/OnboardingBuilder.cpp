/*
 * Puts a tutorial layer over game screens that already exist and fills in the module that runs it.
 * Small helpers paint pictures, the coach's poses, the decoy buttons and the swipe hints, and the
 * public function calls them in a fixed order. It first copies tuning values and looks up the real
 * objects by name, then builds a hidden overlay whose decoys follow those objects and send their
 * clicks to the module, and last hangs the swipe line on the play surface. The play, weapons and
 * modes screens must therefore be built before it runs. Click listeners and the animation receiver
 * point back at the module, so it has to outlive the objects made here.
 */
#include "scene/OnboardingBuilder.h"

#include <cmath>
#include <functional>

#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "play/CameraControl.h"
#include "play/ClickDetector.h"
#include "play/GamePlayModule.h"
#include "play/ModesManager.h"
#include "progression/ShopManager.h"
#include "scene/AnimationData.h"
#include "scene/GuiLook.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/ShapePainter.h"
#include "scene/Theme.h"
#include "screens/DragHelper.h"
#include "screens/FirstDateAniamtionReceiver.h"
#include "screens/FirstDateBubble.h"
#include "screens/FirstDateDecoy.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "screens/ModesScreenControl.h"
#include "screens/TypeWritterTextEffect.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Json;
using engine::Vector2;

// The animations used below are looked up by name in this one asset, so a name there and the
// string passed here must change together.
constexpr const char* kAnimations = "FirstDate/FirstDateAnimations";
// Anchors on the parent's two corners with no size added: the box takes exactly its parent's size
// and follows it when that changes.
const engine::RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// The first object named `name` below `root` (depth first), or null.
GameObject* FindBelow(GameObject* root, const std::string& name) {
  // A null root gives null, so a screen that is absent can be searched without a check at the
  // call.
  if (!root) return nullptr;
  for (engine::Transform* child : root->GetTransform().Children()) {
    // A child is tested before its own subtree, and that whole subtree before the next sibling.
    // With children A and X where A also holds an X, the X inside A is returned. The root's own
    // name is not tested.
    if (child->GetGameObject().name == name) return &child->GetGameObject();
    if (GameObject* found = FindBelow(&child->GetGameObject(), name)) return found;
  }
  return nullptr;
}

// Passes null through, so a real button that was not found reaches Decoy as a null target and is
// reported there.
engine::RectTransform* RectOf(GameObject* object) { return object ? engine::RectTransform::Of(*object) : nullptr; }

GameObject* Picture(ScreenBuilder& b, GameObject* parent, const engine::RectDef& rect, const std::string& name,
                    const Json& data, const std::string& picture, Color color = Color::White(), bool raycast = false) {
  // The sprite is painted from the shapes filed under the picture's name in the data. Raycasts are
  // off unless asked for, so that decoration does not take taps meant for the button beneath it.
  GameObject* g = b.Box(parent, rect, name);
  g->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = PaintPicture(data, picture), .color = color, .raycastTarget = raycast});
  return g;
}

// A shape of the coach's figure mirrored about the vertical middle of a picture `width` wide.
Json Mirrored(Json shape, float width) {
  // Only the x is reflected: with a width of 400, a circle at x 150 moves to 250, and its y and
  // radius stay as they are. The shape came in by value, so the caller's copy is not altered.
  for (const char* key : {"circle", "rect"})
    if (auto it = shape.find(key); it != shape.end() && it->is_array() && !it->empty())
      (*it)[0] = width - (*it)[0].get<float>();
  // A mirror image turns the other way, so a rotation of 20 becomes -20.
  if (auto it = shape.find("rotation"); it != shape.end() && it->is_number()) *it = -it->get<float>();
  if (auto it = shape.find("poly"); it != shape.end() && it->is_array())
    for (Json& point : *it)
      if (point.is_array() && !point.empty()) point[0] = width - point[0].get<float>();
  return shape;
}

// The coach's four poses: the shared figure with each pose's own arms, eyes and mouth,
// mirrored when the layout puts her on the other side of her bubble.
void BuildCoach(ScreenBuilder& b, GameObject* coach, const Json& data, FirstDateModule& module) {
  // The figure is laid out in units of "size" and painted at "pixels" resolution, which falls back
  // to the same numbers. Raising "pixels" alone gives a finer picture without moving any shape.
  const Json& pictures = data::Section(data, "coach");
  const Vector2 size = data::Vec2(pictures, "size", {400, 560});
  const Vector2 pixels = data::Vec2(pictures, "pixels", size);
  const Json base = pictures.value("base", Json::array());
  // Slots and names are matched by index, so a change of order in one array needs the same change
  // in the other.
  engine::Ref<GameObject>* slots[] = {&module.girlHiGo, &module.girlYesGo, &module.girlTalkGo, &module.girlLookGo};
  const char* names[] = {"Hi", "Yes", "Talk", "Look"};
  for (int i = 0; i < 4; ++i) {
    const Json& pose = data::Section(data::Section(pictures, "poses"), names[i]);
    // The list is put together as the pose's "behind" shapes, then the shared base, then its
    // "front" shapes. Arms that belong behind the body must go in the first group.
    Json shapes = pose.value("behind", Json::array());
    for (const Json& s : base) shapes.push_back(s);
    for (const Json& s : pose.value("front", Json::array())) shapes.push_back(s);
    // Mirroring comes after the three groups are joined, so that base and pose flip together, and
    // it uses the layout width size.x, not the pixel width, because the shapes are in layout
    // units.
    if (pictures.value("mirror", false))
      for (Json& s : shapes) s = Mirrored(s, size.x);
    GameObject* g = b.Box(coach, kFill, std::string("Girl") + names[i]);
    g->AddComponent<engine::UiImage>(engine::UiImageDef{
        .sprite = PaintSprite(static_cast<int>(pixels.x), static_cast<int>(pixels.y), size, shapes, names[i]),
        .raycastTarget = false});
    // The first pose, Hi, starts active and the other three hidden, so the poses do not show on
    // top of each other.
    g->SetActive(i == 0);
    *slots[i] = g;
  }
}

// A decoy over a real button: its own face (a panel, an icon, a caption), a pulsing frame
// and the pointing hand, kept over the button by FirstDateDecoy.
GameObject* Decoy(ScreenBuilder& b, GameObject* parent, const std::string& name, engine::RectTransform* target,
                  const Json& data, const Json& look, engine::Button** button) {
  const Theme& theme = Theme::Current();
  GameObject* decoy = b.Box(parent, {}, name);
  // The decoy box gets no rectangle of its own here; the follower component is given the real
  // button's rectangle to lie over. A null target is logged below, but the decoy is still built,
  // so the caller gets an object and a button either way.
  decoy->AddComponent<FirstDateDecoy>()->target = target;
  if (!target) engine::Log::Error("[OnboardingBuilder] decoy " + name + " has no real button to lie over");
  // The glow first, so it draws under the face.
  Picture(b, decoy, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {36, 36}}, "Glow", data, "glow",
          Color{1, 0.92f, 0.45f, 1});
  const Color face = ColorFrom(look, "color", theme.accent);
  // With "panel" false the decoy gets a fully clear image instead of a painted panel, which leaves
  // just its icon and caption to be seen.
  if (look.value("panel", true)) RoundedPanel(decoy, face, true);
  else decoy->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear()});
  if (const std::string icon = look.value("icon", std::string()); !icon.empty()) {
    GameObject* g = b.Box(decoy, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                  .anchoredPosition = data::Vec2(look, "iconOffset", {0, 0}),
                                  .sizeDelta = data::Vec2(look, "iconSize", {96, 96})},
                          "Icon");
    g->AddComponent<engine::UiImage>(engine::UiImageDef{
        .sprite = IconSprite(icon), .color = ColorFrom(look, "iconColor", Color::White()), .raycastTarget = false});
  }
  if (const std::string key = look.value("caption", std::string()); !key.empty()) {
    // The caption is stretched along the decoy's bottom edge, so its width is relative: -10 makes
    // it 290 wide on a decoy of 300. The height is absolute because both vertical anchors are 0.
    engine::Text* caption = b.KeyLabel(decoy, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                               .anchoredPosition = data::Vec2(look, "captionOffset", {0, 8}),
                                               .sizeDelta = {-10, look.value("captionHeight", 56.0f)}},
                                       "Caption", key, look.value("captionSize", 40), engine::TextAnchor::MiddleCenter,
                                       theme.ribbonText);
    UseDisplayFont(caption);
    // Taps on the caption should reach the decoy's button, so the text itself takes none.
    caption->SetRaycastTarget(false);
  }
  // The hand over it; the glow and the hand pulse with the decoy's animator.
  GameObject* hand = Picture(b, decoy, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0.2f, 0.9f},
                                        .anchoredPosition = data::Vec2(look, "handOffset", {40, -30}),
                                        .sizeDelta = {150, 170}},
                             "Hand", data, "hand");
  (void)hand;
  decoy->AddComponent<engine::Animator>()->SetController(AnimationFromAsset(kAnimations, "FirstDateDecoy"));
  auto* clickable = decoy->AddComponent<engine::Button>();
  // The button is handed out for the caller to attach its listener; a caller with no use for it
  // passes null, as the down bar does.
  if (button) *button = clickable;
  // A decoy starts hidden whatever its parent's state. One nested in another decoy has to be
  // switched on by the caller, or it would stay hidden when its parent is shown.
  decoy->SetActive(false);
  return decoy;
}

// A swipe hint: its start and end zones drawn where DragHelper judges them, an arrow
// between them and a hand that swipes along it.
GameObject* Hint(ScreenBuilder& b, GameObject* parent, const std::string& name, Vector2 downX, Vector2 downY,
                 Vector2 upX, Vector2 upY, const Json& data) {
  GameObject* hint = b.Box(parent, kFill, name);
  // Each Vector2 here is a range, minimum then maximum, not a point. X from -200 to 200 and y from
  // -600 to -200 give a zone centred on (0, -400) that is 400 by 400.
  auto zone = [&](const char* zoneName, Vector2 x, Vector2 y) {
    GameObject* g = Picture(b, hint, {.anchoredPosition = {(x.x + x.y) / 2, (y.x + y.y) / 2}, .sizeDelta = {x.y - x.x, y.y - y.x}},
                            zoneName, data, "zone");
    return g;
  };
  zone("StartZone", downX, downY);
  zone("EndZone", upX, upY);
  // The swipe runs between the centres of the two zones. The default arcade zones give from (0,
  // -400) and to (225, 300), so d is (225, 700) and the length about 735.
  const Vector2 from{(downX.x + downX.y) / 2, (downY.x + downY.y) / 2}, to{(upX.x + upX.y) / 2, (upY.x + upY.y) / 2};
  const Vector2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Centred halfway between the zones and as tall as the distance, so that once turned its two
  // ends fall on the zone centres.
  GameObject* arrow = Picture(b, hint, {.anchoredPosition = (from + to) * 0.5f, .sizeDelta = {120, length}}, "Arrow", data,
                              "arrow", Color{1, 1, 1, 0.85f});
  // The arrow is drawn pointing up, so the angle is measured from the y axis, with x negated
  // because a positive turn is counter-clockwise. For d (225, 700) it is about -17.8 degrees, a
  // lean to the right; the factor turns radians into degrees.
  arrow->GetTransform().SetLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * 57.29578f});
  // The hand swipes along a path turned like the arrow: its clip moves it up the path's y.
  GameObject* path = b.Box(hint, {.anchoredPosition = from, .sizeDelta = {10, 10}}, "Path");
  path->GetTransform().SetLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * 57.29578f});
  Picture(b, path, {.pivot = {0.2f, 0.9f}, .sizeDelta = {150, 170}}, "Hand", data, "hand");
  auto* animator = hint->AddComponent<engine::Animator>();
  // The clip is chosen by the hint's name: any name but "ComboDragHelper" gets the arcade swipe.
  // Renaming the combo hint would quietly change its animation.
  animator->SetController(AnimationFromAsset(kAnimations, name == "ComboDragHelper" ? "ComboSwipe" : "ArcadeSwipe"));
  hint->SetActive(false);
  return hint;
}

}  // namespace

// Fills the module and builds its overlay under the given parent. Without a GUI manager or a game
// manager it returns at once, having made no object and left the module as it was.
void BuildOnboarding(engine::World& world, engine::Transform* parent, ClassProvider& provider, FirstDateModule& module,
                     const engine::Json& tuning) {
  GuiManager* gui = provider.guiManager.Get();
  GameManager* gameManager = provider.gameManager.Get();
  if (!gui || !gameManager) return;
  const Theme& theme = Theme::Current();
  // Starts as an empty object so that a missing or malformed file is logged and the build goes on,
  // with the defaults written in the code below taking the place of the layout.
  Json data = Json::object();
  if (auto loaded = engine::Resources::LoadJson("FirstDate/Overlay"); loaded && loaded->is_object())
    data = std::move(*loaded);
  else
    engine::Log::Error("[OnboardingBuilder] FirstDate/Overlay is missing");
  ScreenBuilder b(world, data);
  // When no texts can be loaded, the module keeps the ones it already has.
  if (std::optional<FirstDateTexts> texts = FirstDateTexts::Load()) module.firstDateTexts = std::move(*texts);

  // --- scene values -------------------------------------------------------------------
  module.bubbleTextMaxSizeBase = tuning.value("bubbleTextMaxSizeBase", module.bubbleTextMaxSizeBase);
  // As with the neighbouring values, the fallback is the module's own current value, so a key left
  // out of the tuning changes nothing. These reads must stay ahead of the bubble, whose text takes
  // its size from the module.
  module.bubbleTextMaxSizeCounting = tuning.value("bubbleTextMaxSizeCounting", module.bubbleTextMaxSizeCounting);
  module.waitTypeTextValue = tuning.value("waitTypeTextValue", module.waitTypeTextValue);
  module.waitBuildTextStartPauseValue = tuning.value("waitBuildTextStartPauseValue", module.waitBuildTextStartPauseValue);
  module.waitBuildTextPauseValue = tuning.value("waitBuildTextPauseValue", module.waitBuildTextPauseValue);
  module.waitPrizeConditionValue = tuning.value("waitPrizeConditionValue", module.waitPrizeConditionValue);
  auto throwOf = [&tuning](const char* key) {
    const Json& t = data::Section(tuning, key);
    return ThrowParametrs{.force = data::Vec3(t, "force", {0, 90, 0}), .distance = t.value("distance", 35.0f),
                          .direction = t.value("direction", -1)};
  };
  module.comboThrowParametrs = throwOf("comboThrowParametrs");
  module.arcadeThrowParametrs = throwOf("arcadeThrowParametrs");
  {
    // Each key is a pair of time and value; entries of another shape are skipped. The keys keep
    // the order of the file, as nothing sorts them here, and a missing list gives a curve without
    // keys.
    std::vector<engine::Keyframe> keys;
    for (const Json& key : tuning.value("moovingDownCurve", Json::array()))
      if (key.is_array() && key.size() == 2) keys.push_back({.time = key[0].get<float>(), .value = key[1].get<float>()});
    module.moovingDownCurve = engine::AnimationCurve(std::move(keys));
  }
  if (CameraControl* camera = provider.cameraControl.Get()) {
    module.moovingTr = &camera->GetGameObject();
    // The camera's height at this moment is taken as its resting height, so it must already stand
    // in place. The start lies "moovingDrop" above it: resting at 10 with the default 6, the
    // camera starts from 16.
    module.defaultMoovingPosY = camera->GetTransform().Position().y;
    module.startMoovingPosY = module.defaultMoovingPosY + tuning.value("moovingDrop", 6.0f);
  }

  // --- the heads-up and the screens' objects ------------------------------------------
  GameObject* play = gui->gamePlay.Get();
  // The objects are found by their exact names below the play screen. A name that is not there
  // leaves null in the field and nothing is logged at this point, so renaming an object on that
  // screen means changing it here too.
  module.settingsGo = FindBelow(play, "SettingsButton");
  module.coinsMainGo = FindBelow(play, "Coins");
  module.bestTextGo = FindBelow(play, "BestText");
  module.bestNumberGo = FindBelow(play, "BestNumber");
  module.currentNumberGo = FindBelow(play, "CurrentNumber");
  // Names are compared whole, so the search for "CurrentNumber" does not stop at this copy, nor
  // this one at the original.
  module.currentNumberAnimGo = FindBelow(play, "CurrentNumberCopy");
  module.dailyQuestsGo = FindBelow(play, "DailyQuestsButton");
  module.prizeGo = FindBelow(play, "GachaButton");
  module.comboCounterGo = gui->zenCombo;
  module.boomAttemptsGo = gui->boomAttempt;
  module.arcadePhotoGo = gui->endlessTakeShoot;
  module.arcadeViewGo = gui->endlessMultiPlayer;
  if (gui->downButtonGroup) module.downButtonsGroupGo = &gui->downButtonGroup->GetGameObject();
  GameObject* weapons = gui->weapons.Get();
  module.shopBackButton = FindBelow(weapons, "Back");
  if (ShopManager* shop = provider.shopManager.Get()) {
    module.shopGameButton = shop->screen.playButton;
    module.shopBuyButton = shop->screen.buyButton;
    module.shopCoinsButton = shop->screen.getCoinsButton;
    // The module gets the object that holds the count, not the number alone, so the whole counter
    // can be handled as one. It is null when the count has no parent.
    if (shop->weaponsCount) module.knivesCounter = shop->weaponsCount->GetTransform().Parent()
                                                       ? &shop->weaponsCount->GetTransform().Parent()->GetGameObject()
                                                       : nullptr;
    module.getParticles = shop->buyParticles;
    module.buyKnifeParticles = shop->buyKnifeAreaParticles;
  }
  // Walks the weapons screen depth first and collects its toggles in that order. It is a
  // std::function because it calls itself. It appends without clearing, so a second build on the
  // same module would list the toggles twice.
  std::function<void(GameObject*)> toggles = [&](GameObject* g) {
    if (!g) return;
    if (auto* toggle = g->GetComponent<engine::Toggle>()) {
      module.shopToggles.emplace_back(toggle);
      // The target is recognised by its object's name, and only if that object carries a toggle;
      // if several match, the last one visited stays.
      if (g->name == "Card4") module.targetToggle = toggle;
    }
    for (engine::Transform* child : g->GetTransform().Children()) toggles(&child->GetGameObject());
  };
  toggles(weapons);
  module.modesBackButton = FindBelow(gui->modes.Get(), "BackButton");

  // --- the overlay --------------------------------------------------------------------
  GameObject* canvas = world.CreateGameObject("FirstDateCanvas", parent);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  // The sorting order decides which canvases the overlay covers: it has to be above those of the
  // screens whose buttons the decoys hide.
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = data.value("sortingOrder", 15)});
  GameObject* root = b.Box(canvas, kFill, "FirstDate");
  module.rootFirstDateGo = root;
  auto* receiver = root->AddComponent<FirstDateAniamtionReceiver>();
  receiver->module = &module;

  const Json& layout = data::Section(data, "layout");
  // Reads a named rectangle from the layout, field by field over the fallback. A "logo" entry with
  // just a "position" moves the logo and keeps its size of 760 by 380; no entry at all gives the
  // fallback unchanged.
  auto rectOf = [&layout](const char* name, engine::RectDef fallback) {
    const Json& r = data::Section(layout, name);
    if (r.empty()) return fallback;
    return engine::RectDef{.anchorMin = data::Vec2(r, "anchorMin", fallback.anchorMin),
                           .anchorMax = data::Vec2(r, "anchorMax", fallback.anchorMax),
                           .pivot = data::Vec2(r, "pivot", fallback.pivot),
                           .anchoredPosition = data::Vec2(r, "position", fallback.anchoredPosition),
                           .sizeDelta = data::Vec2(r, "size", fallback.sizeDelta)};
  };

  // The logo of the first state, with the intro's sounds; leaving its clip brings the main
  // theme back.
  GameObject* logo = b.Box(root, rectOf("logo", {.anchoredPosition = {0, 420}, .sizeDelta = {760, 380}}), "Logo");
  Picture(b, logo, kFill, "Mark", data, "logo");
  logo->AddComponent<FullTutorSoundReciever>();
  logo->AddComponent<engine::Animator>()->SetController(AnimationFromAsset(kAnimations, "FirstDateIntro"));
  logo->SetActive(false);
  module.logoGo = logo;

  // By default the coach and her bubble are both anchored to the top left corner, so they keep
  // their distance from each other when the screen's proportions change.
  GameObject* coach = b.Box(root, rectOf("coach", {.anchorMin = {0, 1}, .anchorMax = {0, 1},
                                                   .anchoredPosition = {200, -560}, .sizeDelta = {360, 504}}),
                            "Coach");
  BuildCoach(b, coach, data, module);

  GameObject* bubble = b.Box(root, rectOf("bubble", {.anchorMin = {0, 1}, .anchorMax = {0, 1},
                                                     .anchoredPosition = {690, -470}, .sizeDelta = {660, 300}}),
                             "Bubble");
  // Hangs on the bubble's left edge, 30 units outward, which is the coach's side in the default
  // layout. A layout that moves her to the other side has to move the tail as well.
  Picture(b, bubble, rectOf("bubbleTail", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {-30, -40},
                                           .sizeDelta = {90, 90}}),
          "Tail", data, "tail");
  RoundedPanel(bubble, Color::White(), true);
  engine::Text* text = b.Label(bubble, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-70, -60}}, "Text",
                               module.bubbleTextMaxSizeBase, engine::TextAnchor::MiddleCenter,
                               ColorFrom(layout, "bubbleText", Color::FromBytes(40, 44, 70, 255)));
  text->SetFont(&StandardUiFont());
  // Long lines shrink to fit, down to 24, and short ones grow no larger than the base size.
  text->SetBestFit(true, 24, module.bubbleTextMaxSizeBase);
  // Taps on the words go through to the bubble, whose button skips the text.
  text->SetRaycastTarget(false);
  text->SetText("");
  text->GetGameObject().AddComponent<TypeWritterTextEffect>();
  module.bubbleText = text;
  bubble->AddComponent<engine::Button>()->onClick.Add(&module, &FirstDateModule::ButtonSkipBubble);
  auto* shown = bubble->AddComponent<FirstDateBubble>();
  shown->text = text;
  shown->group = bubble->AddComponent<engine::CanvasGroup>();

  // Decoys over the real buttons.
  const Json& looks = data::Section(data, "decoys");
  // One variable serves all the decoys below: each call that is given its address overwrites it,
  // so the listener has to be attached before the next decoy is built.
  engine::Button* button = nullptr;
  GameObject* bar = Decoy(b, root, "FakeDownButtonsGroup", gui->downButtonGroup.Get(), data,
                          data::Section(looks, "FakeDownButtonsGroup"), nullptr);
  bar->GetComponent<engine::Button>()->SetInteractable(false);  // no glow or hand of its own
  module.fakeDownButtonsGroupGo = bar;
  GameObject* shopButton = Decoy(b, bar, "FakeButtonShop", RectOf(gui->collectButton.Get()), data,
                                 data::Section(looks, "FakeButtonShop"), &button);
  button->onClick.Add(&module, &FirstDateModule::ButtonCollections);
  module.fakeButtonShop = button;
  // Undoes the hidden start of a nested decoy. The bar around it is still inactive, so the button
  // appears together with the bar.
  shopButton->SetActive(true);
  GameObject* modesButton = Decoy(b, bar, "FakeButtonModes", RectOf(gui->modesButton.Get()), data,
                                  data::Section(looks, "FakeButtonModes"), &button);
  button->onClick.Add(&module, &FirstDateModule::ButtonModes);
  module.fakeButtonModes = button;
  modesButton->SetActive(true);
  // The decoy bar's own buttons follow the real ones, which sit inside the bar.
  ShopManager* shop = provider.shopManager.Get();
  // Without a shop the target is null: the decoy logs an error, yet the button is still handed
  // out, so attaching the listener needs no check.
  module.fakeShopGetButton = Decoy(b, root, "FakeShopGetButton", shop ? RectOf(shop->screen.buyButton.Get()) : nullptr,
                                   data, data::Section(looks, "FakeShopGetButton"), &button);
  button->onClick.Add(&module, &FirstDateModule::ButtonGetKnife);
  module.fakeShopPlayButton = Decoy(b, root, "FakeShopPlayButton", shop ? RectOf(shop->screen.playButton.Get()) : nullptr,
                                    data, data::Section(looks, "FakeShopPlayButton"), &button);
  button->onClick.Add(&module, &FirstDateModule::ButtonPlayKnife);
  ModesManager* modes = provider.modesManager.Get();
  module.fakeModesGetButton = Decoy(b, root, "FakeModesGetButton", modes ? RectOf(modes->unlockButtonGo.Get()) : nullptr,
                                    data, data::Section(looks, "FakeModesGetButton"), &button);
  button->onClick.Add(&module, &FirstDateModule::ButtonGetMode);
  module.fakeModesPlayButton = Decoy(b, root, "FakeModesPlayButton", modes ? RectOf(modes->playButtonGo.Get()) : nullptr,
                                     data, data::Section(looks, "FakeModesPlayButton"), &button);
  button->onClick.Add(&module, &FirstDateModule::ButtonPlayMode);
  // Lies over the prize object found by name earlier in this function, so that search has to stay
  // ahead of this line; the daily quests decoy depends on its search in the same way.
  module.fakePrizeGo = Decoy(b, root, "FakePrize", RectOf(module.prizeGo.Get()), data, data::Section(looks, "FakePrize"),
                             &button);
  button->onClick.Add(&module, &FirstDateModule::ButtonPrize);
  module.fakeDailyQuestsGo = Decoy(b, root, "FakeDailyQuests", RectOf(module.dailyQuestsGo.Get()), data,
                                   data::Section(looks, "FakeDailyQuests"), &button);
  button->onClick.Add(&module, &FirstDateModule::ButtonDailyQuests);

  // The question marks on the real down bar's weapons and modes buttons.
  auto mark = [&](GameObject* real, const char* name) -> GameObject* {
    if (!real) return nullptr;
    // The mark is a child of the real button, not of the overlay, so it moves and hides with that
    // button. Both marks share the one "questionMark" layout entry.
    GameObject* g = Picture(b, real, rectOf("questionMark", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                             .anchoredPosition = {-52, -22}, .sizeDelta = {58, 58}}),
                            name, data, "question", theme.sign);
    g->SetActive(false);
    return g;
  };
  module.questionMarkCollection = mark(gui->collectButton.Get(), "QuestionMarkCollection");
  module.questionMarkModes = mark(gui->modesButton.Get(), "QuestionMarkModes");

  // The main animator sits on the same object as the animation receiver, which passes on to the
  // module.
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(AnimationFromAsset(kAnimations, "FirstDate"));
  module.mainAnimator = animator;
  root->SetActive(false);

  // --- the swipe line and the hints, on the play surface ------------------------------
  GameObject* surface = gameManager->clickDetector ? FindBelow(gameManager->clickDetector.Get(), "Surface") : nullptr;
  auto* detector = surface ? surface->GetComponent<ClickDetector>() : nullptr;
  // The overlay is complete by now, so a missing play surface costs just the swipe line and the
  // hints; the module's two hint fields are then not set here.
  if (!detector) {
    engine::Log::Error("[OnboardingBuilder] no play surface: no swipe line");
    return;
  }
  const Json& drag = data::Section(data, "DragHelper");
  GameObject* helperGo = b.Box(surface, kFill, "DragHelper");
  auto* helper = helperGo->AddComponent<DragHelper>();
  helper->gamePlay = engine::RectTransform::Of(*surface);
  // These zones are ranges of minimum and maximum too. They must be set before the hints are
  // built, as the hints are drawn from the helper's own fields and so match what it judges.
  helper->comboZoneDownX = data::Vec2(drag, "comboZoneDownX", {-200, 200});
  helper->comboZoneDownY = data::Vec2(drag, "comboZoneDownY", {-600, -200});
  helper->comboZoneUpX = data::Vec2(drag, "comboZoneUpX", {-250, 250});
  helper->comboZoneUpY = data::Vec2(drag, "comboZoneUpY", {100, 500});
  helper->arcadeZoneDownX = data::Vec2(drag, "arcadeZoneDownX", {-200, 200});
  helper->arcadeZoneDownY = data::Vec2(drag, "arcadeZoneDownY", {-600, -200});
  helper->arcadeZoneUpX = data::Vec2(drag, "arcadeZoneUpX", {0, 450});
  helper->arcadeZoneUpY = data::Vec2(drag, "arcadeZoneUpY", {100, 500});
  GameObject* hints = b.Box(helperGo, kFill, "Hints");
  helper->comboDragHelper = Hint(b, hints, "ComboDragHelper", helper->comboZoneDownX, helper->comboZoneDownY,
                                 helper->comboZoneUpX, helper->comboZoneUpY, data);
  helper->arcadeDragHelper = Hint(b, hints, "ArcadeDragHelper", helper->arcadeZoneDownX, helper->arcadeZoneDownY,
                                  helper->arcadeZoneUpX, helper->arcadeZoneUpY, data);
  module.comboDragHelperGo = helper->comboDragHelper;
  module.arcadeDragHelperGo = helper->arcadeDragHelper;
  // This animator sits on the parent of both hints and is separate from the one each hint has for
  // its swiping hand.
  auto* colours = hints->AddComponent<engine::Animator>();
  colours->SetController(AnimationFromAsset(kAnimations, "FirstDateHints"));
  helper->tutorAnim = colours;
  const Color line = ColorFrom(drag, "lineColor", Color{1, 1, 1, 0.55f});
  // With its pivot at the bottom middle and no height yet, the line extends from its starting
  // point in one direction as its height is raised, and turns about that point.
  GameObject* lineGo = b.Box(helperGo, {.pivot = {0.5f, 0}, .sizeDelta = {drag.value("lineWidth", 18.0f), 0}}, "Line");
  lineGo->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = RoundedSprite(), .color = line, .raycastTarget = false});
  helper->line = engine::RectTransform::Of(*lineGo);
  // The markers take the line's colour and start hidden; their rectangles are returned because
  // that is what the helper stores.
  auto marker = [&](const char* name) {
    GameObject* g = Picture(b, helperGo, {.sizeDelta = {70, 70}}, name, data, "marker", line);
    g->SetActive(false);
    return engine::RectTransform::Of(*g);
  };
  helper->down = marker("DownMarker");
  helper->up = marker("UpMarker");
  lineGo->SetActive(false);
  // The detector gets the helper last, when its zones, hints, line and markers are all in place.
  detector->dragHelper = helper;
}

}  // namespace thunk::scene
