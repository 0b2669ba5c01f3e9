/*
 * Sets up the flying points from the tuning: a PointsControl object, a pool of child pictures that
 * each carry a number, an icon and an animator, and one target per mode under the camera rig. The
 * clips and the state machine are made in code, and one controller serves the whole pool. The
 * sprites drawn by PointsPictures and the flight curve are handed to the control at the end. The
 * fade's length is worked out from that curve, so tuning the flight also retimes the fade. Tuning
 * entries that are absent fall back to the defaults given here.
 */
#include "scene/PointsBuilder.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "play/MeshPointsFinish.h"
#include "play/PointsReciever.h"
#include "play/PointsControl.h"
#include "scene/PointsPictures.h"
#include "scene/SceneData.h"

namespace thunk::scene {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::AnimationTrack;

// The pop-up: the picture swells past its size and settles, a flip's tilted to its side.
std::shared_ptr<const engine::AnimationClip> PopClip(const std::string& name, float tilt, float length) {
  engine::AnimationClip clip{.name = name, .length = length};
  // Each key starts with its time and value: at the default length of 0.45 the scale goes from 0.2
  // at 0 to 1.35 at about 0.16 and settles to 1 at 0.45. The peak is placed as a fraction of the
  // length, so it moves along when the pop is tuned.
  const AnimationCurve swell{{0, 0.2f, 0, 8}, {length * 0.35f, 1.35f, 0, 0}, {length, 1, 0, 0}};
  for (AnimatedProperty p : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY, AnimatedProperty::LocalScaleZ})
    clip.tracks.push_back(AnimationTrack{.property = p, .curve = swell});
  // The tilt eases to zero by the last key, so a flip's picture is level again when the pop ends.
  clip.tracks.push_back(AnimationTrack{.property = AnimatedProperty::LocalEulerZ,
                                       .curve = AnimationCurve::EaseInOut(0, tilt, length, 0)});
  // Alpha is written although it stays constant: Fade ends at 0.35 and Exit at 0, and a pooled
  // picture may have been through either, so the pop brings it back to full.
  clip.tracks.push_back(AnimationTrack{.property = AnimatedProperty::Alpha, .curve = AnimationCurve::Constant(0, length, 1)});
  return engine::AnimationClip::Create(std::move(clip));
}

// The flight's fade: the picture thins and shrinks a little on its way.
std::shared_ptr<const engine::AnimationClip> FadeClip(float length) {
  engine::AnimationClip clip{.name = "PointsFade", .length = length};
  for (AnimatedProperty p : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY, AnimatedProperty::LocalScaleZ})
    clip.tracks.push_back(AnimationTrack{.property = p, .curve = AnimationCurve::EaseInOut(0, 1, length, 0.75f)});
  clip.tracks.push_back(AnimationTrack{.property = AnimatedProperty::Alpha,
                                       .curve = AnimationCurve::EaseInOut(0, 1, length, 0.35f)});
  return engine::AnimationClip::Create(std::move(clip));
}

// A loss: the picture drops away.
std::shared_ptr<const engine::AnimationClip> ExitClip() {
  engine::AnimationClip clip{.name = "PointsExit", .length = 0.25f};
  clip.tracks.push_back(AnimationTrack{.property = AnimatedProperty::Alpha, .curve = AnimationCurve::Linear(0, 1, 0.25f, 0)});
  // Active holds 1 up to 0.24 and reaches 0 at the clip's end, so the object isn't switched off
  // while the alpha is still running down.
  clip.tracks.push_back(AnimationTrack{.property = AnimatedProperty::Active,
                                       .curve = AnimationCurve{{0, 1, 0, 0}, {0.24f, 1, 0, 0}, {0.25f, 0, 0, 0}}});
  return engine::AnimationClip::Create(std::move(clip));
}

// Thrust and the two turns are picked by parameter, and each then passes to Fly by exit time, with
// no condition. Hidden and Fly have no clip, so they animate nothing themselves.
std::shared_ptr<const engine::AnimatorController> PointsController(float popLength, float fadeLength) {
  // The states take a factory, and each call makes a new behaviour rather than passing one
  // instance round.
  auto finish = [] { return std::make_unique<MeshPointsFinish>(); };
  return engine::AnimatorController::Create({
      .name = "Points",
      .parameters = {{.name = "thrust"}, {.name = "turnLeft"}, {.name = "turnRight"}, {.name = "fade"}, {.name = "exit"}},
      .states = {{.name = "Hidden"},
                 {.name = "Thrust", .clip = PopClip("PointsThrust", 0, popLength), .behaviours = {finish}},
                 {.name = "TurnLeft", .clip = PopClip("PointsTurnLeft", 18, popLength), .behaviours = {finish}},
                 {.name = "TurnRight", .clip = PopClip("PointsTurnRight", -18, popLength), .behaviours = {finish}},
                 {.name = "Fly"},
                 {.name = "Fade", .clip = FadeClip(fadeLength)},
                 {.name = "Exit", .clip = ExitClip()}},
      .transitions = {{.from = "", .to = "Exit", .conditions = {{.parameter = "exit"}}},
                      {.from = "", .to = "Thrust", .conditions = {{.parameter = "thrust"}}},
                      {.from = "", .to = "TurnLeft", .conditions = {{.parameter = "turnLeft"}}},
                      {.from = "", .to = "TurnRight", .conditions = {{.parameter = "turnRight"}}},
                      {.from = "Thrust", .to = "Fly", .hasExitTime = true},
                      {.from = "TurnLeft", .to = "Fly", .hasExitTime = true},
                      {.from = "TurnRight", .to = "Fly", .hasExitTime = true},
                      {.from = "", .to = "Fade", .conditions = {{.parameter = "fade"}}}},
      .defaultState = "Hidden",
  });
}

}  // namespace

