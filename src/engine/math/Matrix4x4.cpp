/*
 * Builds transforms and projections and applies them to points and directions. The builders start
 * from the identity that a default Matrix4x4 holds and write only the entries that differ. In a
 * product A * B the right side acts first, so a projection stands to the left of the transforms it
 * follows. Points go through the Vector4 product with w = 1 and directions with w = 0, which
 * decides whether the translation column counts.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Scales, then rotates, then moves: each column of the rotation is multiplied by one scale axis,
// and t fills the last column. The quaternion must have unit length, as it is not normalised here.
// For 90 degrees about z, z and w are about 0.7071, so the first column is (0, 1, 0) times s.x,
// and the x axis turns onto y.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r;
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  r.At(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
  r.At(1, 0) = (2 * (x * y + w * z)) * s.x;
  r.At(2, 0) = (2 * (x * z - w * y)) * s.x;
  r.At(0, 1) = (2 * (x * y - w * z)) * s.y;
  r.At(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
  r.At(2, 1) = (2 * (y * z + w * x)) * s.y;
  r.At(0, 2) = (2 * (x * z + w * y)) * s.z;
  r.At(1, 2) = (2 * (y * z - w * x)) * s.z;
  r.At(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
  Matrix4x4 r;
  r.At(0, 0) = s.x;
  r.At(1, 1) = s.y;
  r.At(2, 2) = s.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Matrix4x4 r;
  // The cotangent of half the vertical angle: 90 degrees gives 1, and an aspect of 2 then gives
  // 0.5 for x. The aspect must not be 0.
  const float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  r.At(0, 0) = t / aspect;
  r.At(1, 1) = t;
  // These two entries send z = -n to -1 and z = -f to 1 after the divide. With n = 1 and f = 3
  // they are -2 and -3: z = -3 gives 6 - 3 = 3, and w = 3 makes it 1. n and f must differ.
  r.At(2, 2) = (f + n) / (n - f);
  r.At(2, 3) = 2 * f * n / (n - f);
  // Makes w equal to -z, the distance in front of the eye. The identity's 1 in the corner has to
  // be cleared as well, or w would be one too large.
  r.At(3, 2) = -1;
  r.At(3, 3) = 0;
  return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  // Each axis is scaled to a length of 2 and shifted to centre on 0: with l = 0 and rt = 200, x =
  // 0 goes to -1 and x = 200 to 1. Opposite sides must differ, or the division is by zero.
  Matrix4x4 r;
  r.At(0, 0) = 2 / (rt - l);
  r.At(1, 1) = 2 / (t - b);
  r.At(2, 2) = -2 / (f - n);
  r.At(0, 3) = -(rt + l) / (rt - l);
  r.At(1, 3) = -(t + b) / (t - b);
  r.At(2, 3) = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  // A separate result keeps both operands intact while they are read, so a matrix can be
  // multiplied by itself.
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
      r.At(row, c) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
          At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  // Keeps the divide finite when w is almost 0, as for a point in the eye's plane under a
  // perspective matrix. Larger negative values of w pass unchanged.
  const float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
  return {r.x / w, r.y / w, r.z / w};
}

// Drops w without dividing, so the result is right only when the bottom row is 0, 0, 0, 1, as TRS
// leaves it.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // With w = 0 the translation column adds nothing; rotation and scale still apply, so the length
  // can change.
  Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.At(i, j) = At(j, i);
  return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Cofactor expansion (column-major indices as in the usual 4x4 inverse).
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Multiplies the first column of the matrix by the first row of the cofactor result, which gives
  // the determinant without further expansion.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, so very small scales count as singular too: 1e-7 on all three axes
  // gives a determinant of 1e-21 and returns the identity, while 1e-5 gives 1e-15 and is inverted.
  if (std::fabs(det) < 1e-20f) return Identity();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace engine
