/*
 * Builds the Boom mode's objects from the "Boom/Templates" asset and stores pointers to them in
 * the BoomGeneration that runs the rounds. BuildBoom goes in a fixed order: tuning, levels, blast,
 * windows, rockets, then ParseLevels and the markers' Init. The windows come after the levels
 * because the number of markers is taken from the level objects. The rockets come after the
 * windows because the RocketsControl they are registered with is created on the rocket button.
 */
#include "scene/BoomBuilder.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/boom/MachineGunControl.h"
#include "modes/boom/RocketsControl.h"
#include "modes/boom/UILevelCompletedControl.h"
#include "scene/BoomLevelCreator.h"
#include "scene/ParticlesBuilder.h"
#include "scene/PropsBuilder.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/ShapePainter.h"
#include "scene/WindowAnimation.h"

namespace thunk::scene {

using namespace data;

namespace {

using engine::GameObject;
using engine::Json;
using engine::RectDef;
using engine::Vector2;

// Adds a UiImage in a plain colour to a new box. Callers that want a picture set the sprite on the
// returned image, mostly with white so that the picture keeps its own colours.
engine::UiImage* Image(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name,
                       engine::Color color) {
  GameObject* box = b.Box(parent, rect, name);
  auto* image = box->AddComponent<engine::UiImage>();
  image->SetColor(color);
  return image;
}

template <class T>
engine::Button* Bind(engine::Button* button, T* target, void (T::*method)()) {
  button->onClick.Add(target, method);
  return button;
}

// A window: the dimmed screen behind a card with a title.
GameObject* Window(ScreenBuilder& b, GameObject* canvas, const std::string& name, const std::string& titleKey,
                   GameObject*& card) {
  // Anchors at the parent's corners with a zero size difference make the window, and the dimming
  // below it, fill the whole canvas at any screen shape.
  GameObject* window = b.Box(canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, name);
  Image(b, window, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Dim", engine::Color{0, 0, 0, 0.45f});
  // The card is handed back through the reference, and BuildWindows uses one variable for all its
  // windows. Everything meant for a card must therefore be added before the next call to Window
  // replaces the pointer.
  card = &Image(b, window, {.anchoredPosition = {0, 80}, .sizeDelta = {860, 900}}, "Card", look::kPanel)->GetGameObject();
  Image(b, card, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .anchoredPosition = {0, -80}, .sizeDelta = {0, 160}},
        "Header", look::kAccent);
  // With stretched anchors the negative width is a margin: on the card of 860 the title gets 860 -
  // 60 = 800.
  b.KeyLabel(card, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .anchoredPosition = {0, -80}, .sizeDelta = {-60, 120}},
             "Title", titleKey, 64, engine::TextAnchor::MiddleCenter, look::kBackground);
  // Each window plays the shared pop controller through its own Animator. It is switched off once
  // its frame is complete, so a new window starts hidden and is shown by activating this object.
  window->AddComponent<engine::Animator>()->SetController(PopWindowController());
  window->SetActive(false);
  return window;
}

// The label is a child stretched over the button with a margin, so a button of 340 x 150 leaves
// 310 x 130 for its text. No click handler is attached here; the caller binds one to the returned
// button.
engine::Button* KeyButton(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name,
                          const std::string& key, engine::Color color = look::kTrackOn) {
  engine::UiImage* image = Image(b, parent, rect, name, color);
  auto* button = image->GetGameObject().AddComponent<engine::Button>();
  b.KeyLabel(&image->GetGameObject(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-30, -20}}, name + "Label",
             key, 52);
  return button;
}

