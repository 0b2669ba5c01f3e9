#pragma once
// A collider from a mesh (object-local vertices). Convex: the convex hull of the vertices,
// usable on moving bodies. Not convex: the triangles themselves, for static level geometry
// only; on a rigid body a non-convex mesh falls back to its hull (with an error logged).
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct MeshColliderDef {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle; unused when convex
  bool convex = false;
  bool isTrigger = false;
};

class MeshCollider final : public Collider {
 public:
  explicit MeshCollider(MeshColliderDef def = {})
      : Collider(ColliderKind::Mesh, {}, def.isTrigger),
        vertices_(std::move(def.vertices)),
        triangles_(std::move(def.triangles)),
        convex_(def.convex) {}
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_;
};

}  // namespace engine
