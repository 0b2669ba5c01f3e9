#pragma once
// Small readers of scene data: vectors, colours and curves from JSON arrays, and the shapes
// (meshes and colliders) the weapon and level builders place. A value of the wrong form
// gives the fallback.
#include <memory>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/json/JsonFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class GameObject;
class Mesh;
}  // namespace engine

namespace thunk::scene::data {

// The object under `key`, else an empty object.
const engine::Json& Section(const engine::Json& j, const char* key);
engine::Vector2 Vec2(const engine::Json& j, const char* key, engine::Vector2 fallback);
engine::Vector3 Vec3(const engine::Json& j, const char* key, engine::Vector3 fallback = {});
engine::Color ColorOf(const engine::Json& j, const char* key, engine::Color fallback = engine::Color::White());
// Keys as [time, value] (straight segments) or [time, value, inTangent, outTangent].
engine::AnimationCurve Curve(const engine::Json& j, const char* key, const engine::AnimationCurve& fallback);
float Float(const engine::Json& j, const char* key, float fallback);

// A mesh from {"type": "box", "size"} / {"type": "cylinder", "radius", "height"} /
// {"type": "sphere", "radius"} / {"type": "extrude", "outline": [[x, y]...], "depth", "bevel"};
// null with an error logged (naming `owner`) for anything else.
std::shared_ptr<engine::Mesh> MeshOf(const engine::Json& j, const std::string& owner);
// Adds a collider from {"type": "box", "size", "center"} / {"type": "sphere", "radius",
// "center"} / {"type": "capsule", "radius", "height", "center"} / {"type": "outline",
// "outline": [[x, y]...], "depth"} (the convex hull of the extruded outline) and "trigger";
// null with an error logged for an unknown type.
engine::Collider* AddCollider(engine::GameObject& object, const engine::Json& j, const std::string& owner);
// A lit (or unlit) opaque material of the colour "color".
void AddMeshRenderer(engine::GameObject& object, const engine::Json& j, const std::string& owner);

}  // namespace thunk::scene::data
