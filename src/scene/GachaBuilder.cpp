/*
 * Builds the prize chest's stage, the view over play that shows it, and the buttons and pop-ups
 * that drive it, and writes references to them into the GachaControl passed in. The stage is drawn
 * by its own camera into a render texture, which reaches the view's picture through a small
 * texture and a sprite. Taps go the other way: Bind gives a button a ButtonAction that calls a
 * GachaControl method. The GUI has to be built first, because the chest button hangs on
 * gui.gamePlay and the coins' target comes from gui.coinsText; where one of them is unset, that
 * piece is skipped. Stage, view and offer are left inactive at the end.
 */
#include "scene/GachaBuilder.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/GachaControl.h"
#include "progression/PopUpGacha.h"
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
using engine::Json;
using engine::Vector3;

// Fills the parent: with the anchors on opposite corners, sizeDelta is the difference from the
// parent's size, so zero means the same size and {-80, 0} would mean 80 narrower.
const engine::RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// Routes a button's click to a GachaControl method. The closure holds a Ref and tests it at the
// click, so a click with no control behind the Ref does nothing. The ButtonAction sits on the
// button's own object and is the listener registered with onClick.
void Bind(engine::Button& button, GachaControl& gacha, void (GachaControl::*method)()) {
  auto* action = button.GetGameObject().AddComponent<ButtonAction>();
  action->action = [ref = engine::Ref<GachaControl>(&gacha), method] {
    if (ref) (ref.Get()->*method)();
  };
  button.onClick.Add(action, &ButtonAction::Invoke);
}

// Makes one mesh child of parent, with position and rotation local to it. The fields are copied
// because the mesh type has to be added to them, and the caller's Json stays as it was.
GameObject* Part(engine::World& world, GameObject* parent, const std::string& name, const char* type, const Json& fields,
                 Vector3 position, Vector3 rotation = {}) {
  GameObject* g = world.CreateGameObject(name, &parent->GetTransform());
  g->GetTransform().SetLocalPosition(position);
  g->GetTransform().SetLocalEulerAngles(rotation);
  Json mesh = fields;
  mesh["type"] = type;
  data::AddMeshRenderer(*g, mesh, name);
  return g;
}

// Puts an object and its whole subtree on one layer. It reaches just the children that exist at
// the time of the call.
void SetLayer(GameObject& object, int layer) {
  object.layer = layer;
  for (engine::Transform* child : object.GetTransform().Children()) SetLayer(child->GetGameObject(), layer);
}

// The chest: a wooden body with gold bands and a lock, the lid on its back hinge.
GameObject* Chest(engine::World& world, GameObject* stage) {
  GameObject* chest = world.CreateGameObject("Chest", &stage->GetTransform());
  const Json wood{0.6, 0.36, 0.17}, darkWood{0.45, 0.26, 0.12}, gold{1, 0.78, 0.22}, inside{0.2, 0.1, 0.05};
  Part(world, chest, "Body", "box", {{"size", {2.4, 1.3, 1.6}}, {"color", wood}}, {0, 0, 0});
  // The top face is at 0.62 + 0.05 = 0.67, a little above the body's top at 0.65, so the dark
  // inside is not buried in the wood.
  Part(world, chest, "Inside", "box", {{"size", {2.2, 0.1, 1.4}}, {"color", inside}}, {0, 0.62f, 0});
  // The bands are 0.04 higher and deeper than the body, so they stand 0.02 proud on each side
  // instead of sharing its faces.
  for (float x : {-0.85f, 0.85f}) Part(world, chest, "Band", "box", {{"size", {0.22, 1.34, 1.64}}, {"color", gold}}, {x, 0, 0});
  Part(world, chest, "Lock", "box", {{"size", {0.42, 0.5, 0.14}}, {"color", {1, 0.86, 0.35}}}, {0, 0.3f, -0.84f});
  // The front is towards negative z, where the camera stands. The lock's face is at -0.91 and the
  // keyhole's at -0.945, so the keyhole shows in front of it.
  Part(world, chest, "Keyhole", "box", {{"size", {0.08, 0.18, 0.05}}, {"color", inside}}, {0, 0.28f, -0.92f});
  GameObject* hinge = world.CreateGameObject("LidHinge", &chest->GetTransform());
  // The hinge sits on the body's top back edge: half of 1.3 up and half of 1.6 back. Turning this
  // object swings everything under it about that edge.
  hinge->GetTransform().SetLocalPosition({0, 0.65f, 0.8f});
  // The offset of -0.85 is half the lid's depth of 1.7, which puts the lid's back edge on the
  // hinge line. Centring the lid on the hinge would make it spin about its middle.
  Part(world, hinge, "Lid", "box", {{"size", {2.5, 0.5, 1.7}}, {"color", darkWood}}, {0, 0.25f, -0.85f});
  // The turn of 90 degrees about z lays the cylinder along x, so its height of 2.5 becomes the
  // width of the lid's rounded top.
  Part(world, hinge, "LidTop", "cylinder", {{"radius", 0.8}, {"height", 2.5}, {"color", wood}}, {0, 0.45f, -0.85f}, {0, 0, 90});
  for (float x : {-0.85f, 0.85f})
    Part(world, hinge, "LidBand", "cylinder", {{"radius", 0.83}, {"height", 0.22}, {"color", gold}}, {x, 0.45f, -0.85f}, {0, 0, 90});
  Part(world, hinge, "Clasp", "box", {{"size", {0.3, 0.34, 0.1}}, {"color", gold}}, {0, 0.05f, -1.72f});
  return chest;
}

