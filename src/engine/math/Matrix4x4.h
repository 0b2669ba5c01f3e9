#pragma once
// A 4x4 float matrix stored column by column (the layout OpenGL reads). Points are columns:
// p' = M * p. Built from translation, rotation and scale, and from camera projections.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 Scale(const Vector3& s);
  // OpenGL clip space (z in [-1, 1]) from a right-handed view space looking down -z.
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  Vector3 MultiplyPoint(const Vector3& p) const;   // with the perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine only
  Vector3 MultiplyVector(const Vector3& v) const;
  // General inverse; the identity when the matrix is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transposed() const;
};

}  // namespace engine
