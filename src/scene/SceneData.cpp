/*
 * Turns JSON scene data into vectors, colours, curves, meshes and colliders. The readers go
 * through Find and Numbers, which check the form of a value before it is converted, so a malformed
 * entry yields the caller's fallback. MeshOf and AddCollider choose a shape by its "type" and read
 * its sizes with the same readers, logging the owner's name when the type is unknown.
 * AddMeshRenderer joins a mesh from MeshOf with a material of its own.
 */
#include "scene/SceneData.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/json/Json.h"

namespace thunk::scene::data {

namespace {

// The pointer refers into j, so it is good only while j lives and is not changed. Null stands for
// both a missing key and a j that is not an object.
const engine::Json* Find(const engine::Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// Checks only the first n entries, so a longer array passes. Vec3, ColorOf and Curve rely on this
// for their optional last entries.
bool Numbers(const engine::Json& a, size_t n) {
  if (!a.is_array() || a.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!a[i].is_number()) return false;
  return true;
}

// The convex hull of an outline extruded along z, centred on the outline's bounds: a part's
// mass sits where a box around the same outline puts it, while contacts follow its edges.
engine::Collider* AddOutlineCollider(engine::GameObject& object, const engine::Json& j, bool trigger,
                                     const std::string& owner) {
  std::vector<engine::Vector2> outline;
  if (const engine::Json* points = Find(j, "outline"); points && points->is_array())
    for (const auto& p : *points)
      if (Numbers(p, 2)) outline.push_back({p[0].get<float>(), p[1].get<float>()});
  // Points that are not two numbers were dropped above, so an outline with enough entries can
  // still end up too short here.
  if (outline.size() < 3) {
    engine::Log::Error("[SceneData] " + owner + ": an outline collider needs three points or more");
    return nullptr;
  }
  engine::Vector2 lo = outline[0], hi = outline[0];
  for (const engine::Vector2& p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const engine::Vector2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  // The floor keeps a zero or negative depth from giving a flat hull: the half depth is then
  // 0.0005. Without "depth" it is 0.1.
  const float half = std::max(Float(j, "depth", 0.2f), 1e-3f) / 2;
  engine::MeshColliderDef def{.convex = true, .isTrigger = trigger};
  // Each point gives a front and a back vertex, so four points make eight. The middle is taken off
  // here and put back by SetCenter, which leaves the shape in place: x from 0 to 4 becomes -2 to 2
  // around a centre of 2.
  for (const engine::Vector2& p : outline)
    for (float z : {-half, half}) def.vertices.push_back({p.x - mid.x, p.y - mid.y, z});
  auto* collider = object.AddComponent<engine::MeshCollider>(std::move(def));
  collider->SetCenter({mid.x, mid.y, 0});
  return collider;
}

}  // namespace

// The result is a reference into j or to one shared empty object, so j must outlive its use; do
// not pass a temporary.
const engine::Json& Section(const engine::Json& j, const char* key) {
  static const engine::Json empty = engine::Json::object();
  const auto it = j.find(key);
  return it != j.end() && it->is_object() ? *it : empty;
}

// The length must be exactly two, so [1, 2, 3] gives the fallback here although Vec3 accepts it.
engine::Vector2 Vec2(const engine::Json& j, const char* key, engine::Vector2 fallback) {
  const engine::Json* v = Find(j, key);
  if (!v || !v->is_array() || v->size() != 2 || !Numbers(*v, 2)) return fallback;
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

// Two numbers are enough. A missing or non-numeric third gives z = 0, not the fallback's z: [1, 2]
// with a fallback of (5, 5, 5) reads as (1, 2, 0).
engine::Vector3 Vec3(const engine::Json& j, const char* key, engine::Vector3 fallback) {
  const engine::Json* v = Find(j, key);
  if (!v || !Numbers(*v, 2)) return fallback;
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 && (*v)[2].is_number() ? (*v)[2].get<float>() : 0};
}

// Three numbers are required and are used as they stand, without scaling from bytes; a missing or
// non-numeric alpha means opaque.
engine::Color ColorOf(const engine::Json& j, const char* key, engine::Color fallback) {
  const engine::Json* v = Find(j, key);
  if (!v || !Numbers(*v, 3)) return fallback;
  const float a = v->size() > 3 && (*v)[3].is_number() ? (*v)[3].get<float>() : 1.0f;
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), a};
}

float Float(const engine::Json& j, const char* key, float fallback) {
  const engine::Json* v = Find(j, key);
  return v && v->is_number() ? v->get<float>() : fallback;
}

engine::AnimationCurve Curve(const engine::Json& j, const char* key, const engine::AnimationCurve& fallback) {
  const engine::Json* v = Find(j, key);
  if (!v || !v->is_array() || v->empty()) return fallback;
  std::vector<engine::Keyframe> keys;
  bool explicitTangents = false;
  for (const auto& k : *v) {
    // One bad key drops the whole curve in favour of the fallback, rather than leaving a curve
    // with a gap.
    if (!Numbers(k, 2)) return fallback;
    engine::Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
    // A single key with tangents turns off the linear pass for the whole curve, so in a mixed list
    // the keys of two numbers keep flat tangents of 0.
    if (Numbers(k, 4)) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
      explicitTangents = true;
    }
    keys.push_back(key);
  }
  engine::AnimationCurve curve(std::move(keys));
  if (!explicitTangents) curve.SetLinearTangents();
  return curve;
}

