#pragma once
// A 2D affine map (2x2 linear part and a translation): rect transforms compose these from
// the canvas root down to each widget.
#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
  float tx = 0, ty = 0;

  static Affine2 Trs(Vector2 t, float radians, Vector2 s) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // False when the map is degenerate (a zero scale).
  bool Invert(Affine2& out) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  bool operator==(const Affine2&) const = default;
};

}  // namespace engine