PointsControl* BuildPoints(engine::World& world, engine::Transform* root, engine::Transform* cameraRig,
                           const engine::Json& tuning) {
  engine::GameObject* object = world.CreateGameObject("PointsControl", root);
  const float ppu = data::Float(tuning, "pixelsPerUnit", 22);
  // At least one, so "+0" exists even if the tuning says zero or less; the plain "+" comes on top
  // of this count.
  const int pictures = std::max(1, tuning.value("numberPictures", 100));
  NumberPictures numbers = DrawNumberPictures(engine::Fonts::Standard(), pictures, ppu);
  // The default starts with no slope and ends steeply, so a picture leaves slowly and arrives
  // fast.
  const AnimationCurve curve =
      data::Curve(tuning, "curve", AnimationCurve{{0, 0, 0, 0}, {0.55f, 1, 3.2f, 3.2f}});
  // back() needs a key to read, so a curve without keys counts as zero long.
  const float curveLength = curve.Length() > 0 ? curve.Keys().back().time : 0;
  // The fade outlasts the flight by a tenth: a curve of 0.55 gives 0.615. The added 0.01 keeps the
  // clip longer than zero when the curve has no length.
  const auto controller =
      PointsController(data::Float(tuning, "popLength", 0.45f), curveLength * 1.1f + 0.01f);

  const int pool = std::max(1, tuning.value("poolSize", 24));
  for (int i = 0; i < pool; ++i) {
    engine::GameObject* picture = world.CreateGameObject("Point" + std::to_string(i), &object->GetTransform());
    auto* number = picture->AddComponent<engine::SpriteRenderer>();
    number->sortingOrder = 100;
    engine::GameObject* icon = world.CreateGameObject("Icon", &picture->GetTransform());
    // The number's pivot is its right edge and the icon's its left, so the two cells lie either
    // side of the origin with 0.3 units between them.
    icon->GetTransform().SetLocalPosition({0.3f, 0, 0});
    icon->AddComponent<engine::SpriteRenderer>()->sortingOrder = 101;
    picture->AddComponent<engine::Animator>()->SetController(controller);
    picture->AddComponent<PointsReciever>();
  }

  auto* control = object->AddComponent<PointsControl>();
  control->curve = curve;
  control->pointsSprite = std::move(numbers.numbers);
  control->fallbackPointsSprite = std::move(numbers.fallback);
  control->spawnDepth = data::Float(tuning, "spawnDepth", -14);
  // More pixels to a unit make a smaller picture: 22 becomes 30.8, so a 64 pixel icon spans about
  // 2.1 units.
  const float iconPpu = ppu * 1.4f;
  control->zenTurnSprite = DrawTurnIcon(data::ColorOf(tuning, "turnColor", {0.55f, 0.85f, 1, 1}), iconPpu);
  control->zenThrustSprite = DrawStarIcon(data::ColorOf(tuning, "zenColor", {1, 0.84f, 0.3f, 1}), iconPpu);
  control->endlessThrustSprite = DrawStarIcon(data::ColorOf(tuning, "endlessColor", {1, 0.6f, 0.25f, 1}), iconPpu);
  control->treesThrustSprite = DrawStarIcon(data::ColorOf(tuning, "treesColor", {0.5f, 0.9f, 0.4f, 1}), iconPpu);
  control->targetThrustSprite = DrawStarIcon(data::ColorOf(tuning, "targetColor", {1, 0.4f, 0.35f, 1}), iconPpu);
  control->raceThrustSprite = DrawStarIcon(data::ColorOf(tuning, "raceColor", {0.7f, 0.6f, 1, 1}), iconPpu);

  // The read-outs the pictures fly to ride with the camera.
  const engine::Json targets = tuning.value("targets", engine::Json::object());
  // Each name serves twice, as the key into the tuning's targets and as the start of the object's
  // name; the member pointer says which field of the control receives it.
  const std::pair<const char*, engine::Ref<engine::GameObject> PointsControl::*> fields[] = {
      {"Meditation", &PointsControl::zenPointMovingTarget}, {"Endless", &PointsControl::endlessPointMovingTarget},
      {"Trees", &PointsControl::treesPointMovingTarget},    {"Target", &PointsControl::targetPointMovingTarget},
      {"Race", &PointsControl::racePointMovingTarget},      {"Fight", &PointsControl::fightPointMovingTarget},
      {"Boom", &PointsControl::boomPointMovingTarget}};
  for (const auto& [name, field] : fields) {
    engine::GameObject* target = world.CreateGameObject(std::string(name) + "PointsTarget", cameraRig);
    // Modes absent from the tuning get the same default position, so their targets coincide.
    target->GetTransform().SetLocalPosition(data::Vec3(targets, name, {0, 40, 46}));
    control->*field = target;
  }
  return control;
}

}  // namespace thunk::scene
