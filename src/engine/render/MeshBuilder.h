#pragma once
// Procedural meshes: boxes, cylinders, spheres, quads, and a 2D outline extruded into a
// slab with bevelled edges (blades, flat props). Sizes in world units, centred on the origin.
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {

struct ExtrudeDef {
  std::vector<Vector2> outline;  // a simple polygon, either winding
  float depth = 0.2f;            // along z, centred
  float bevel = 0.0f;            // inset of the front and back faces, world units
  float bevelDepth = 0.0f;       // z thickness of each bevel band; 0 uses bevel
};

namespace MeshBuilder {

std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::One());
// A unit quad in the xy plane facing -z (towards a default camera).
std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
// Axis along y.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Empty mesh and an error logged when the outline has fewer than three points.
std::shared_ptr<Mesh> Extrude(const ExtrudeDef& def);

}  // namespace MeshBuilder
}  // namespace engine
