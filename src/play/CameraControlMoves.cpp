// The camera's frame-driven moves: the follow moves, the button slide, the look-ahead with its
// slide, and the Meditation rise and fall. Each evaluates its curve at the seconds since it
// began; the last step evaluates it at its end, so a move ends exactly on its target.
#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "play/CameraControl.h"

namespace thunk {
namespace {

// Progress c from start to target; the ends exactly.
float Along(float start, float target, float c) {
  if (c >= 1) return target;
  if (c <= 0) return start;
  return engine::Mathf::Lerp(start, target, c);
}

// Seconds since a move began, stepped once a frame.
struct Clock {
  double elapsed = 0;
  float length = 0;
  void Step() { elapsed += engine::Time::DeltaTime(); }
  float At() const { return static_cast<float>(std::min<double>(elapsed, length)); }
  bool Done() const { return elapsed >= length; }
};

}  // namespace

// Moves the rig's x (axis 0) or y (axis 1) from where it is to target along a curve.
engine::Task CameraControl::Slide(int axis, float target, const engine::AnimationCurve& along, float length) {
  const engine::Vector3 from = moovingTransform->Position();
  const float start = axis == 0 ? from.x : from.y;
  Clock clock{0, length};
  do {
    co_await engine::NextFrame();
    clock.Step();
    engine::Vector3 p = moovingTransform->Position();
    (axis == 0 ? p.x : p.y) = Along(start, target, along.Evaluate(clock.At()));
    moovingTransform->SetPosition(p);
  } while (!clock.Done());
}

engine::Task CameraControl::MoveHorizontal(float target) {
  while (buttonMoveCoroutine.IsRunning()) co_await engine::NextFrame();
  StopTask(lookAheadMoveCoroutine);
  co_await Slide(0, target, curve, curveLenght);
}

engine::Task CameraControl::ButtonMove(float target) {
  StopTask(lookAheadMoveCoroutine);
  co_await Slide(0, target, curveButtonMove, curveButtonMoveLenght);
}

engine::Task CameraControl::LookAhead() {
  const float mark = KnifeX() + kLookAheadMark;
  while (KnifeX() <= mark) co_await engine::NextFrame();
  StopTask(lookAheadMoveCoroutine);
  lookAheadMoveCoroutine = StartTask(LookAheadMove());
  co_await engine::WaitForTask(lookAheadMoveCoroutine);
}

// Gives way to a running follow or button slide; they stop it when they start later.
engine::Task CameraControl::LookAheadMove() {
  if (buttonMoveCoroutine.IsRunning() || moveCoroutine.IsRunning()) co_return;
  const float start = moovingTransform->Position().x;
  const float target = start + kLookAheadSlide;
  Clock clock{0, curveUpLength};
  do {
    co_await engine::NextFrame();
    clock.Step();
    moovingTransform->SetPosition({Along(start, target, curveUp.Evaluate(clock.At())), endlessPos.y, endlessPos.z});
  } while (!clock.Done());
}

// Only one task writes the rig's y: a rise stops a running fall (or an earlier rise), and
// the fall stops the rise. An earlier look-ahead's rise or fall runs on until then.
engine::Task CameraControl::MeditationLookAhead() {
  bool risen = false;
  while (true) {
    const float y = KnifeY();
    const float vy = KnifeVelocityY();
    if (y > kRiseHeight && vy > kRiseSpeed) {
      if (!risen) {
        risen = true;
        StopTask(downCoroutine);
        StopTask(upCoroutine);
        upCoroutine = StartTask(SkyMove(meditationPos.y, kRiseY, true));
      }
    } else if (risen && y < kRiseHeight && vy < -kRiseSpeed) {
      StopTask(upCoroutine);
      StopTask(downCoroutine);
      downCoroutine = StartTask(SkyMove(moovingTransform->Position().y, meditationPos.y, false));
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// The rise (up) or the fall of the rig's y from start to target, with the flare's alpha and
// the layers' height.
engine::Task CameraControl::SkyMove(float start, float target, bool up) {
  Clock clock{0, curveUpLength};
  do {
    co_await engine::NextFrame();
    clock.Step();
    const float c = curveUp.Evaluate(clock.At());
    moovingTransform->SetPosition({meditationPos.x, Along(start, target, c), meditationPos.z});
    SetFlareAlpha(up ? Along(0, 255, c) : Along(255, 0, c));
    SetLayersY(up ? Along(0, parallaxOffset, c) : Along(parallaxOffset, 0, c));
  } while (!clock.Done());
}

}  // namespace thunk
