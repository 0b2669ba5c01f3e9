/*
 * Assembles the Fight canvas: a banner, a countdown read-out and three result windows, all left
 * hidden. BuildFightScreen reads the JSON, copies two settings into FightGeneration and then lays
 * out each piece through the FightScreen helpers, which put pictures, labels and buttons on boxes
 * from ScreenBuilder. Layout lives in the code, while pictures are painted from shape lists in the
 * JSON. Finished objects are stored in fields of GuiManager and FightGeneration, and button clicks
 * are bound to methods of the same two objects, so those fields are how the rest of the mode
 * reaches this screen.
 */
#include "scene/SceneData.h"
#include "scene/FightScreenBuilder.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "modes/fight/FightGeneration.h"
#include "scene/ScreenBuilder.h"
#include "scene/ShapePainter.h"
#include "scene/WindowAnimation.h"
#include "screens/DisableAnimatorObject.h"
#include "screens/GuiManager.h"

namespace thunk::scene {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::GameObject;
using engine::RectDef;
using engine::Vector2;

// A static object, so references to it stay valid after the call; BuildFightScreen keeps one for
// its whole run when the file is missing.
const engine::Json& Empty() {
  static const engine::Json empty = engine::Json::object();
  return empty;
}

using data::Section;

// Paints the picture listed under "pictures". An absent or empty entry is logged and still
// painted, 100 by 100 with no shapes, so the layout goes on. The pixel size falls back to the
// display size: a size of 620 by 170 without "pixels" is painted at 620 by 170. Fractions of a
// pixel are cut off.
std::shared_ptr<engine::Sprite> Picture(const engine::Json& data, const std::string& name) {
  const engine::Json& p = Section(Section(data, "pictures"), name.c_str());
  if (p.empty()) engine::Log::Error("[FightScreen] no picture \"" + name + "\"");
  const Vector2 size = data::Vec2(p, "size", {100, 100});
  const Vector2 pixels = data::Vec2(p, "pixels", size);
  return PaintSprite(static_cast<int>(pixels.x), static_cast<int>(pixels.y), size,
                     p.value("shapes", engine::Json::array()), name.c_str());
}

// Anchors in opposite corners with no extra size make the rectangle cover its parent, whatever the
// parent's size.
const RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

engine::AnimationTrack Scale(const std::string& path, AnimatedProperty p, AnimationCurve c) {
  return {path, p, std::move(c)};
}

// The same curve drives both axes, so the object keeps its proportions while it grows and shrinks.
void AddScale(engine::AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
  clip.tracks.push_back(Scale(path, AnimatedProperty::LocalScaleX, curve));
  clip.tracks.push_back(Scale(path, AnimatedProperty::LocalScaleY, curve));
}

// The round timer: swells in and beats twice, then leaving its state hides it.
std::shared_ptr<const engine::AnimatorController> TimerController(float seconds) {
  // The keys below mix fixed offsets with fractions of seconds and stay in time order only if
  // seconds is above 1. For 2 they fall at 0, 0.18, 0.3, 1, 1.12, 1.3, 1.8 and 2: the label swells
  // from 0.3 to 1.15 and settles at 1, beats again to 1.12 at the halfway point, and grows to 1.5
  // in the last 0.2.
  engine::AnimationClip show{.name = "FightTimerShow", .length = seconds};
  AddScale(show, "TimerLabel", AnimationCurve{{0, 0.3f, 0, 8}, {0.18f, 1.15f, 0, 0}, {0.3f, 1, 0, 0},
                                         {seconds * 0.5f, 1, 0, 0}, {seconds * 0.5f + 0.12f, 1.12f, 0, 0},
                                         {seconds * 0.5f + 0.3f, 1, 0, 0}, {seconds - 0.2f, 1, 0, 0},
                                         {seconds, 1.5f, 0, 0}});
  // An empty clip that gives Show somewhere to go. The transition waits for Show to play out, and
  // leaving Show is what triggers the hiding behaviour.
  engine::AnimationClip done{.name = "FightTimerDone", .length = 0.05f};
  return engine::AnimatorController::Create({
      .name = "FightTimer",
      .states = {{.name = "Show", .clip = engine::AnimationClip::Create(std::move(show)),
                  .behaviours = {[] { return std::make_unique<DisableAnimatorObject>(); }}},
                 {.name = "Done", .clip = engine::AnimationClip::Create(std::move(done))}},
      .transitions = {{.from = "Show", .to = "Done", .hasExitTime = true}},
      .defaultState = "Show",
  });
}

// A gentle endless pulse of the object itself (the banner, the glow behind the video button).
std::shared_ptr<const engine::AnimatorController> PulseController(const std::string& name, float low, float high,
                                                                  float period) {
  engine::AnimationClip pulse{.name = name, .loop = true, .length = period};
  // The empty path means the animated object itself. The first and last keys are both low, so the
  // loop restarts without a jump: with 1, 1.04 and 1.2 it peaks at 0.6 and is back at 1 by 1.2.
  AddScale(pulse, "", AnimationCurve{{0, low, 0, 0}, {period / 2, high, 0, 0}, {period, low, 0, 0}});
  return engine::AnimatorController::Create(
      {.name = name, .states = {{.name = "Pulse", .clip = engine::AnimationClip::Create(std::move(pulse))}}});
}

// Layout helpers shared by the three windows, the banner and the timer. It keeps a reference to
// the JSON, not a copy, so the data must outlive it. BuildFightScreen also uses b_ directly for
// plain boxes.
class FightScreen {
 public:
  FightScreen(engine::World& world, const engine::Json& data) : data_(data), b_(world, data) {}

