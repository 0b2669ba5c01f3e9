/*
 * Fits ad widgets into pop-ups and a shop button that already exist, builds one full-screen clip
 * canvas, and hands the new objects to the controls that use them at run time. BuildAdWindows runs
 * its four steps through one shared ScreenBuilder, and no step reads what another made. A step
 * whose window, control or data is absent returns early, so the rest are still built. Components
 * and list entries are added without checking for earlier ones, so a second run over the same
 * objects would duplicate them.
 */
#include "scene/AdWindowsBuilder.h"

#include "core/hub/GameManager.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Png.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FrameSequencePlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/ShopManager.h"
#include "scene/GuiLook.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"
#include "services/GameplayKnifeRewardedControl.h"
#include "services/RewardedCrossPromoControl.h"
#include "services/WatchAdsButtonControl.h"
#include "services/WatchAdsLimitPopUpControl.h"
#include "services/WatchAdsLimitTimer.h"

namespace thunk::scene {

namespace {

using engine::Color;
using engine::GameObject;

// Anchors on opposite corners with a zero sizeDelta make the box match its parent's size.
const engine::RectDef kFill = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// The pop-up's panel: the window's first child with a box.
GameObject* PanelOf(GameObject* window) {
  // A null window gives a null panel, so callers need to test only the result. Children without a
  // RectTransform are skipped, and child order decides which box counts as the panel.
  if (!window) return nullptr;
  for (engine::Transform* child : window->GetTransform().Children())
    if (engine::RectTransform::Of(child->GetGameObject())) return &child->GetGameObject();
  return nullptr;
}

// Looks at direct children only and returns the first match; deeper objects with the same name are
// not found.
GameObject* ChildNamed(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->GetTransform().Children())
    if (child->GetGameObject().name == name) return &child->GetGameObject();
  return nullptr;
}

// Needs both the offer control, which receives the weapon list and count label, and the pop-up's
// panel. Icon and Body are optional: without them the plates are still built.
void BuildOffer(ScreenBuilder& b, GuiManager& gui, GameManager& gameManager, int weaponCount) {
  GameplayKnifeRewardedControl* offer = gameManager.gameplayKnifeRewardedControl.Get();
  GameObject* panel = PanelOf(gui.popUpGameplayKnifeRewarded.Get());
  if (!offer || !panel) return;
  if (GameObject* icon = ChildNamed(panel, "Icon")) icon->SetActive(false);
  // The message between the plate and the buttons.
  if (GameObject* body = ChildNamed(panel, "Body"))
    body->GetComponent<engine::RectTransform>()->Apply({.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                        .anchoredPosition = {0, -530}, .sizeDelta = {-120, 300}});
  // The two plates are placed to sit side by side. With centred pivots the weapon plate spans x
  // from -270 to 90 (centre -90, width 360) and the count plate from 90 to 310 (centre 200, width
  // 220). The weapon plate's lower edge is then 500 below the panel's top, 30 above the message at
  // 530, so moving one means checking the others.
  const Theme& theme = Theme::Current();
  // The weapon on a soft plate above the message, and the videos still needed beside it.
  GameObject* plate = b.Box(panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {-90, -320},
                                    .sizeDelta = {360, 360}},
                            "WeaponPlate");
  RoundedPanel(plate, theme.panelEdge, false);
  GameObject* weapons = b.Box(plate, kFill, "Weapons");
  // Position in offer->weapons is the zero-based weapon index while object names start at one:
  // index 0 is "Weapon1". The order of this loop is therefore what ties an index to its object.
  for (int i = 0; i < weaponCount; ++i) {
    GameObject* weapon = b.Box(weapons, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -40}},
                               "Weapon" + std::to_string(i + 1));
    weapon->AddComponent<engine::UiImage>(engine::UiImageDef{.raycastTarget = false});
    // All weapons fill the same rectangle, so they start hidden; otherwise they would be drawn
    // over one another.
    weapon->SetActive(false);
    offer->weapons.emplace_back(weapon);
  }
  GameObject* count = b.Box(panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {200, -320},
                                    .sizeDelta = {220, 150}},
                            "VideoCount");
  RoundedPanel(count, theme.accent, true);
  GameObject* play = b.Box(count, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {62, 0},
                                   .sizeDelta = {80, 80}},
                           "Play");
  play->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = IconSprite("play"), .raycastTarget = false});
  // The label takes the plate's right half less a margin, about 115 to 215 of the 220 width, which
  // clears the play icon ending at 102.
  offer->countText = b.Label(count, {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .sizeDelta = {-10, -10}}, "Count", 84,
                             engine::TextAnchor::MiddleCenter, Color::White());
}

void BuildCoolDown(ScreenBuilder& b, GuiManager& gui) {
  GameObject* window = gui.popUpWatchingVideoCD.Get();
  GameObject* panel = PanelOf(window);
  if (!panel) return;
  // The window is known to be non-null here, because PanelOf returns null for a null window.
  auto* control = window->AddComponent<WatchAdsLimitPopUpControl>();
  control->textId = "pp_videocd_push";
  const Theme& theme = Theme::Current();
  GameObject* plate = b.Box(panel, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, 300},
                                    .sizeDelta = {640, 120}},
                            "TimerPlate");
  RoundedPanel(plate, theme.bar, false);
  engine::Text* text = b.Label(plate, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-30, -16}}, "Timer", 66,
                               engine::TextAnchor::MiddleCenter, Color::White());
  auto* timer = plate->AddComponent<WatchAdsLimitTimer>();
  timer->timerText = text;
  // The timer lives on the plate and the control on the window, so they are linked by hand.
  timer->watchAdsLimitPopUpControl = control;
}

