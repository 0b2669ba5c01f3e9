/*
 * Turns a weapon's mesh parts into flat coloured shapes held as JSON, and paints such shapes into
 * an image. Each part is first projected to a polygon or a circle in weapon units, then the whole
 * set is scaled and centred into the picture, sorted by depth and written out. Far parts are
 * written first so that near ones can be drawn over them. No state is kept between calls: the same
 * weapon data gives the same shapes.
 */
#include "scene/WeaponCardPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Image.h"
#include "scene/ShapePainter.h"

namespace thunk::scene {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kPicture = 100;
constexpr float kMargin = 8;
// Tip up and to the right across the card.
constexpr float kLean = 135;

// One projected part, either a polygon in points or, when circle is set, a centre and radius with
// points left empty. Coordinates start in weapon units and are rescaled in place to picture units.
struct Part {
  std::vector<Vector2> points;
  bool circle = false;
  Vector2 centre;
  float radius = 0;
  float depth = 0;
  float r = 1, g = 1, b = 1, a = 1;
};

// A missing index, a non-array or a non-number gives the fallback, so short arrays such as a
// colour without alpha are accepted.
float Num(const engine::Json& j, size_t i, float fallback = 0) {
  return j.is_array() && i < j.size() && j[i].is_number() ? j[i].get<float>() : fallback;
}
Vector3 Vec3(const engine::Json& j, const char* key) {
  const auto it = j.find(key);
  return it == j.end() ? Vector3{0, 0, 0} : Vector3{Num(*it, 0), Num(*it, 1), Num(*it, 2)};
}

// Positive when o, a, b turn counter-clockwise with y up, zero when they lie on one line: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull by sorting the points and building the lower chain left to right, then the upper
// chain back. Points on a straight edge are dropped, since a zero cross product also pops.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Vector2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // t keeps the upper chain from popping points of the finished lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The upper chain ends on the starting point again, so the last entry is cut.
  h.resize(k - 1);
  return h;
}

// Part corners in weapon space, before the lean.
std::vector<Vector3> Corners(const engine::Json& mesh, bool& face) {
  const std::string type = mesh.value("type", std::string());
  std::vector<Vector3> out;
  face = false;
  if (type == "box") {
    const auto it = mesh.find("size");
    const Vector3 h = it == mesh.end() ? Vector3{0.5f, 0.5f, 0.5f}
                                       : Vector3{Num(*it, 0, 1) / 2, Num(*it, 1, 1) / 2, Num(*it, 2, 1) / 2};
    // The three bits of i pick the signs: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) out.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  } else if (type == "cylinder") {
    const float r = mesh.value("radius", 0.5f), h = mesh.value("height", 1.f) / 2;
    // Twelve steps of 30 degrees on both rims give 24 points, enough for a hull from any side.
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * 3.14159265f / 6;
      for (float y : {-h, h}) out.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
  } else if (type == "extrude") {
    // Only the outline at z = 0 is used; the extrusion's thickness does not reach the picture.
    face = true;
    for (const auto& p : mesh.value("outline", engine::Json::array())) out.push_back({Num(p, 0), Num(p, 1), 0});
  }
  return out;
}

engine::Json Color(float r, float g, float b, float a) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return engine::Json::array({byte(r), byte(g), byte(b), byte(a)});
}

engine::Json Shape(const Part& p, Vector2 shift, engine::Json color) {
  engine::Json s = engine::Json::object();
  if (p.circle) {
    s["circle"] = engine::Json::array({p.centre.x + shift.x, p.centre.y + shift.y, p.radius});
  } else {
    engine::Json points = engine::Json::array();
    for (Vector2 q : p.points) points.push_back(engine::Json::array({q.x + shift.x, q.y + shift.y}));
    s["poly"] = std::move(points);
  }
  s["color"] = std::move(color);
  return s;
}

}  // namespace