// A pile of coins: discs stacked with a little wobble, tallest for the later piles.
GameObject* Pile(engine::World& world, GameObject* stage, int index, Vector3 at) {
  GameObject* pile = world.CreateGameObject("Pile" + std::to_string(index + 1), &stage->GetTransform());
  pile->GetTransform().SetLocalPosition(at);
  // For indexes 0 to 5 this gives 4, 5, 7, 5, 7 and 8 discs, so the heights rise overall but not
  // at each step.
  const int discs = 4 + index % 3 + index / 2;
  for (int d = 0; d < discs; ++d) {
    // The remainder runs from 0 to 4, so the shift runs from -0.1 to 0.1. It depends on the
    // indexes alone and comes out the same in each build: the first pile starts with -0.1, 0, 0.1,
    // -0.05.
    const float wobble = 0.05f * static_cast<float>((d * 7 + index * 3) % 5 - 2);
    // Discs 0.08 high are set 0.085 apart, which leaves a thin gap between them, and the first
    // centre at 0.04 rests the pile on its own origin. The two golds alternate so that single
    // coins can be told apart.
    Part(world, pile, "Coin", "cylinder", {{"radius", 0.3}, {"height", 0.08}, {"color", d % 2 ? Json{1, 0.78, 0.2} : Json{1, 0.85, 0.3}}},
         {wobble, 0.04f + 0.085f * static_cast<float>(d), wobble * 0.5f});
  }
  pile->SetActive(false);
  return pile;
}

// Adds the hours and minutes display to a pop-up's panel and stores both texts in the timer.
engine::Text* Countdown(ScreenBuilder& b, const PopUpParts& parts, PopUpGacha& timer) {
  const Theme& theme = Theme::Current();
  GameObject* box = b.Box(parts.panel, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, -10},
                                        .sizeDelta = {420, 140}},
                          "Countdown");
  RoundedPanel(box, Color{0, 0, 0, 0.08f}, false);
  // Each half of the 420-wide box is 210, and the -40 narrows its text to 170. That leaves room
  // for the 40-wide colon in the middle, with the two texts aligned towards it.
  timer.gachaSpanTextH = b.Label(box, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {-40, 0}}, "H", 96,
                                 engine::TextAnchor::MiddleRight, theme.ribbon);
  timer.gachaSpanTextM = b.Label(box, {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, 0}}, "M", 96,
                                 engine::TextAnchor::MiddleLeft, theme.ribbon);
  b.Label(box, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {40, 0}}, "Colon", 96,
          engine::TextAnchor::MiddleCenter, theme.ribbon)
      ->SetText(":");
  UseDisplayFont(timer.gachaSpanTextH.Get());
  UseDisplayFont(timer.gachaSpanTextM.Get());
  // Moves the pop-up's message to the upper part of its parent, 300 below the top edge, away from
  // the countdown. The body can be null, hence the test.
  if (parts.body)
    engine::RectTransform::Of(parts.body->GetGameObject())
        ->Apply({.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -300}, .sizeDelta = {-100, 160}});
  return timer.gachaSpanTextH.Get();
}

}  // namespace