// A j that is not an object counts as having an empty type and ends in the logged error, so
// callers must be ready for null.
std::shared_ptr<engine::Mesh> MeshOf(const engine::Json& j, const std::string& owner) {
  const std::string type = j.is_object() ? j.value("type", "") : "";
  if (type == "box") return engine::MeshBuilder::Box(Vec3(j, "size", engine::Vector3::One()));
  if (type == "cylinder")
    return engine::MeshBuilder::Cylinder(Float(j, "radius", 0.5f), Float(j, "height", 1), j.value("segments", 24));
  if (type == "sphere") return engine::MeshBuilder::Sphere(Float(j, "radius", 0.5f));
  if (type == "extrude") {
    // Fields absent from the data keep the defaults of ExtrudeDef. Malformed points are skipped,
    // and the number left is not checked here.
    engine::ExtrudeDef def;
    if (const engine::Json* outline = Find(j, "outline"); outline && outline->is_array())
      for (const auto& p : *outline)
        if (Numbers(p, 2)) def.outline.push_back({p[0].get<float>(), p[1].get<float>()});
    def.depth = Float(j, "depth", def.depth);
    def.bevel = Float(j, "bevel", def.bevel);
    def.bevelDepth = Float(j, "bevelDepth", def.bevelDepth);
    return engine::MeshBuilder::Extrude(def);
  }
  engine::Log::Error("[SceneData] " + owner + ": unknown mesh type \"" + type + "\"");
  return nullptr;
}

engine::Collider* AddCollider(engine::GameObject& object, const engine::Json& j, const std::string& owner) {
  const std::string type = j.is_object() ? j.value("type", "") : "";
  const bool trigger = j.is_object() && j.value("trigger", false);
  // Used by the box, sphere and capsule, with zero as the default; an outline takes its centre
  // from its own bounds instead.
  const engine::Vector3 center = Vec3(j, "center");
  if (type == "box")
    return object.AddComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = center, .size = Vec3(j, "size", engine::Vector3::One()), .isTrigger = trigger});
  if (type == "sphere")
    return object.AddComponent<engine::SphereCollider>(
        engine::SphereColliderDef{.center = center, .radius = Float(j, "radius", 0.5f), .isTrigger = trigger});
  if (type == "capsule") {
    engine::CapsuleColliderDef def;
    def.center = center;
    def.radius = Float(j, "radius", def.radius);
    def.height = Float(j, "height", def.height);
    def.isTrigger = trigger;
    return object.AddComponent<engine::CapsuleCollider>(def);
  }
  if (type == "outline") return AddOutlineCollider(object, j, trigger, owner);
  engine::Log::Error("[SceneData] " + owner + ": unknown collider type \"" + type + "\"");
  return nullptr;
}

void AddMeshRenderer(engine::GameObject& object, const engine::Json& j, const std::string& owner) {
  // The mesh comes first so that an unknown shape, already logged by MeshOf, adds no renderer. A
  // mesh also proves that j is an object, which the reading of "lit" below needs.
  auto mesh = MeshOf(j, owner);
  if (!mesh) return;
  auto* renderer = object.AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::move(mesh);
  renderer->SetSharedMaterial(engine::Material::Create(
      {.name = owner, .color = ColorOf(j, "color"), .lit = j.value("lit", true), .doubleSided = true}));
}

}  // namespace thunk::scene::data
