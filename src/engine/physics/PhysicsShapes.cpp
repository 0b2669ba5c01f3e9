// Collision shapes built from colliders: boxes, spheres, capsules, convex hulls and triangle meshes.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SphereCollider.h"
#include "engine/object/GameObject.h"

namespace engine {

using namespace detail;

void PhysicsWorld::Impl::BuildShape(ColliderRecord& rec, bool onBody) {
  Collider& c = *rec.collider;
  // The shape goes first: a triangle mesh shape points into the vertex array held by `mesh`.
  rec.shape.reset();
  rec.mesh.reset();
  // Mirrored scales are negative; sizes need the magnitude, while the record keeps the signed
  // scale.
  const Vector3 s = Abs(c.GetTransform().LossyScale());
  rec.scale = c.GetTransform().LossyScale();
  switch (c.Kind()) {
    case ColliderKind::Box: {
      const Vector3 size = static_cast<BoxCollider&>(c).Size();
      btVector3 half = ToBt(Abs(Vector3::Scale(size, s)) * 0.5f);
      // A flat box still gets some thickness on each axis.
      half.setMax(btVector3(1e-3f, 1e-3f, 1e-3f));
      auto box = std::make_unique<btBoxShape>(half);
      // The margin shrinks with thin boxes: a smallest half extent of 0.5 gives 0.04, one of 0.05
      // gives 0.01.
      box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
      rec.volume = 8 * half.x() * half.y() * half.z();
      rec.shape = std::move(box);
      break;
    }
    case ColliderKind::Sphere: {
      // A sphere cannot stretch, so the largest axis scale decides its radius.
      const float r = std::max(1e-3f, static_cast<SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z}));
      rec.shape = std::make_unique<btSphereShape>(r);
      rec.volume = 4.18879f * r * r * r;
      break;
    }
    case ColliderKind::Capsule: {
      auto& cap = static_cast<CapsuleCollider&>(c);
      const int axis = static_cast<int>(cap.Direction());
      const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
      const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      const float r = std::max(1e-3f, cap.Radius() * across);
      // Height includes both round caps, but Bullet wants only the part between their centres.
      // Unscaled, height 2 and radius 0.5 leave 1; a height below the diameter leaves 0, a plain
      // sphere.
      const float cylinder = std::max(0.0f, cap.Height() * along - 2 * r);
      if (axis == 0)
        rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      rec.volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
      break;
    }
    case ColliderKind::Mesh: BuildMesh(rec, static_cast<MeshCollider&>(c), s, onBody); break;
    case ColliderKind::None: rec.shape = std::make_unique<btSphereShape>(1e-3f); break;
  }
  // A hull whose points lie in one axis-aligned plane has a box of zero volume; the floor keeps
  // the value positive.
  rec.volume = std::max(rec.volume, 1e-9f);
  rec.dirty = false;
}

// Makes a convex hull for convex or body-mounted meshes, and a triangle mesh otherwise, since
// Bullet's BVH mesh is meant for static geometry. Input with nothing usable is logged and gets a
// tiny sphere, so the record still ends up with a shape.
void PhysicsWorld::Impl::BuildMesh(ColliderRecord& rec, MeshCollider& m, const Vector3& s, bool onBody) {
  const auto& vertices = m.Vertices();
  const std::string& name = m.GetGameObject().name;
  if (vertices.empty()) {
    Log::Error("MeshCollider on " + name + " has no vertices");
    rec.shape = std::make_unique<btSphereShape>(1e-3f);
    rec.volume = 1e-9f;
    return;
  }
  if (!m.Convex() && onBody)
    Log::Error("MeshCollider on " + name + " is on a rigid body but not convex; using its convex hull");
  if (m.Convex() || onBody) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Starts inside out, so the first point sets both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const Vector3& v : vertices) {
      const btVector3 p = ToBt(Vector3::Scale(v, s));
      // The false puts off the bounds update, done once after the loop instead of per point.
      hull->addPoint(p, false);
      lo.setMin(p);
      hi.setMax(p);
    }
    hull->recalcLocalAabb();
    hull->setMargin(0.005f);
    const btVector3 extent = hi - lo;
    // The volume is that of the bounding box, not the hull: a corner tetrahedron of a unit cube
    // counts as 1, not 1/6.
    rec.volume = extent.x() * extent.y() * extent.z();
    rec.shape = std::move(hull);
    return;
  }
  const auto& tris = m.Triangles();
  rec.meshVertices.clear();
  rec.meshIndices.clear();
  for (const Vector3& v : vertices) {
    const Vector3 p = Vector3::Scale(v, s);
    rec.meshVertices.insert(rec.meshVertices.end(), {p.x, p.y, p.z});
  }
  const int count = static_cast<int>(vertices.size());
  bool bad = tris.size() % 3 != 0;
  // Stops before an incomplete last triangle: 7 indices give two triangles, and the leftover one
  // has already set `bad`.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    if (tris[i] < 0 || tris[i] >= count || tris[i + 1] < 0 || tris[i + 1] >= count || tris[i + 2] < 0 ||
        tris[i + 2] >= count) {
      bad = true;
      continue;
    }
    rec.meshIndices.insert(rec.meshIndices.end(), {tris[i], tris[i + 1], tris[i + 2]});
  }
  if (bad) Log::Error("MeshCollider on " + name + " has triangles with bad vertex indices; they are left out");
  if (rec.meshIndices.empty()) {
    Log::Error("MeshCollider on " + name + " has no triangles");
    rec.shape = std::make_unique<btSphereShape>(1e-3f);
    return;
  }
  // Bullet copies neither list, only keeps pointers to them, so both vectors must stay unchanged
  // while this shape lives.
  rec.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(rec.meshIndices.size() / 3), rec.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
      count, rec.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
  rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.mesh.get(), true);
}

}  // namespace engine
