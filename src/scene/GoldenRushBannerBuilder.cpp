/*
 * Gives the golden-rush banner a ribbon picture and an animator with two states, Hidden and Enter,
 * whose clips are built here in code. The clips address the ribbon by its object name and drive
 * its active flag, scale, alpha and tilt from the banner's object above it. From then on the
 * banner is run through the animator's "enter" and "reset" parameters.
 */
#include "scene/GoldenRushBannerBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "play/GoldenRushControl.h"
#include "scene/PointsPictures.h"
#include "scene/SceneData.h"

namespace thunk::scene {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::AnimationTrack;

// A very short clip that holds the ribbon's active flag at 0.
std::shared_ptr<const engine::AnimationClip> HiddenClip() {
  engine::AnimationClip clip{.name = "BannerHidden", .length = 0.05f};
  clip.tracks.push_back({.path = "Ribbon", .property = AnimatedProperty::Active, .curve = AnimationCurve::Constant(0, 0.05f, 0)});
  return engine::AnimationClip::Create(std::move(clip));
}

// Swells in past its size, settles, holds, then fades and shrinks away.
std::shared_ptr<const engine::AnimationClip> EnterClip(float hold) {
  // With the default hold of 1.4 the clip lasts 0.35 + 1.4 + 0.4 = 2.15.
  const float in = 0.35f, out = 0.4f, end = in + hold + out;
  engine::AnimationClip clip{.name = "BannerEnter", .length = end};
  // The flag stays at 1 until just before the end and drops to 0 on the last key, when alpha has
  // faded out too.
  clip.tracks.push_back({.path = "Ribbon", .property = AnimatedProperty::Active,
                         .curve = AnimationCurve{{0, 1, 0, 0}, {end - 0.01f, 1, 0, 0}, {end, 0, 0, 0}}});
  // Keys are time, value and the two tangents. Scale shoots from 0.1 to 1.15 at 0.245, settles to
  // 1 at 0.35, holds until 1.75 and shrinks to 0.8 at 2.15.
  const AnimationCurve scale{{0, 0.1f, 0, 9}, {in * 0.7f, 1.15f, 0, 0}, {in, 1, 0, 0}, {in + hold, 1, 0, 0},
                             {end, 0.8f, 0, 0}};
  for (AnimatedProperty p : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY})
    clip.tracks.push_back({.path = "Ribbon", .property = p, .curve = scale});
  clip.tracks.push_back({.path = "Ribbon", .property = AnimatedProperty::Alpha,
                         .curve = AnimationCurve{{0, 0, 0, 0}, {in * 0.5f, 1, 0, 0}, {in + hold, 1, 0, 0}, {end, 0, 0, 0}}});
  clip.tracks.push_back({.path = "Ribbon", .property = AnimatedProperty::LocalEulerZ,
                         .curve = AnimationCurve{{0, -8, 0, 0}, {in, 0, 0, 0}, {end, 0, 0, 0}}});
  return engine::AnimationClip::Create(std::move(clip));
}

}  // namespace

void BuildGoldenRushBanner(engine::World& world, GoldenRushControl& banner, engine::Transform* cameraRig,
                           const engine::Json& tuning) {
  engine::GameObject& object = banner.GetGameObject();
  // Parent first, then position, since the position is local to the rig. With no rig the banner
  // keeps its parent.
  if (cameraRig) object.GetTransform().SetParent(cameraRig, false);
  object.GetTransform().SetLocalPosition(data::Vec3(tuning, "position", {0, 26, 40}));
  // The name has to match the path in the clips' tracks, or they would find nothing to move.
  engine::GameObject* ribbon = world.CreateGameObject("Ribbon", &object.GetTransform());
  auto* picture = ribbon->AddComponent<engine::SpriteRenderer>();
  picture->SetSprite(DrawBannerPicture(engine::Fonts::Standard(), tuning.value("text", "x2"),
                                       data::Float(tuning, "pixelsPerUnit", 14)));
  picture->sortingOrder = 90;
  ribbon->SetActive(false);
  // The animator goes on the banner and not on the ribbon, because its clips switch the ribbon off
  // and on again.
  auto* animator = object.AddComponent<engine::Animator>();
  // Enter returns to Hidden by exit time with no parameter, so a show ends by itself once started.
  animator->SetController(engine::AnimatorController::Create({
      .name = "GoldenRushBanner",
      .parameters = {{.name = "enter"}, {.name = "reset"}},
      .states = {{.name = "Hidden", .clip = HiddenClip()},
                 {.name = "Enter", .clip = EnterClip(data::Float(tuning, "hold", 1.4f))}},
      .transitions = {{.from = "", .to = "Hidden", .conditions = {{.parameter = "reset"}}},
                      {.from = "", .to = "Enter", .conditions = {{.parameter = "enter"}}},
                      {.from = "Enter", .to = "Hidden", .hasExitTime = true}},
      .defaultState = "Hidden",
  }));
}

}  // namespace thunk::scene