// Call it once per control: coins and gachaTexts are appended to, so a second call would add a
// second set after the first.
void BuildGacha(engine::World& world, ScreenBuilder& b, GameObject* canvas, GuiManager& gui, GameManager& gameManager,
                GachaControl& gacha, const Json& rewards) {
  const Json& tuning = data::Section(rewards, "gacha");
  const Theme& theme = Theme::Current();
  // Used both for the objects and as a shift in the camera's mask, so it has to stay within 0 to
  // 31.
  const int layer = tuning.value("layer", 28);

  // The stage and its camera.
  GameObject* stage = world.CreateGameObject("GachaPack", &gacha.GetGameObject().GetTransform());
  // This is a world position, so the stage stays down there wherever the control's own object
  // stands.
  stage->GetTransform().SetPosition(data::Vec3(tuning, "position", {0, -900, 0}));
  GameObject* chest = Chest(world, stage);
  auto* box = chest->AddComponent<engine::Animator>();
  box->SetController(GuiAnimation("GachaBox"));
  gacha.boxAnimator = box;
  // The places are 0.58 apart, slightly less than a coin's width of 0.6. Moving every second pile
  // back by 0.2 makes the distance between neighbours about 0.61, so they clear each other before
  // wobble.
  const float pileX[] = {-1.45f, -0.87f, -0.29f, 0.29f, 0.87f, 1.45f};
  // The upper bound must not exceed the size of pileX, which the loop indexes. Fewer piles fill
  // the places from the left.
  const int piles = std::clamp(tuning.value("piles", 6), 2, 6);
  for (int i = 0; i < piles; ++i)
    gacha.coins.emplace_back(Pile(world, stage, i, {pileX[i], -0.65f, -1.7f + 0.2f * static_cast<float>(i % 2)}));
  GameObject* cameraObject = world.CreateGameObject("GachaCamera", &stage->GetTransform());
  cameraObject->GetTransform().SetLocalPosition(data::Vec3(tuning, "cameraOffset", {0, 2.6f, -8.5f}));
  cameraObject->GetTransform().SetLocalEulerAngles({14, 0, 0});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = data::Float(tuning, "fieldOfView", 34);
  // One bit for one layer: the camera draws the stage and nothing on other layers.
  camera->cullingMask = 1u << layer;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  // Zero alpha leaves the texture clear around the chest, so play shows through behind the
  // picture.
  camera->backgroundColor = {0, 0, 0, 0};
  camera->depth = -9;
  const int pixels = tuning.value("texturePixels", 640);
  auto texture = std::make_shared<engine::RenderTexture>(pixels, pixels);
  // The camera and the screen texture below take plain pointers to the render texture. Its shared
  // pointer is handed to gacha further down, and that is what keeps it alive after this function
  // returns.
  camera->SetTargetTexture(texture.get());
  // The sprite is made from a Texture, so this one by one texture stands between them and points
  // to the render texture through source.
  auto screenTexture = std::make_shared<engine::Texture>(1, 1);
  screenTexture->source = texture.get();
  screenTexture->name = "GachaStage";
  // Has to come after the chest, the piles and the camera are in place. A part added later would
  // keep its own layer and be missing from the picture.
  SetLayer(*stage, layer);
  stage->SetActive(false);
  gacha.gachaPack = stage;

  // The view over play: a tap anywhere opens, reveals or collects.
  GameObject* view = b.Box(canvas, kFill, "GachaView");
  // The clear image draws nothing but gives the full-screen button an area that receives taps.
  auto* tapArea = view->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear()});
  (void)tapArea;
  Bind(*view->AddComponent<engine::Button>(), gacha, &GachaControl::ButtonTapGacha);
  GameObject* fade = b.Box(view, kFill, "FadeImage");
  gacha.fadeImage = fade->AddComponent<engine::UiImage>(
      engine::UiImageDef{.color = data::ColorOf(tuning, "fade", {0, 0, 0, 0.3f}), .raycastTarget = false});
  // Created after the fade and before the weapon picture and the count, which sets the drawing
  // order. It is square like the render texture, so the chest is not stretched.
  GameObject* picture = b.Box(view, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, -80},
                                     .sizeDelta = {1080, 1080}},
                              "RenderImage");
  auto sprite = engine::Sprite::Create(screenTexture);
  gacha.renderImage = picture->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = sprite, .color = Color::White(), .raycastTarget = false});
  gacha.stageTexture = texture;
  gacha.stageScreenTexture = screenTexture;
  gacha.gachaView = view;
  gacha.gachaWeapons = BuildWeaponPicture(b, view, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                    .anchoredPosition = {0, 330}, .sizeDelta = {640, 640}});
  gacha.coinsCountText = b.Label(view, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, 560},
                                        .sizeDelta = {700, 200}},
                                 "CoinsCountText", 150, engine::TextAnchor::MiddleCenter, Color::White());
  UseDisplayFont(gacha.coinsCountText.Get());
  gacha.coinsCountText->SetText("");
  gacha.upColor = data::ColorOf(tuning, "upColor", theme.coinGold);
  gacha.downColor = data::ColorOf(tuning, "downColor", Color::White());
  GameObject* hint = b.Box(view, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, 330},
                                  .sizeDelta = {700, 160}},
                           "TapToScreen");
  engine::Text* hintText = b.KeyLabel(hint, kFill, "Text", "gc_tap", 88, engine::TextAnchor::MiddleCenter, Color::White());
  UseDisplayFont(hintText);
  hint->AddComponent<engine::Animator>()->SetController(GuiAnimation("DailyCell"));
  hint->SetActive(false);
  gacha.tapToScreen = hint;
  gacha.coinsParticles = &BuildUiParticles(b, view, "CoinsParticles", data::Section(rewards, "coinParticles"), "coin")->GetGameObject();
  engine::RectTransform::Of(*gacha.coinsParticles)->SetAnchoredPosition({0, -300});
  // Without a curve in the tuning, the value eases from 0 to 1 over 0.6.
  gacha.curve = CurveOf(tuning.value("curve", Json::array()), engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1));
  // These three fall back on the control's own values, so a key left out of the tuning changes
  // nothing.
  gacha.coinCost = tuning.value("coinCost", gacha.coinCost);
  gacha.minCoins = tuning.value("minCoins", gacha.minCoins);
  gacha.coinsPerPile = tuning.value("coinsPerPile", gacha.coinsPerPile);
  for (const Json& key : tuning.value("gachaTexts", Json::array()))
    if (key.is_string()) gacha.gachaTexts.push_back(key.get<std::string>());
  if (gui.coinsText) gacha.coinsTarget = engine::RectTransform::Of(gui.coinsText->GetGameObject());

  // The second chest's offer.
  GameObject* offer = b.Box(view, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 120},
                                   .sizeDelta = {900, 460}},
                            "RewardNewChest");
  RoundedPanel(offer, theme.panel, true);
  b.KeyLabel(offer, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -30}, .sizeDelta = {-80, 130}},
             "Text", "gc_second", 56, engine::TextAnchor::MiddleCenter, theme.bodyText);
  // The two buttons are 360 wide and centred 200 to either side, which leaves 40 between them and
  // 70 to each edge of the 900-wide offer.
  engine::Button* open = BigButton(b, offer, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                              .anchoredPosition = {-200, 50}, .sizeDelta = {360, 160}},
                                   "ButtonRewardGachaOk", "gc_open", theme.positive);
  Bind(*open, gacha, &GachaControl::ButtonRewardGachaOk);
  engine::Button* no = BigButton(b, offer, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                            .anchoredPosition = {200, 50}, .sizeDelta = {360, 160}},
                                 "ButtonRewardGachaNo", "gc_no", theme.negative);
  Bind(*no, gacha, &GachaControl::ButtonRewardGachaNo);
  // The offer is a child of the view, so it needs both itself and the view active to appear.
  offer->SetActive(false);
  gacha.rewardNewChest = offer;
  // Only the picture component is switched off; its object stays active.
  gacha.renderImage->SetEnabled(false);
  view->SetActive(false);

  // The chest button of the play screen and its ready mark, under the settings and the quests.
  if (gui.gamePlay) {
    engine::Button* button = IconButton(b, gui.gamePlay.Get(), {.anchorMin = {0, 1}, .anchorMax = {0, 1},
                                                                .anchoredPosition = {100, -430}, .sizeDelta = {130, 130}},
                                        "GachaButton", "gift", theme.ribbon);
    Bind(*button, gacha, &GachaControl::ButtonGacha);
    GameObject* mark = b.Box(&button->GetGameObject(), {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-18, -18},
                                                        .sizeDelta = {44, 44}},
                             "ReadyCounter");
    gacha.readyCounterImage = mark->AddComponent<engine::UiImage>(
        engine::UiImageDef{.sprite = IconSprite("disc"), .color = theme.sign, .raycastTarget = false});
  }

  // The reminder and skip pop-ups, each with its countdown.
  for (const Json& def : tuning.value("popUps", Json::array())) {
    PopUpParts parts = BuildPopUp(b, canvas, def, gui, gameManager);
    auto* timer = parts.window->AddComponent<PopUpGacha>();
    Countdown(b, parts, *timer);
    // Any other field value, or none at all, makes the pop-up a reminder.
    const bool skip = def.value("field", std::string()) == "popUpSkip";
    timer->autoHide = skip ? PopUpGacha::AutoHide::Skip : PopUpGacha::AutoHide::Remind;
    // The order in the data matters: the first button is yes and the second is no. With another
    // count neither is bound here, and the pop-up is still built and stored.
    if (parts.buttons.size() == 2) {
      Bind(*parts.buttons[0], gacha, skip ? &GachaControl::ButtonSkipYes : &GachaControl::ButtonYes);
      Bind(*parts.buttons[1], gacha, skip ? &GachaControl::ButtonSkipNo : &GachaControl::ButtonNo);
    } else {
      engine::Log::Error("[GachaBuilder] pop-up " + def.value("name", std::string()) + " needs two buttons");
    }
    if (skip) {
      gacha.popUpSkip = parts.window;
      if (!parts.buttons.empty()) gacha.buttonSkipYesGo = &parts.buttons[0]->GetGameObject();
    } else {
      gacha.popUpRemind = parts.window;
    }
  }
}

}  // namespace thunk::scene