  // Pictures ignore touches unless asked, so an icon or glow does not take a tap meant for a
  // button; PictureButton is the caller that passes true.
  engine::UiImage* Image(GameObject* parent, const RectDef& rect, const std::string& name, const std::string& picture,
                         bool raycast = false) {
    GameObject* g = b_.Box(parent, rect, name);
    return g->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = Picture(data_, picture), .raycastTarget = raycast});
  }

  engine::Text* Label(GameObject* parent, const RectDef& rect, const std::string& name, int size,
                      engine::Color color = engine::Color::White()) {
    engine::Text* text = b_.Label(parent, rect, name, size, engine::TextAnchor::MiddleCenter, color);
    return text;
  }

  // A pressable picture with a label.
  engine::Button* PictureButton(GameObject* parent, const RectDef& rect, const std::string& name,
                                const std::string& picture, const std::string& label, int fontSize,
                                const RectDef& labelRect) {
    // The picture is both the look and the touch area, with the button component on the same
    // object.
    engine::UiImage* face = Image(parent, rect, name, picture, true);
    auto* button = face->GetGameObject().AddComponent<engine::Button>();
    // An empty label adds no text, for a caller that wants its own label in another colour, as the
    // "no" button does.
    if (!label.empty()) Label(&face->GetGameObject(), labelRect, label, fontSize, look::kBackground);
    return button;
  }

  // A coin, video or other icon followed by a number, centred in a button.
  engine::Text* Amount(GameObject* parent, const std::string& name, const std::string& icon, Vector2 at) {
    // The offsets place icon and number as a pair around the given point. For x = 0 the icon
    // covers -109 to -31 and the number's box -35 to 115. The number is left-aligned, so it stays
    // next to the icon however many digits it has.
    Image(parent, {.anchoredPosition = {at.x - 70, at.y}, .sizeDelta = {78, 78}}, name + "Icon", icon);
    engine::Text* text = b_.Label(parent, {.anchoredPosition = {at.x + 40, at.y}, .sizeDelta = {150, 90}}, name, 66,
                                  engine::TextAnchor::MiddleLeft, look::kBackground);
    // Shown until the real amount is written through the returned pointer.
    text->SetText("0");
    return text;
  }

  // The window's root (full screen, hidden) with its card, ribbon and title.
  GameObject* Window(GameObject* canvas, const std::string& name, const std::string& ribbon,
                     const std::string& title) {
    // Returned still active: the callers find the child by the name "Card", fill it and hide the
    // root at the end. Renaming the card breaks those lookups.
    GameObject* root = b_.Box(canvas, kFill, name);
    GameObject* card = b_.Box(root, {.anchoredPosition = {0, 40}, .sizeDelta = {920, 1120}}, "Card");
    Image(card, kFill, "Face", "Card");
    // The card's top edge is at 560 and the ribbon spans 425 to 615, so it sticks out 55 above the
    // card.
    Image(card, {.anchoredPosition = {0, 520}, .sizeDelta = {800, 190}}, "Ribbon", ribbon);
    Label(card, {.anchoredPosition = {0, 530}, .sizeDelta = {560, 120}}, title, 76, look::kBackground);
    root->AddComponent<engine::Animator>()->SetController(PopWindowController());
    return root;
  }

  const engine::Json& data_;
  ScreenBuilder b_;
};

}  // namespace