WeaponCardShapes WeaponCardPicture(const engine::Json& weapon) {
  WeaponCardShapes out;
  if (!weapon.is_object() || !weapon.contains("parts") || !weapon["parts"].is_array()) return out;
  // A tip pointing down at (0, -1) lands at about (0.71, 0.71), up and to the right.
  const engine::Quaternion lean = engine::Quaternion::Euler(0, 0, kLean);
  std::vector<Part> parts;
  for (const auto& j : weapon["parts"]) {
    if (!j.is_object() || !j.contains("mesh") || !j["mesh"].is_object()) continue;
    const engine::Json& mesh = j["mesh"];
    const engine::Quaternion turn = lean * engine::Quaternion::Euler(Vec3(j, "rotation"));
    const Vector3 at = lean * Vec3(j, "position");
    Part part;
    const auto colour = mesh.find("color");
    if (colour != mesh.end()) {
      part.r = Num(*colour, 0, 1), part.g = Num(*colour, 1, 1), part.b = Num(*colour, 2, 1), part.a = Num(*colour, 3, 1);
    }
    // The lean turns about z, so it leaves this depth as it was.
    part.depth = at.z;
    if (mesh.value("type", std::string()) == "sphere") {
      part.circle = true;
      part.centre = {at.x, at.y};
      part.radius = mesh.value("radius", 0.5f);
    } else {
      bool face = false;
      std::vector<Vector2> flat;
      for (const Vector3& c : Corners(mesh, face)) {
        const Vector3 w = at + turn * c;
        flat.push_back({w.x, w.y});
      }
      // Unknown mesh types yield no corners and are dropped here too.
      if (flat.size() < 3) continue;
      // A face seen from the front keeps its outline; anything else shows its hull.
      const Vector3 normal = engine::Quaternion::Euler(Vec3(j, "rotation")) * Vector3{0, 0, 1};
      // The limit of 0.7 lets a face turn about 45 degrees from the front before its hull is used
      // instead.
      part.points = face && std::fabs(normal.z) > 0.7f ? flat : Hull(flat);
    }
    parts.push_back(std::move(part));
  }
  if (parts.empty()) return out;

  // Fit the whole weapon into the picture.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  auto grow = [&](float x, float y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); };
  for (const Part& p : parts) {
    if (p.circle) grow(p.centre.x - p.radius, p.centre.y - p.radius), grow(p.centre.x + p.radius, p.centre.y + p.radius);
    for (Vector2 q : p.points) grow(q.x, q.y);
  }
  // The longer side fills 84 units. Bounds of 4 by 2 give a scale of 21, so the part spans 8 to 92
  // one way and 29 to 71 the other. The 0.001 keeps a zero extent from dividing by zero.
  const float scale = (kPicture - 2 * kMargin) / std::max({x1 - x0, y1 - y0, 0.001f});
  const Vector2 mid{(x0 + x1) / 2, (y0 + y1) / 2};
  for (Part& p : parts) {
    p.centre = {(p.centre.x - mid.x) * scale + kPicture / 2, (p.centre.y - mid.y) * scale + kPicture / 2};
    p.radius *= scale;
    for (Vector2& q : p.points) q = {(q.x - mid.x) * scale + kPicture / 2, (q.y - mid.y) * scale + kPicture / 2};
  }
  // Far parts first.
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth > b.depth; });

  const float edge = 1.3f;
  // Shadows of the whole weapon go in before its first part, so none falls on a neighbouring part.
  for (const Part& p : parts) out.open.push_back(Shape(p, {2.5f, -2.5f}, Color(0, 0, 0, 0.28f)));
  for (const Part& p : parts) out.closed.push_back(Shape(p, {0, 0}, Color(1, 1, 1, 1)));
  for (const Part& p : parts) {
    // Keeps see-through parts visible on the card.
    const float a = std::max(p.a, 0.55f);
    out.open.push_back(Shape(p, {-edge * 0.5f, edge * 0.5f}, Color(p.r * 0.4f + 0.6f, p.g * 0.4f + 0.6f, p.b * 0.4f + 0.6f, a)));
    out.open.push_back(Shape(p, {edge * 0.5f, -edge * 0.5f}, Color(p.r * 0.45f, p.g * 0.45f, p.b * 0.45f, a)));
    out.open.push_back(Shape(p, {0, 0}, Color(p.r, p.g, p.b, a)));
  }
  return out;
}

void PaintWeaponCard(engine::Image& image, const engine::Json& shapes) {
  PaintShapes(image, {kPicture, kPicture}, shapes);
}

}  // namespace thunk::scene
