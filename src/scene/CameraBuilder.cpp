/*
 * Turns the Scene/Camera data into the play camera, the record camera and their scenery. The
 * constructor loads the data once, and the builds then read their own sections of it, falling back
 * on values written here or already held by the component. Build takes the rig made by
 * LevelBuilder and adds tuning, poses and an animator; BuildRecordCamera makes a separate camera
 * object from scratch. BuildScenery needs the control that Build returned, because it stores the
 * floors, the parallax layers and the flare in it. Missing data is logged and building goes on
 * with what there is.
 */
#include "scene/CameraBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "play/CameraControl.h"
#include "play/GameOverTrigger.h"
#include "play/RecordShootCameraControl.h"
#include "scene/LevelBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

// A clip of the camera object's own tracks: {"LocalPositionX": keys, ...}.
std::shared_ptr<const engine::AnimationClip> ClipOf(const engine::Json& tracks, const std::string& name) {
  using P = engine::AnimatedProperty;
  // Only these four keys become tracks; other keys in the clip's data are ignored.
  constexpr std::pair<const char*, P> kProperties[] = {
      {"LocalPositionX", P::LocalPositionX}, {"LocalPositionY", P::LocalPositionY},
      {"LocalPositionZ", P::LocalPositionZ}, {"LocalEulerZ", P::LocalEulerZ}};
  engine::AnimationClip clip;
  clip.name = name;
  // A key that is absent gets no track at all. Adding the constant-zero fallback instead would
  // drive that property to 0 while the clip plays.
  for (const auto& [key, property] : kProperties)
    if (tracks.contains(key))
      clip.tracks.push_back({.property = property, .curve = Curve(tracks, key, engine::AnimationCurve::Constant(0, 0.1f, 0))});
  // The empty clip is still created, so the controller keeps both its states and its triggers.
  if (clip.tracks.empty()) engine::Log::Error("[CameraBuilder] the camera clip \"" + name + "\" has no tracks");
  return engine::AnimationClip::Create(std::move(clip));
}

// Idle until "shake" or "down"; each clip plays once and goes back to idle.
std::shared_ptr<const engine::AnimatorController> CameraController(const engine::Json& clips) {
  // Parameters, states and transitions are tied together by name, so renaming one means changing
  // each place that uses it, as well as the code that sets the trigger.
  return engine::AnimatorController::Create({
      .name = "Camera",
      .parameters = {{.name = "shake"}, {.name = "down"}},
      .states = {{.name = "Idle"},
                 {.name = "Shake", .clip = ClipOf(Section(clips, "shake"), "shake")},
                 {.name = "Down", .clip = ClipOf(Section(clips, "down"), "down")}},
      .transitions = {{.from = "", .to = "Shake", .conditions = {{.parameter = "shake"}}},
                      {.from = "", .to = "Down", .conditions = {{.parameter = "down"}}},
                      {.from = "Shake", .to = "Idle", .hasExitTime = true},
                      {.from = "Down", .to = "Idle", .hasExitTime = true}},
      .defaultState = "Idle",
  });
}

