#include "play/CameraControl.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/object/GameObject.h"

namespace thunk {

CameraControl::Sizes CameraControl::SizesForAspect(float a) {
  constexpr Sizes wide{32, 43, 63, 41, 77, 85};
  constexpr Sizes mid{37, 48, 65, 46, 82, 90};
  constexpr Sizes tall{43, 53, 70, 54, 98, 105};
  if (a >= 0.75f) return wide;
  if (a > 0.57f) {
    const float e = (a - 0.57f) / (0.75f - 0.57f);
    auto f = [e](float p, float q) { return std::floor(engine::Mathf::Lerp(p, q, e)); };
    return {f(mid.mediationSize, wide.mediationSize), f(mid.endlessSize, wide.endlessSize),
            f(mid.raceSize, wide.raceSize),           f(mid.treesSize, wide.treesSize),
            f(mid.targetSize, wide.targetSize),       f(mid.boomSize, wide.boomSize)};
  }
  if (a >= 0.55f) return mid;
  if (a > 0.45f) {
    const float e = (a - 0.45f) / (0.55f - 0.45f);
    auto c = [e](float p, float q) { return std::ceil(engine::Mathf::Lerp(p, q, e)); };
    auto f = [e](float p, float q) { return std::floor(engine::Mathf::Lerp(p, q, e)); };
    return {c(tall.mediationSize, mid.mediationSize), c(tall.endlessSize, mid.endlessSize),
            c(tall.raceSize, mid.raceSize),           c(tall.treesSize, mid.treesSize),
            c(tall.targetSize, mid.targetSize),       f(tall.boomSize, mid.boomSize)};
  }
  return tall;
}

void CameraControl::Awake() {
  const int w = engine::Application::ScreenWidth();
  const int h = engine::Application::ScreenHeight();
  if (w > 0 && h > 0) endlessSize = SizesForAspect(static_cast<float>(w) / static_cast<float>(h)).endlessSize;
  if (!cam) cam = GetComponent<engine::Camera>();
  if (!moovingTransform) moovingTransform = GetTransform().Parent() ? GetTransform().Parent() : &GetTransform();
}

void CameraControl::SetParametrs(bool) {
  if (moovingTransform) {
    moovingTransform->SetPosition(endlessPos);
    moovingTransform->SetEulerAngles(endlessRot);
  }
  if (cam) {
    cam->orthographic = true;
    cam->nearClipPlane = -200;
    cam->orthographicSize = endlessSize;
  }
}

}  // namespace thunk
