#pragma once
// An axis-aligned box in world units, by centre and half extents.
#include <algorithm>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  bool Contains(const Vector3& p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // The box around this one carried by m.
  Bounds Transformed(const Matrix4x4& m) const {
    const Vector3 c = m.MultiplyPoint3x4(center);
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
      const float* ex = &extents.x;
      float* out = &e.x;
      for (int j = 0; j < 3; ++j) out[j] += std::abs(m.At(j, i)) * ex[i];
    }
    return {c, e};
  }
};

}  // namespace engine