// The sky flare: a warm core, a soft halo and thin rays, white-tinted so its alpha alone
// fades it in.
std::shared_ptr<engine::Texture> FlareTexture(const engine::Json& j) {
  constexpr int kSide = 256;
  auto texture = std::make_shared<engine::Texture>(kSide, kSide, engine::Color{0, 0, 0, 0});
  texture->name = "MeditationFlare";
  const engine::Color core = ColorOf(j, "core", {1, 0.97f, 0.85f, 1});
  const engine::Color glow = ColorOf(j, "glow", {1, 0.82f, 0.55f, 1});
  const int rays = std::max(0, j.value("rays", 12));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Pixel centres are mapped to -1..1: x = 127 gives about -0.004 and x = 128 about +0.004, so
      // the flare's middle lies between the two centre pixels.
      const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Pixels outside the unit circle keep the transparent fill the texture was created with.
      if (r >= 1) continue;
      const float angle = std::atan2(dy, dx);
      // With 12 rays cos(6 * angle) has six positive and six negative peaks a turn, and abs makes
      // twelve of them. The power of 24 thins each one: a cosine of 0.9 is already down to about
      // 0.08. Zero rays switches the term off.
      const float ray = rays ? std::pow(std::abs(std::cos(angle * static_cast<float>(rays) / 2)), 24.0f) : 0;
      // The core falls off far faster than the halo: at r = 0.2 it is about 0.09 while the halo is
      // still about 0.42.
      const float coreA = std::exp(-r * r * 60);
      const float haloA = std::exp(-r * r * 7) * 0.55f;
      const float rayA = ray * (1 - r) * (1 - r) * 0.45f;
      // Stays 1 up to r = 5/6, then drops in a line to 0 at the rim (0.6 at r = 0.9), so the
      // circle has no visible border.
      const float edge = engine::Mathf::Clamp01((1 - r) * 6);
      const float a = engine::Mathf::Clamp01((coreA + haloA + rayA) * edge);
      // The colour is fully the core's where coreA is above about 0.71, then blends to the glow's
      // as the core fades.
      const float t = engine::Mathf::Clamp01(coreA * 1.4f);
      texture->image.SetPixel(x, y, {glow.r + (core.r - glow.r) * t, glow.g + (core.g - glow.g) * t,
                                     glow.b + (core.b - glow.b) * t, a});
    }
  texture->Apply();
  return texture;
}

// The current values of p and r serve as their own fallbacks, so an absent key leaves the pose as
// it was. Only a missing position is logged; a missing rotation is accepted silently.
void ReadPose(const engine::Json& j, const char* pos, const char* rot, engine::Vector3& p, engine::Vector3& r) {
  if (!j.contains(pos)) engine::Log::Error(std::string("[CameraBuilder] Scene/Camera has no ") + pos);
  p = Vec3(j, pos, p);
  r = Vec3(j, rot, r);
}

}  // namespace

CameraBuilder::CameraBuilder(engine::World& world) : world_(world) {
  // Anything but a JSON object is refused, since the sections are looked up by key; data_ then
  // stays the empty object it started as.
  if (auto loaded = engine::Resources::LoadJson("Scene/Camera"); loaded && loaded->is_object())
    data_ = std::move(*loaded);
  else
    engine::Log::Error("[CameraBuilder] Scene/Camera is missing");
}

CameraControl* CameraBuilder::Build(engine::Transform* root, const engine::Json& testLevel) {
  CameraControl* control = LevelBuilder(world_).BuildCamera(root, testLevel);
  const engine::Json& j = Section(data_, "CameraControl");
  control->offsetX = Float(j, "offsetX", 14);
  control->offsetY = Float(j, "offsetY", 12);
  control->parallaxOffset = Float(j, "parallaxOffset", 0);
  // Shared fallback of the three curves: 0 to 1 over half a second.
  const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1);
  control->curve = Curve(j, "curve", ease);
  control->curveButtonMove = Curve(j, "curveButtonMove", ease);
  control->curveUp = Curve(j, "curveUp", ease);
  ReadPose(j, "meditationPos", "meditationRot", control->meditationPos, control->meditationRot);
  ReadPose(j, "endlessPos", "endlessRot", control->endlessPos, control->endlessRot);
  ReadPose(j, "treesPos", "treesRot", control->treesPos, control->treesRot);
  ReadPose(j, "targetPos", "targetRot", control->targetPos, control->targetRot);
  ReadPose(j, "boomPos", "boomRot", control->boomPos, control->boomRot);
  // The clips move the object that carries the animator, so it goes on the control's own object.
  auto* animator = control->GetGameObject().AddComponent<engine::Animator>();
  animator->SetController(CameraController(Section(data_, "clips")));
  control->anim = animator;
  return control;
}

