#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ShadowMap::LightViewProjection(const CameraView& view, float nearPlane, float farPlane, float shadowDistance,
                                    const Vector3& lightDirection, Matrix4x4& out) {
  const float d0 = std::max(nearPlane, 0.0f);
  const float d1 = std::min(farPlane, shadowDistance);
  if (!(shadowDistance > 0) || d1 <= d0 || lightDirection.Magnitude() < 1e-6f) return false;
  // The view's corners: each edge of the view volume from its near to its far corner, cut at
  // the eye depths d0 and d1.
  const Matrix4x4 toWorld = view.viewProjection.Inverse();
  Vector3 corners[8];
  int n = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      const Vector3 a = toWorld.MultiplyPoint({x, y, -1});
      const Vector3 b = toWorld.MultiplyPoint({x, y, 1});
      const float da = Vector3::Dot(a - view.position, view.forward);
      const float db = Vector3::Dot(b - view.position, view.forward);
      const float span = std::abs(db - da) > 1e-6f ? db - da : 1e-6f;
      corners[n++] = a + (b - a) * ((d0 - da) / span);
      corners[n++] = a + (b - a) * ((d1 - da) / span);
    }
  // The light's frame.
  const Vector3 f = lightDirection.Normalized();
  const Vector3 up = std::abs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  const Vector3 r = Vector3::Cross(up, f).Normalized();
  const Vector3 u = Vector3::Cross(f, r);
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const Vector3& c : corners) {
    const float p[3] = {Vector3::Dot(r, c), Vector3::Dot(u, c), Vector3::Dot(f, c)};
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  // A square box of a fixed side for this view, its corner on the texel grid.
  const float side = std::max(hi[0] - lo[0], hi[1] - lo[1]) + 2;
  const float texel = side / kSize;
  const float x0 = std::floor((lo[0] - 1) / texel) * texel;
  const float y0 = std::floor((lo[1] - 1) / texel) * texel;
  Matrix4x4 lightView;  // rows r, u, -f: eye space looks down -z along the light
  const Vector3 rows[3] = {r, u, f * -1.0f};
  for (int row = 0; row < 3; ++row) {
    lightView.At(row, 0) = rows[row].x;
    lightView.At(row, 1) = rows[row].y;
    lightView.At(row, 2) = rows[row].z;
    lightView.At(row, 3) = 0;
  }
  out = Matrix4x4::Orthographic(x0, x0 + side, y0, y0 + side, lo[2] - kCasterReach, hi[2] + 1) * lightView;
  return true;
}

}  // namespace engine
