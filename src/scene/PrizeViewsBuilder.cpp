/*
 * Assembles the reward interface from JSON tuning and fixed layout numbers. BuildPrizePopUp fills
 * the control's own object with a canvas, a panel and a layer of coin particles, and stores what
 * the control needs later (text, particles, curve, target, animator) in its fields. It relies on
 * BuildUiParticles for the coins and on CurveOf for their flight. The particle layer and the
 * weapon picture are returned hidden, so whoever asks for one has to show it.
 */
#include "scene/PrizeViewsBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticleView.h"
#include "progression/PricingReciver.h"
#include "progression/PrizeCostControl.h"
#include "progression/WeaponPreview3D.h"
#include "scene/AnimationData.h"
#include "scene/GuiLook.h"
#include "scene/ParticlesBuilder.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"

namespace thunk::scene {

using engine::GameObject;
using engine::Json;

engine::AnimationCurve CurveOf(const Json& keys, engine::AnimationCurve fallback) {
  // Entries that are not a pair of numbers are skipped without a message, so one bad key does not
  // discard the others.
  std::vector<engine::Keyframe> out;
  if (keys.is_array())
    for (const Json& key : keys)
      if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())
        out.push_back({.time = key[0].get<float>(), .value = key[1].get<float>()});
  // Counts only the keys that were accepted: [[0, 0], [0.6, 1]] makes a curve, while [[0, 0]] or
  // an empty array gives the fallback.
  if (out.size() < 2) return fallback;
  engine::AnimationCurve curve(std::move(out));
  curve.SetLinearTangents();
  return curve;
}

engine::ParticleSystem* BuildUiParticles(ScreenBuilder& b, GameObject* parent, const std::string& name, const Json& def,
                                         const std::string& sprite) {
  GameObject* layer = b.Box(parent, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, name);
  auto* system = layer->AddComponent<engine::ParticleSystem>(ParticleDefOf(def));
  auto* view = layer->AddComponent<engine::UiParticleView>();
  view->SetSystem(system);
  if (!sprite.empty()) view->SetSprite(IconSprite(sprite));
  layer->SetActive(false);
  return system;
}

GameObject* BuildWeaponPicture(ScreenBuilder& b, GameObject* parent, const engine::RectDef& rect) {
  GameObject* picture = b.Box(parent, rect, "Weapon");
  WeaponPreview3D* preview = WeaponPreview3D::Instance();
  // The texture is looked up once, at build time, so the turntable must already have its
  // screenTexture. Without one the image gets a clear colour, as an image with no sprite would
  // otherwise show as a white box.
  std::shared_ptr<engine::Sprite> sprite =
      preview && preview->screenTexture ? engine::Sprite::Create(preview->screenTexture) : nullptr;
  picture->AddComponent<engine::UiImage>(engine::UiImageDef{
      .sprite = sprite, .color = sprite ? engine::Color::White() : engine::Color::Clear(), .raycastTarget = false});
  picture->SetActive(false);
  return picture;
}

void BuildPrizePopUp(engine::World& world, ScreenBuilder& b, PrizeCostControl& control, GuiManager& gui,
                     const Json& def) {
  (void)world;
  const Theme& theme = Theme::Current();
  GameObject* root = &control.GetGameObject();
  root->AddComponent<engine::RectTransform>(
      engine::RectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  root->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  root->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 5});

  GameObject* panel = b.Box(root, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                   .anchoredPosition = data::Vec2(def, "position", {0, 420}), .sizeDelta = {480, 170}},
                            "Panel");
  RoundedPanel(panel, engine::Color{0, 0, 0, 0.45f}, false);
  // Has to follow RoundedPanel, since the image must exist by now; it keeps the panel from
  // catching touches meant for what lies beneath.
  panel->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  GameObject* coin = b.Box(panel, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {95, 0},
                                   .sizeDelta = {120, 120}},
                           "Coin");
  coin->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("coin"), .color = theme.coinGold, .raycastTarget = false});
  // The label is 480 - 170 = 310 wide and shifted 70 to the right. With centred pivots it starts
  // at 240 + 70 - 155 = 155, just where the coin (95 + 60) ends.
  control.costText = b.Label(panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {70, 0},
                                     .sizeDelta = {-170, -20}},
                             "CostText", 84, engine::TextAnchor::MiddleCenter, theme.coinGold);
  UseDisplayFont(control.costText.Get());
  // Flat in x and y, so the panel stays unseen until something scales it up.
  panel->GetTransform().SetLocalScale({0, 0, 1});

  control.coinsParticleSystem = BuildUiParticles(b, root, "CoinsParticles", data::Section(def, "coinParticles"), "coin");
  // BuildUiParticles hands the layer back hidden; this one has to be active to show its coins.
  control.coinsParticleSystem->GetGameObject().SetActive(true);
  control.coinsParticleSystem->GetTransform().SetLocalPosition({0, 0, 0});
  // Uses the same key and default as the panel, so the coins start where the panel is; change both
  // together.
  if (GameObject* p = &control.coinsParticleSystem->GetGameObject())
    engine::RectTransform::Of(*p)->SetAnchoredPosition(data::Vec2(def, "position", {0, 420}));
  control.coinsPerPrize = def.value("coins", control.coinsPerPrize);
  control.curve = CurveOf(def.value("curve", Json::array()), engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1));
  // Without a balance text, coinsTarget keeps the value it had.
  if (gui.coinsText) control.coinsTarget = engine::RectTransform::Of(gui.coinsText->GetGameObject());

  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(GuiAnimation("PrizePopUp"));
  control.anim = animator;
  root->AddComponent<PricingReciver>();
}

}  // namespace thunk::scene