void BuildFightScreen(engine::World& world, engine::Transform* screens, GuiManager& gui, FightGeneration& fight) {
  // The shared pointer is held to the end of the function because data and the FightScreen refer
  // into the file.
  auto file = engine::Resources::LoadJson("Fight/FightScreen");
  if (!file || !file->is_object()) engine::Log::Error("[FightScreen] Fight/FightScreen is missing: the windows are plain");
  const engine::Json& data = file && file->is_object() ? *file : Empty();
  // The value already in FightGeneration is the fallback. The check below covers both sources, and
  // the message is written before the value is replaced: 0 is reported as 0 and then becomes 5.
  fight.cooldownTimer = data.value("cooldownTimer", fight.cooldownTimer);
  if (fight.cooldownTimer < 1) {
    engine::Log::Error("[FightScreen] cooldownTimer " + std::to_string(fight.cooldownTimer) + " is below 1: 5 is used");
    fight.cooldownTimer = 5;
  }
  fight.coinsRewardAmount = data.value("coinsRewardAmount", fight.coinsRewardAmount);

  GameObject* canvas = world.CreateGameObject("FightCanvas", screens);
  canvas->AddComponent<engine::RectTransform>();
  // A match of 0.5 weighs screen width and height equally when scaling.
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  // Over the screen controller's canvas, whose dimming layer lies under these windows.
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 6});
  FightScreen s(world, data);
  ScreenBuilder& b = s.b_;

  // The banner in the upper third, clear of where swipes start: a tap starts the round.
  GameObject* banner = b.Box(canvas, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -700},
                                      .sizeDelta = {860, 260}},
                             "FightBossMessage");
  banner->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = Picture(data, "Banner")});
  // The whole banner is the button, bound to the screen controller rather than to FightGeneration.
  banner->AddComponent<engine::Button>()->onClick.Add(&gui, &GuiManager::FightModeActivate);
  s.Label(banner, {.anchoredPosition = {60, 40}, .sizeDelta = {600, 100}}, "BannerTitle", 72);
  s.Label(banner, {.anchoredPosition = {60, -50}, .sizeDelta = {600, 70}}, "BannerHint", 46,
          engine::Color::FromBytes(255, 226, 200, 255));
  banner->AddComponent<engine::Animator>()->SetController(PulseController("BannerPulse", 1, 1.04f, 1.2f));
  banner->SetActive(false);
  // This banner and timer take the place of the play screen's plain ones.
  if (engine::GameObject* plain = gui.fightBossMessage.Get()) plain->SetActive(false);
  // The plain banner is switched off while the field still points to it; after this line, whoever
  // shows fightBossMessage shows the new one.
  gui.fightBossMessage = banner;

  // The round timer read-out, high in the middle for the 2 s countdown.
  GameObject* timer = b.Box(canvas, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -560},
                                     .sizeDelta = {900, 200}},
                            "FightTimer");
  // The timer clip finds this label by the path "TimerLabel", so the two names must stay the same.
  s.Label(timer, {.sizeDelta = {900, 200}}, "TimerLabel", 120, look::kAccent);
  // The clip takes its length from the countdown constant, so the read-out and the countdown last
  // equally long.
  timer->AddComponent<engine::Animator>()->SetController(TimerController(FightGeneration::kStartCountdown));
  timer->SetActive(false);
  if (engine::GameObject* plain = gui.fightTimer.Get()) plain->SetActive(false);
  gui.fightTimer = timer;

  const engine::Color soft = engine::Color::FromBytes(214, 222, 244, 255);
  // Puts the caption in the upper half of a button 170 high, leaving the lower part for the amount
  // at -22.
  const RectDef buttonLabel{.anchoredPosition = {0, 46}, .sizeDelta = {560, 70}};

  // Round won: the level's number, the plain reward and the video reward.
  GameObject* won = s.Window(canvas, "FightWinRoundWindow", "Ribbon", "WonTitle");
  // The window's contents hang on the card, not on the root, and so share its offset.
  GameObject* wonCard = &won->GetTransform().Find("Card")->GetGameObject();
  s.Image(wonCard, {.anchoredPosition = {-150, 250}, .sizeDelta = {300, 300}}, "WonTrophy", "Trophy");
  fight.roundText = s.Label(wonCard, {.anchoredPosition = {150, 250}, .sizeDelta = {300, 170}}, "WonRound", 120,
                            look::kAccent);
  // Added before the video button and centred on the same point, so it lies behind it. At 700 by
  // 250 against 620 by 170 it shows as a rim of 40 all round.
  GameObject* glow =
      &s.Image(wonCard, {.anchoredPosition = {0, -120}, .sizeDelta = {700, 250}}, "WonVideoGlow", "Glow")->GetGameObject();
  // At its smallest, 0.94, the glow is 658 by 235 and still reaches past the button on all sides.
  glow->AddComponent<engine::Animator>()->SetController(PulseController("GlowPulse", 0.94f, 1.06f, 0.9f));
  // Despite the field's name this is the pulsing picture, not a particle system.
  fight.nextRoundButtonParticlesGo = glow;
  engine::Button* video = s.PictureButton(wonCard, {.anchoredPosition = {0, -120}, .sizeDelta = {620, 170}},
                                          "WonVideoButton", "ButtonVideo", "WonVideoLabel", 44, buttonLabel);
  fight.adsRewardCount = s.Amount(&video->GetGameObject(), "WonVideoReward", "Video", {0, -22});
  video->onClick.Add(&fight, &FightGeneration::ButtonNextRoundWithVideo);
  video->SetDimWhenNotInteractable(true);  // faded while no video is ready
  // Kept as a button, not just an object, so that its interactable state can be changed; the plain
  // button below needs no such field.
  fight.nextRoundAdsButton = video;
  engine::Button* next = s.PictureButton(wonCard, {.anchoredPosition = {0, -340}, .sizeDelta = {620, 170}},
                                         "WonNextButton", "Button", "WonNextLabel", 44, buttonLabel);
  fight.rewardCount = s.Amount(&next->GetGameObject(), "WonNextReward", "Coin", {0, -22});
  next->onClick.Add(&fight, &FightGeneration::ButtonNextRoundPlain);
  // Hidden once complete. The animator sits on the root, so switching the root on or off covers
  // the whole window.
  won->SetActive(false);
  fight.winRoundWindow = won;

  // Round lost: the continue offer with its countdown ring; free without ads, else by video.
  GameObject* lost = s.Window(canvas, "FightLoseRoundWindow", "RibbonLost", "LostTitle");
  GameObject* lostCard = &lost->GetTransform().Find("Card")->GetGameObject();
  s.Label(lostCard, {.anchoredPosition = {0, 370}, .sizeDelta = {780, 110}}, "LostText", 54, soft);
  s.Image(lostCard, {.anchoredPosition = {0, 130}, .sizeDelta = {300, 300}}, "CooldownBack", "RingBack");
  engine::UiImage* ring = s.Image(lostCard, {.anchoredPosition = {0, 130}, .sizeDelta = {300, 300}}, "CooldownImage", "Ring");
  // A filled radial picture can be drawn in part, so as its fill drops the ring uncovers
  // CooldownBack, which has the same place and size.
  ring->SetType(engine::ImageType::Filled);
  ring->SetFillMethod(engine::FillMethod::Radial360);
  fight.cooldownImage = ring;
  fight.gameOverTimer = s.Label(lostCard, {.anchoredPosition = {0, 130}, .sizeDelta = {200, 170}}, "LostTimer", 130);
  // This button and the plain "yes" below share the same place and size and are both left active
  // here. The two fields let FightGeneration show the one that fits, so a change to one rectangle
  // belongs in the other too.
  engine::Button* yesAds = s.PictureButton(lostCard, {.anchoredPosition = {0, -160}, .sizeDelta = {620, 170}},
                                           "LostYesAdsButton", "ButtonVideo", "LostYesAdsLabel", 60,
                                           {.anchoredPosition = {40, 8}, .sizeDelta = {440, 100}});
  // The caption of this button is shifted 40 to the right and made narrower to leave room for the
  // icon on the left.
  s.Image(&yesAds->GetGameObject(), {.anchoredPosition = {-220, 8}, .sizeDelta = {90, 90}}, "LostYesAdsIcon", "Video");
  yesAds->onClick.Add(&fight, &FightGeneration::ButtonContinueYesADS);
  // The object is stored instead of the button component, so picture, caption and icon go on and
  // off together.
  fight.buttonYesAds = &yesAds->GetGameObject();
  engine::Button* yes = s.PictureButton(lostCard, {.anchoredPosition = {0, -160}, .sizeDelta = {620, 170}},
                                        "LostYesButton", "Button", "LostYesLabel", 60,
                                        {.anchoredPosition = {0, 8}, .sizeDelta = {520, 100}});
  yes->onClick.Add(&fight, &FightGeneration::ButtonContinueYes);
  fight.buttonYes = &yes->GetGameObject();
  // Built without a caption because PictureButton would colour it like the other buttons; the
  // softer label is added separately.
  engine::Button* no = s.PictureButton(lostCard, {.anchoredPosition = {0, -380}, .sizeDelta = {420, 110}},
                                       "LostNoButton", "ButtonPlain", "", 0, {});
  s.Label(&no->GetGameObject(), {.sizeDelta = {380, 90}}, "LostNoLabel", 48, soft);
  no->onClick.Add(&fight, &FightGeneration::ButtonContinueNo);
  lost->SetActive(false);
  fight.loseRoundWindow = lost;

  // After the last level: the prize.
  GameObject* battle = s.Window(canvas, "FightWinBattleWindow", "Ribbon", "BattleTitle");
  GameObject* battleCard = &battle->GetTransform().Find("Card")->GetGameObject();
  s.Image(battleCard, {.anchoredPosition = {0, 170}, .sizeDelta = {460, 460}}, "BattleTrophy", "Trophy");
  s.Label(battleCard, {.anchoredPosition = {0, -140}, .sizeDelta = {780, 150}}, "BattleText", 54, soft);
  engine::Button* take = s.PictureButton(battleCard, {.anchoredPosition = {0, -360}, .sizeDelta = {620, 170}},
                                         "BattleTakeButton", "Button", "BattleTakeLabel", 64,
                                         {.anchoredPosition = {0, 8}, .sizeDelta = {520, 110}});
  // The window's single button, so taking the prize is the one choice offered here.
  take->onClick.Add(&fight, &FightGeneration::ButtonTakeReward);
  battle->SetActive(false);
  fight.winBattleWindow = battle;
}

}  // namespace thunk::scene
