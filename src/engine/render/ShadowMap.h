#pragma once
// The one shadow map of the directional light: an orthographic view along the light that
// covers a camera's view from its near plane (or the camera itself, when the near plane lies
// behind it) out to the shadow distance, with room toward the light for casters outside the
// view. Its texels stay put in the world while the camera moves, so edges do not crawl.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawItem.h"

namespace engine {

struct ShadowMap {
  static constexpr int kSize = 1024;       // texels a side
  static constexpr float kCasterReach = 120;  // world units toward the light beyond the view

  // World to the map's clip space for this view; false when there is nothing to cover.
  static bool LightViewProjection(const CameraView& view, float nearPlane, float farPlane, float shadowDistance,
                                  const Vector3& lightDirection, Matrix4x4& out);
};

}  // namespace engine