// Fills the canvas in drawing order: the skip button and the aids first, then the windows, so that
// a window covers them. Along the way it sets the fields of `boom` that point at buttons, labels
// and windows.
void BuildWindows(engine::World& world, engine::Transform* screensRoot, BoomGeneration& boom, const Json& tuning) {
  GameObject* canvas = world.CreateGameObject("BoomCanvas", screensRoot);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(
      engine::CanvasScalerDef{.referenceResolution = {1080, 1920}, .screenMatchMode = engine::ScreenMatchMode::Expand});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 6});
  const Json& screen = Section(tuning, "screen");
  ScreenBuilder b(world, screen);

  // The skip button under the level while it comes to rest.
  engine::Button* skip = KeyButton(b, canvas, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, 470},
                                               .sizeDelta = {420, 150}},
                                   "SkipButton", "boom_skip", look::kAccent);
  Bind(skip, &boom, &BoomGeneration::ButtonSkipResult);
  // The button starts hidden, and this field is what lets the round show it later.
  boom.skipButtonGo = &skip->GetGameObject();
  skip->GetGameObject().SetActive(false);

  // The aids: round buttons for the rocket and the machine gun at the sides, below the left
  // column of round buttons and the mood smile, above the level and the down button bar, each
  // with its name under it.
  auto aid = [&](float x, float anchor, const char* name, const char* picture, const char* label, const char* key) {
    // The anchor picks the screen edge and x the distance from it: (150, 0) is 150 in from the
    // left edge, (-150, 1) the same from the right. The two aids thus stay at their edges when the
    // canvas gets wider.
    engine::UiImage* button = Image(b, canvas, {.anchorMin = {anchor, 1}, .anchorMax = {anchor, 1},
                                                .anchoredPosition = {x, -1010}, .sizeDelta = {190, 190}},
                                    name, engine::Color::White());
    button->SetSprite(PaintPicture(tuning, picture));
    engine::Text* text = b.KeyLabel(&button->GetGameObject(), {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                               .anchoredPosition = {0, -40}, .sizeDelta = {250, 64}},
                                    label, key, 40, engine::TextAnchor::MiddleCenter, look::kBackground);
    // A longer translation shrinks to as little as 22 instead of running out of its 250 wide box.
    text->SetBestFit(true, 22, 40);
    return button;
  };
  engine::UiImage* rocketButton = aid(150, 0, "RocketButton", "rocketButton", "RocketLabel", "boom_rocket");
  // The control sits on the button's own object. BuildRockets fills in its rockets and tuning
  // later through boom.rocketsControl, so at this point it is still empty.
  auto* rockets = rocketButton->GetGameObject().AddComponent<RocketsControl>();
  boom.rocketsControl = rockets;
  engine::UiImage* gunButton = aid(-150, 1, "MachineGunButton", "gunButton", "GunLabel", "boom_gun");
  auto* gun = gunButton->GetGameObject().AddComponent<MachineGunControl>();
  const Json& gunTuning = Section(tuning, "machineGun");
  // The component's own value is the fallback, so a key left out of the data keeps the default
  // written in the class.
  gun->touchSens = Float(gunTuning, "touchSens", gun->touchSens);
  gun->startTimeOut = Float(gunTuning, "startTimeOut", gun->startTimeOut);
  // Must come after startTimeOut is read; otherwise the running value would begin at the class
  // default instead of the tuned one.
  gun->timeOut = gun->startTimeOut;
  boom.machineGunControl = gun;

  // The windows, drawn over the aids.
  GameObject* card = nullptr;
  // Won: the points, the plain and the five-fold reward, the markers.
  GameObject* win = Window(b, canvas, "WinRoundWindow", "boom_win", card);
  b.KeyLabel(card, {.anchoredPosition = {0, 220}, .sizeDelta = {760, 90}}, "RewardCaption", "boom_reward", 48);
  // The levels are built but not parsed yet: count them on their parent. One marker fewer
  // than levels: the last level ends in the final window.
  const int levels = boom.levelsTr ? boom.levelsTr->ChildCount() : 0;
  // At least one marker, even with no level or a single one, so that the division below has no
  // zero divisor and the track width does not go negative.
  const int count = std::max(1, levels - 1);
  // Markers stand 110 apart until the row would get too wide, then closer. Four levels give 3
  // markers at a step of 110; ten levels give 9 markers at 740 / 9, about 82.
  const float step = std::min(110.0f, 740.0f / static_cast<float>(count));
  // The bar runs from the centre of the first marker to the centre of the last: 220 for 3 markers,
  // and nothing for a single one.
  Image(b, card, {.anchoredPosition = {0, 60}, .sizeDelta = {step * static_cast<float>(count - 1), 12}}, "Track",
        look::kTrackOff);
  GameObject* markers = b.Box(card, {.anchoredPosition = {0, 60}, .sizeDelta = {760, 110}}, "Markers");
  // The numbers sit in a group of their own, with the same rectangle and the same order as the
  // markers, so child i of one group belongs to child i of the other. Keep both in step when
  // changing the loop.
  GameObject* markerTexts = b.Box(card, {.anchoredPosition = {0, 60}, .sizeDelta = {760, 110}}, "MarkerTexts");
  const auto lockedSprite = PaintPicture(tuning, "markerLocked");
  const auto checkSprite = PaintPicture(tuning, "markerCheck");
  // Runs one step past the last marker on purpose, to add the closing child to the marker group.
  // The text group gets no such child, so it has one child fewer.
  for (int i = 0; i <= count; ++i) {
    // Centres the row on the card: with 3 markers and a step of 110 the positions are -110, 0 and
    // 110.
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step;
    if (i == count) {
      // The group's last child is no marker.
      b.Box(markers, {.sizeDelta = {0, 0}}, "End");
      break;
    }
    engine::UiImage* marker = Image(b, markers, {.anchoredPosition = {x, 0}, .sizeDelta = {step * 0.8f, step * 0.8f}},
                                    "Marker" + std::to_string(i + 1), engine::Color::White());
    marker->SetSprite(lockedSprite);
    // The tick is placed at the marker's lower right corner and juts out a little. At a step of
    // 110 the marker reaches 44 from its centre, and the tick, 44 wide and centred at 33, reaches
    // 55.
    engine::UiImage* check = Image(b, &marker->GetGameObject(),
                                   {.anchoredPosition = {step * 0.3f, -step * 0.3f}, .sizeDelta = {step * 0.4f, step * 0.4f}},
                                   "Check", engine::Color::White());
    check->SetSprite(checkSprite);
    check->GetGameObject().SetActive(false);
    GameObject* label = b.Box(markerTexts, {.anchoredPosition = {x, 0}, .sizeDelta = {step * 0.8f, step * 0.8f}},
                              "MarkerText" + std::to_string(i + 1));
    b.Label(label, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Number", 32)
        ->SetText(std::to_string(i + 1));
  }
  // Gets the two groups, a sprite and a colour for each of the three marker states. Its Init is
  // not called here but at the end of BuildBoom, after the levels have been parsed.
  auto* markerControl = card->AddComponent<UILevelCompletedControl>();
  markerControl->groupTr = &markers->GetTransform();
  markerControl->groupTextsTr = &markerTexts->GetTransform();
  markerControl->lockedSprite = lockedSprite;
  markerControl->nextSprite = PaintPicture(tuning, "markerNext");
  markerControl->openSprite = PaintPicture(tuning, "markerOpen");
  markerControl->lockedColor = engine::Color::FromBytes(150, 156, 176, 255);
  markerControl->nextColor = look::kBackground;
  markerControl->openColor = engine::Color::White();
  boom.uiLevelCompletedControl = markerControl;

  // Two columns at x -200 and 200: each amount stands above the button that pays it, plain on the
  // left and with a video on the right.
  boom.rewardCount = b.Label(card, {.anchoredPosition = {-200, -110}, .sizeDelta = {340, 100}}, "RewardCount", 64);
  boom.adsRewardCount = b.Label(card, {.anchoredPosition = {200, -110}, .sizeDelta = {340, 100}}, "AdsRewardCount", 64);
  Bind(KeyButton(b, card, {.anchoredPosition = {-200, -280}, .sizeDelta = {340, 150}}, "TakeButton", "boom_take",
                 look::kTrackOff),
       &boom, &BoomGeneration::ButtonNextRoundPlain);
  engine::Button* ads = KeyButton(b, card, {.anchoredPosition = {200, -280}, .sizeDelta = {340, 150}}, "TakeAdsButton",
                                  "boom_take5");
  Bind(ads, &boom, &BoomGeneration::ButtonNextRoundAds);
  ads->SetDimWhenNotInteractable(true);  // faded while no video is ready
  boom.nextRoundAdsButton = ads;
  // A faint glow as a child of the video button, 20 larger on each side (380 x 190 against 340 x
  // 150). As a child it hides with the button, and it has its own field so that it can be switched
  // separately.
  boom.nextRoundButtonParticlesGo =
      &Image(b, &ads->GetGameObject(), {.anchoredPosition = {0, 0}, .sizeDelta = {380, 190}}, "Glow",
             engine::Color{1, 0.9f, 0.4f, 0.25f})
           ->GetGameObject();
  boom.winRoundWindow = win;

  // Lost with a video ready: the countdown ring and number, continue and decline.
  GameObject* lose = Window(b, canvas, "LoseRoundWindow", "boom_lose", card);
  // The countdown: a ring that empties round the number.
  const auto ring = PaintPicture(tuning, "countdownRing");
  // The same ring picture is used twice at the same place: this dull one stays whole and shows
  // where the coloured one above it has already emptied.
  Image(b, card, {.anchoredPosition = {0, 90}, .sizeDelta = {300, 300}}, "CooldownTrack", look::kTrackOff)->SetSprite(ring);
  engine::UiImage* fill = Image(b, card, {.anchoredPosition = {0, 90}, .sizeDelta = {300, 300}}, "CooldownRing", look::kAccent);
  fill->SetSprite(ring);
  // The radial fill is what lets the round empty the ring through cooldownImage; a plain image
  // would be drawn whole.
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Radial360);
  boom.cooldownImage = fill;
  boom.gameOverTimer = b.Label(card, {.anchoredPosition = {0, 90}, .sizeDelta = {220, 200}}, "Timer", 120);
  engine::Button* yesAds = KeyButton(b, card, {.anchoredPosition = {0, -170}, .sizeDelta = {560, 150}}, "ContinueAdsButton",
                                     "boom_continue");
  Bind(yesAds, &boom, &BoomGeneration::ButtonContinueYesADS);
  boom.buttonYesAds = &yesAds->GetGameObject();
  // Takes exactly the same place as the video button above, so no more than one of the two should
  // be active at a time. The video button is the one on at the start; the round swaps them through
  // buttonYesAds and buttonYes.
  engine::Button* yes = KeyButton(b, card, {.anchoredPosition = {0, -170}, .sizeDelta = {560, 150}}, "ContinueButton",
                                  "boom_continue");
  Bind(yes, &boom, &BoomGeneration::ButtonContinueYes);
  boom.buttonYes = &yes->GetGameObject();
  yes->GetGameObject().SetActive(false);
  Bind(KeyButton(b, card, {.anchoredPosition = {0, -340}, .sizeDelta = {460, 120}}, "NoButton", "boom_no", look::kTrackOff),
       &boom, &BoomGeneration::ButtonContinueNo);
  boom.loseRoundWindow = lose;

  GameObject* over = Window(b, canvas, "GameOverWindow", "boom_gameover", card);
  b.KeyLabel(card, {.anchoredPosition = {0, 60}, .sizeDelta = {760, 200}}, "GameOverText", "boom_gameover_text", 48);
  Bind(KeyButton(b, card, {.anchoredPosition = {0, -260}, .sizeDelta = {520, 150}}, "RestartButton", "boom_restart"), &boom,
       &BoomGeneration::ButtonGameOverRestart);
  boom.gameOverWindow = over;

  // `final` is an ordinary variable name here; C++ gives the word a special meaning just in class
  // and virtual method declarations.
  GameObject* final = Window(b, canvas, "WinBattleWindow", "boom_final", card);
  b.KeyLabel(card, {.anchoredPosition = {0, 60}, .sizeDelta = {760, 200}}, "FinalText", "boom_final_text", 48);
  Bind(KeyButton(b, card, {.anchoredPosition = {0, -260}, .sizeDelta = {520, 150}}, "ClaimButton", "boom_claim"), &boom,
       &BoomGeneration::ButtonTakeReward);
  boom.winBattleWindow = final;

  GameObject* rocket = Window(b, canvas, "FreeRocketWindow", "boom_free_rocket", card);
  b.KeyLabel(card, {.anchoredPosition = {0, 60}, .sizeDelta = {760, 200}}, "FreeRocketText", "boom_free_rocket_text", 48);
  Bind(KeyButton(b, card, {.anchoredPosition = {0, -260}, .sizeDelta = {520, 150}}, "LaunchButton", "boom_launch"), &boom,
       &BoomGeneration::ButtonGetFreeRocket);
  boom.freeRocketWindowGo = rocket;

  // Shown with the mode.
  canvas->SetActive(false);
  // The field holds the whole canvas, so switching it shows or hides the skip button, the aids and
  // the windows together. A window's own active flag is kept while the canvas is off.
  boom.boomLightGo = canvas;
}