void BuildShopTimer(ScreenBuilder& b, ShopManager& shop) {
  GameObject* timerGo = shop.screen.adsTimerGo.Get();
  if (!timerGo) return;
  auto* control = timerGo->AddComponent<WatchAdsButtonControl>();
  control->defaultTextGo = shop.screen.adsTextGo;
  control->timerTextGo = shop.screen.adsTimerGo;
  // The play icon goes with the Watch text, so the timer has the button's room beside the clock.
  GameObject* textGo = shop.screen.adsTextGo.Get();
  // The button is taken to be the timer's parent; a timer without a parent, or a button without an
  // "Icon" child, just skips the move.
  engine::Transform* button = timerGo->GetTransform().Parent();
  if (engine::Transform* icon = button ? button->Find("Icon") : nullptr; icon && textGo) {
    // As a child of the text object, the icon is hidden whenever that object is. The rectangle is
    // applied after the move because its anchors refer to the new parent.
    icon->SetParent(&textGo->GetTransform(), false);
    icon->GetGameObject().GetComponent<engine::RectTransform>()->Apply(
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {-55, 0}, .sizeDelta = {84, 84}});
  }
  // The right-hand pivot makes the label extend leftwards from the timer object's left edge,
  // covering -290 to -14.
  control->timerText = b.Label(timerGo, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {1, 0.5f},
                                         .anchoredPosition = {-14, 0}, .sizeDelta = {276, 70}},
                               "TimerText", 40, engine::TextAnchor::MiddleRight, Color::White());
}

// Returning early leaves promo's object pointers as they were, since they are assigned only at the
// end.
void BuildCrossPromo(ScreenBuilder& b, engine::World& world, engine::Transform* screens, RewardedCrossPromoControl& promo) {
  const auto json = engine::Resources::LoadJson("Ads/CrossPromo");
  if (!json || !json->is_object()) {
    engine::Log::Error("[RewardedCrossPromoControl] Ads/CrossPromo is missing: the clip shows nothing");
    return;
  }
  GameObject* canvas = world.CreateGameObject("CrossPromoCanvas", screens);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 30000});
  GameObject* video = b.Box(canvas, kFill, "Video");
  video->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::FromBytes(12, 14, 28, 255)});
  GameObject* clip = b.Box(video, kFill, "Clip");
  auto* image = clip->AddComponent<engine::UiImage>(engine::UiImageDef{.raycastTarget = false});
  auto* player = clip->AddComponent<engine::FrameSequencePlayer>();
  player->target = image;
  engine::Image sheet;
  const std::string asset = json->value("sheet", std::string());
  const auto file = engine::Resources::FindFile(asset);
  // The file is dereferenced only once found. A failed read is logged but does not stop the build,
  // so the close button and banner still exist without a clip.
  if (file && engine::Png::Read(*file, sheet)) {
    player->SetSequence(engine::FrameSequence::FromSheet(std::move(sheet), json->value("columns", 1), json->value("rows", 1),
                                                         json->value("frames", 1), json->value("seconds", 15.0)));
  } else {
    engine::Log::Error("[RewardedCrossPromoControl] the clip " + asset + " is missing or broken");
  }
  // The close control from the start; the banner with the play button once the clip has run.
  engine::Button* close = CloseCross(b, video, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .anchoredPosition = {-40, -40},
                                                .sizeDelta = {130, 130}});
  // The button keeps promo's address, so promo has to outlive this canvas.
  close->onClick.Add(&promo, &RewardedCrossPromoControl::ButtonClose);
  GameObject* banner = b.Box(video, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 420}}, "Banner");
  banner->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0.03f, 0.03f, 0.08f, 0.85f)});
  b.KeyLabel(banner, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -30},
                      .sizeDelta = {-100, 160}},
             "Headline", json->value("headlineKey", std::string()), 64, engine::TextAnchor::MiddleCenter, Color::White());
  engine::Button* playNow = BigButton(b, banner,
                                      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                       .anchoredPosition = {0, 50}, .sizeDelta = {560, 160}},
                                      "PlayButton", json->value("buttonKey", std::string()), Theme::Current().positive);
  playNow->onClick.Add(&promo, &RewardedCrossPromoControl::ButtonPlay);
  // Switching off the root hides the clip, close button and banner together, while their own
  // active flags stay on.
  video->SetActive(false);
  promo.videoGo = video;
  promo.bunnerGo = banner;
  promo.videoPlayer = player;
}

}  // namespace

void BuildAdWindows(engine::World& world, engine::Transform* screens, GuiManager& gui, GameManager& gameManager,
                    ShopManager* shop, int weaponCount, RewardedCrossPromoControl& promo) {
  // Declared before the builder so that it is destroyed after it; a temporary passed straight in
  // would be gone before the first step ran.
  const engine::Json tuning = engine::Json::object();  // the builder keeps a reference
  ScreenBuilder b(world, tuning);
  BuildOffer(b, gui, gameManager, weaponCount);
  BuildCoolDown(b, gui);
  if (shop) BuildShopTimer(b, *shop);
  BuildCrossPromo(b, world, screens, promo);
}

}  // namespace thunk::scene