RecordShootCameraControl* CameraBuilder::BuildRecordCamera(engine::Transform* root) {
  const engine::Json& j = Section(data_, "RecordShootCameraControl");
  engine::GameObject* object = world_.CreateGameObject("RecordCamera", root);
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // An orthographic view may start behind the camera; this one takes in what lies up to 200 units
  // at its back.
  camera->nearClipPlane = -200;
  camera->farClipPlane = 400;
  camera->SetAspect(1);
  camera->backgroundColor = ColorOf(j, "background", {0.55f, 0.76f, 0.92f, 1});
  camera->SetEnabled(false);
  auto* control = object->AddComponent<RecordShootCameraControl>();
  control->cam = camera;
  control->thisTransform = &object->GetTransform();
  ReadPose(j, "meditationPos", "meditationRot", control->meditationPos, control->meditationRot);
  ReadPose(j, "endlessPos", "endlessRot", control->endlessPos, control->endlessRot);
  ReadPose(j, "treesPos", "treesRot", control->treesPos, control->treesRot);
  ReadPose(j, "targetPos", "targetRot", control->targetPos, control->targetRot);
  ReadPose(j, "boomPos", "boomRot", control->boomPos, control->boomRot);
  // The sizes a new component starts with are the fallbacks here.
  control->mediationSize = Float(j, "mediationSize", control->mediationSize);
  control->endlessSize = Float(j, "endlessSize", control->endlessSize);
  control->treesSize = Float(j, "treesSize", control->treesSize);
  control->targetSize = Float(j, "targetSize", control->targetSize);
  control->boomSize = Float(j, "boomSize", control->boomSize);
  // Set after the sizes are read, so that the camera starts with the tuned Meditation size.
  camera->orthographicSize = control->mediationSize;
  return control;
}

void CameraBuilder::BuildScenery(CameraControl& control, engine::Transform* levelRoot, engine::GameObject* defaultFloor,
                                 engine::GameObject* meditationLevel) {
  control.defaultGameOverTrigger = defaultFloor;
  // The Boom floor: lower and wider than the default one, for Boom's wider view.
  const engine::Json& floorData = Section(data_, "boomFloor");
  engine::GameObject* boomFloor = world_.CreateGameObject("BoomGameOverFloor", levelRoot);
  boomFloor->tag = "GameOverTrigger";
  boomFloor->GetTransform().SetPosition({0, Float(floorData, "y", -110), 0});
  boomFloor->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.size = {Float(floorData, "width", 8000), Float(floorData, "height", 40),
                                      Float(floorData, "depth", 120)}});
  boomFloor->AddComponent<GameOverTrigger>();
  // Starts off, leaving the default floor as the active one of the pair until the mode changes.
  boomFloor->SetActive(false);
  control.boomGameOverTrigger = boomFloor;

  // The floors are wired by now, so without a Meditation level just the sky is left out and
  // mediationFlare stays unset.
  if (!meditationLevel) {
    engine::Log::Error("[CameraBuilder] no Meditation level for the sky flare and layers");
    return;
  }
  // As a child of the level, the sky is shown and hidden together with it.
  engine::GameObject* sky = world_.CreateGameObject("MeditationSky", &meditationLevel->GetTransform());
  LevelBuilder levels(world_);
  if (const auto it = data_.find("layers"); it != data_.end() && it->is_array())
    for (const auto& layer : *it)
      control.mediationParallaxObjects.push_back(
          &levels.BuildRidge(&sky->GetTransform(), layer, layer.value("name", "MeditationLayer"))->GetTransform());
  if (control.mediationParallaxObjects.empty()) engine::Log::Error("[CameraBuilder] Scene/Camera has no layers");

  const engine::Json& flareData = Section(data_, "flare");
  engine::GameObject* flare = world_.CreateGameObject("MeditationFlare", &sky->GetTransform());
  flare->GetTransform().SetLocalPosition(Vec3(flareData, "position", {0, 45, 150}));
  const float size = Float(flareData, "size", 40);
  auto* renderer = flare->AddComponent<engine::SpriteRenderer>();
  // The second argument is pixels per unit: 256 / 40 = 6.4 makes the 256-pixel texture 40 units
  // wide. The size must be above zero.
  renderer->SetSprite(engine::Sprite::Create(FlareTexture(flareData), 256.0f / size));
  renderer->SetSharedMaterial(
      engine::Material::Create({.name = "MeditationFlare", .lit = false, .blend = engine::BlendMode::Additive}));
  // Fully transparent at first; raising this alpha is what brings the flare in.
  renderer->SetColor({1, 1, 1, 0});
  control.mediationFlare = renderer;
}

}  // namespace thunk::scene