// The rack of rockets left of the start, their exhaust, the attack pose and the blast.
void BuildRockets(engine::World& world, engine::Transform* root, RocketsControl& rockets, const Json& tuning) {
  // `tuning` is the whole template library here, not a section of it: this takes its "rockets"
  // part, and the blast further down comes from the top level.
  const Json& t = Section(tuning, "rockets");
  PropsBuilder props(world);
  GameObject* rack = world.CreateGameObject("RocketRack", root);
  // The rack is placed in world space, while the rockets and the attack pose below are placed
  // relative to it. Moving the rack in the data moves them all.
  rack->GetTransform().SetPosition(Vec3(t, "rackPosition", {-27, -18, 0}));
  const int count = t.value("count", 3);
  const Json rocketNode = t.value("rocket", Json::object());
  for (int i = 0; i < count; ++i) {
    // A fresh copy for each rocket, because the name is written into it. With a count of zero the
    // loop does nothing and the rack stays empty.
    Json node = rocketNode;
    node["name"] = "Rocket" + std::to_string(i + 1);
    GameObject* rocket = props.BuildNode(node, &rack->GetTransform(), "Boom/Rocket");
    // Rockets stand in a row along the rack's x axis, the first at its origin: with the default
    // spacing at 0, 2.4 and 4.8.
    rocket->GetTransform().SetLocalPosition({static_cast<float>(i) * Float(t, "spacing", 2.4f), 0, 0});
    // Kinematic and without gravity, so that physics neither drops the rocket from the rack nor
    // pushes it off its flight path; its movement is left to code.
    rocket->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false, .isKinematic = true});
    // The centre is half the height, so the box reaches from the rocket's origin up to 4.4. As a
    // trigger it reports contact without pushing what it meets.
    rocket->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.center = {0, 2.2f, 0}, .size = {1.2f, 4.4f, 1.2f},
                                                                     .isTrigger = true});
    // Each rocket's relay points back to the one shared control, since the trigger sits on the
    // rocket while the control sits on the button.
    rocket->AddComponent<RocketTriggerRelay>()->rack = &rockets;
    RocketsControl::Rocket r;
    r.rocketTr = &rocket->GetTransform();
    // The argument makes the search include inactive children, so exhaust that is switched off
    // until launch is found as well.
    r.rocketParticles = rocket->GetComponentInChildren<engine::ParticleSystem>(true);
    rockets.rockets.push_back(r);
    // Switched on last, when the body, the trigger and the relay are attached, and regardless of
    // an "active" setting in the node.
    rocket->SetActive(true);
  }
  // An empty object that just marks a place and a direction for the attack. With the default
  // numbers and a rack that is neither turned nor scaled it lies at (-27 + 6, -18 + 40, 0) = (-21,
  // 22, 0).
  GameObject* attack = world.CreateGameObject("RocketAttackPosition", &rack->GetTransform());
  attack->GetTransform().SetLocalPosition(Vec3(t, "attackPosition", {6, 40, 0}));
  attack->GetTransform().SetLocalEulerAngles(Vec3(t, "attackRotation", {0, 0, -120}));
  rockets.rocketAttackPositionTr = &attack->GetTransform();
  rockets.rocketLaunchCurve = Curve(t, "launchCurve", engine::AnimationCurve::EaseInOut(0, 0.2f, 0.8f, 1));
  rockets.rocketAttackSpeed = Float(t, "attackSpeed", rockets.rocketAttackSpeed);
  rockets.explosionForce = Float(t, "explosionForce", rockets.explosionForce);
  rockets.explosionRadius = Float(t, "explosionRadius", rockets.explosionRadius);
  rockets.explosionUpwardsModifier = Float(t, "explosionUpwardsModifier", rockets.explosionUpwardsModifier);
  // This is the same "blast" entry from which BuildBoom makes the TNT's blast. The rockets get
  // their own instance under another name, so the two can play independently. Without the entry
  // explosionParticles stays as it was.
  if (const auto it = tuning.find("blast"); it != tuning.end() && it->is_object()) {
    Json node = *it;
    node["name"] = "RocketBlast";
    // Played where a rocket blows up, not when the scene starts.
    if (node.contains("children"))
      for (Json& child : node["children"])
        if (child.contains("particles")) child["particles"]["playOnAwake"] = false;
    GameObject* blast = props.BuildNode(node, root, "Boom/RocketBlast");
    rockets.explosionParticles = blast->GetComponentInChildren<engine::ParticleSystem>(true);
  }
}

}  // namespace

