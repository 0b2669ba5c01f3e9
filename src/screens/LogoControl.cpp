/*
 * Turns pointer drags into rotations of the model and brings it back with a frame-by-frame task.
 * The start of a drag stops running tasks and switches the animator off, so that neither competes
 * for the rotation. The end of a drag starts Return, which blends to the identity rotation, waits,
 * and hands the model back to the animator. The curve length and screen ratios these steps use are
 * worked out in Awake.
 */
#include "screens/LogoControl.h"

#include <cmath>

#include "core/SoundManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace thunk {

namespace {

constexpr float kDegreesPerRadian = 0.017453292f;

// The unclamped, normalised straight blend of two rotations.
engine::Quaternion Nlerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation; flipping b when the dot product is
  // negative makes the blend take the shorter way.
  const float s = dot < 0 ? -1.f : 1.f;
  return engine::Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                            a.w + (s * b.w - a.w) * t}
      .Normalized();
}

}  // namespace

void LogoControl::Awake() {
  // The last key's time is how long Return runs; with no keys it is zero.
  curveLenght = curve.Keys().empty() ? 0.f : curve.Keys().back().time;
  const int w = engine::Application::ScreenWidth(), h = engine::Application::ScreenHeight();
  // Scales drags as if the screen were 1000 pixels wide: a width of 500 gives 2, so crossing half
  // the screen turns the model equally on any width. A zero size falls back to 1 to avoid dividing
  // by it.
  ratioScreenX = w > 0 ? 1000.f / static_cast<float>(w) : 1.f;
  ratioScreenY = h > 0 ? 1000.f / static_cast<float>(h) : 1.f;
}

void LogoControl::OnEnable() {
  if (engine::GameObject* g = stage.Get()) g->SetActive(true);
  if (anim) anim->SetTrigger("idle");
}

void LogoControl::OnDisable() {
  if (engine::GameObject* g = stage.Get()) g->SetActive(false);
}

void LogoControl::OnBeginDrag(engine::PointerEventData& /*e*/) {
  StopAllTasks();
  if (anim) anim->SetEnabled(false);
  SoundManager::Play("logoOn");
}

void LogoControl::OnDrag(engine::PointerEventData& e) {
  engine::GameObject* model = logo.Get();
  if (!model) return;
  engine::Transform& t = model->GetTransform();
  engine::Vector3 angles = t.LocalEulerAngles();
  // Rolled past the limit: no drag until it is back at rest.
  if (angles.z > maxAngleZ && angles.z < 360 - maxAngleZ) return;
  // Small negative angles read as just under 360. With a limit of 40, 30 and 330 (that is, -30)
  // pass, while 90 does not. maxAngleX bounds the turn from horizontal movement, which is about
  // the y axis.
  if (angles.y <= maxAngleX || angles.y >= 360 - maxAngleX)
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::AngleAxis(
                                               -(e.delta.x * speed * kDegreesPerRadian * ratioScreenX), {0, 1, 0}));
  // Read again because the turn above may have changed the angles.
  angles = t.LocalEulerAngles();
  if (angles.x > maxAngleY && angles.x < 360 - maxAngleY) return;
  t.SetLocalRotation(t.LocalRotation() *
                     engine::Quaternion::AngleAxis(e.delta.y * speed * kDegreesPerRadian * ratioScreenY, {1, 0, 0}));
}

void LogoControl::OnEndDrag(engine::PointerEventData& /*e*/) {
  StopTask(returning_);
  returning_ = StartTask(Return());
  SoundManager::Play("logoOff");
}

engine::Task LogoControl::Return() {
  engine::GameObject* model = logo.Get();
  if (!model) co_return;
  const engine::Quaternion from = model->GetTransform().LocalRotation();
  const double start = engine::Time::Now();
  while (engine::Time::Now() - start <= curveLenght) {
    model->GetTransform().SetLocalRotation(
        Nlerp(from, engine::Quaternion::Identity(), curve.Evaluate(static_cast<float>(engine::Time::Now() - start))));
    co_await engine::NextFrame();
  }
  // The last blended frame may stop short of the curve's end, so the rest pose is set exactly.
  model->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  // A drag begun during this wait stops the task, and the animator stays off until a later return
  // finishes.
  co_await engine::WaitForSeconds(1);
  if (anim) {
    anim->SetEnabled(true);
    anim->SetTrigger("idle");
  }
}

}  // namespace thunk