// Expects `boom` to exist already and fills it in. Things that belong to the level go under
// levelRoot and the canvas under screensRoot.
void BuildBoom(engine::World& world, engine::Transform* levelRoot, engine::Transform* screensRoot, BoomGeneration& boom) {
  // Starts as an empty object rather than null, so that when the asset is missing the lookups
  // below still work and give their fallbacks.
  Json library = Json::object();
  if (auto loaded = engine::Resources::LoadJson("Boom/Templates"); loaded && loaded->is_object())
    library = std::move(*loaded);
  else
    engine::Log::Error("[BoomBuilder] Boom/Templates is missing");
  const Json& tuning = Section(library, "generation");
  // Every fallback is the field's present value, so "generation" may list just the numbers it
  // wants to change.
  boom.explosionForce = Float(tuning, "explosionForce", boom.explosionForce);
  boom.explosionRadius = Float(tuning, "explosionRadius", boom.explosionRadius);
  boom.explosionUpwardsModifier = Float(tuning, "explosionUpwardsModifier", boom.explosionUpwardsModifier);
  boom.calculateResultTimer = tuning.value("calculateResultTimer", boom.calculateResultTimer);
  boom.maxCalculateResultTimer = tuning.value("maxCalculateResultTimer", boom.maxCalculateResultTimer);
  boom.cooldownTimer = tuning.value("cooldownTimer", boom.cooldownTimer);
  boom.coinsRewardAmount = tuning.value("coinsRewardAmount", boom.coinsRewardAmount);
  boom.freeRocketLevel = tuning.value("freeRocketLevel", boom.freeRocketLevel);
  boom.freeRocketAfterAttempts = tuning.value("freeRocketAfterAttempts", boom.freeRocketAfterAttempts);
  // One data entry sets both colours: boomColor is read first, falling back to the present
  // ambientColor, and ambientColor then takes the result.
  boom.boomColor = ColorOf(tuning, "ambient", boom.ambientColor);
  boom.ambientColor = boom.boomColor;

  GameObject* levels = world.CreateGameObject("BoomLevels", levelRoot);
  boom.levelsTr = &levels->GetTransform();
  BoomLevelCreator creator(world, library);
  std::string error;
  // The files are read while the arguments are prepared, before CreateLevel begins. CreateLevel
  // reports its failure in `error`, and building goes on without levels.
  if (!creator.CreateLevel(boom.levelsTr, BoomLevelFiles(&error), error))
    engine::Log::Error("[BoomBuilder] no Boom levels: " + error);

  if (const auto it = library.find("blast"); it != library.end() && it->is_object()) {
    Json node = *it;
    node["name"] = "BoomBlast";
    // Built switched off, so the effect does not play at scene start; particlesGo is the handle
    // for showing it when the TNT goes off.
    node["active"] = false;
    boom.particlesGo = PropsBuilder(world).BuildNode(node, levelRoot, "Boom/Blast");
  }

  BuildWindows(world, screensRoot, boom, library);
  // The rack goes under the mode's own level object when there is one, so it is shown and hidden
  // with it, and under the general level root otherwise.
  if (boom.rocketsControl) BuildRockets(world, boom.level ? &boom.level->GetTransform() : levelRoot, *boom.rocketsControl, library);
  // Comes after every object has been made and wired. The markers' Init follows it, so that it can
  // rely on the parsed levels.
  boom.ParseLevels();
  if (boom.uiLevelCompletedControl) boom.uiLevelCompletedControl->Init();
}

}  // namespace thunk::scene
