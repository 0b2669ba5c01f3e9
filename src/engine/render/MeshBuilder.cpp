/*
 * Builds each shape by appending vertices and index triples to a fresh mesh, then calls Changed()
 * once the arrays are complete, so the bounds and the upload match them. Box and Quad go through
 * Mesh::AddQuad, while the other shapes share AddVertex and AddTriangle. Extrude takes the longest
 * path: it fixes the winding, insets the outline for the bevel, triangulates that once for both
 * faces and stitches the edges with bands. The helpers keep no state between calls, but
 * Triangulate and Inset rely on a counter-clockwise outline, which Extrude sets up first.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine::MeshBuilder {

namespace {

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

// Grows the three arrays together, so the returned index is valid in each of them. Colours are
// left alone, which keeps such meshes white.
uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Signed area (positive: counter-clockwise seen from -z, i.e. the usual xy orientation).
float SignedArea(const std::vector<Vector2>& p) {
  // Shoelace sum over the edges, with the modulo closing the loop. The square (0,0), (1,0), (1,1),
  // (0,1) gives terms 0, 1, 1, 0, so the area is 1; listed backwards it gives -1.
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Expects a, b, c counter-clockwise, so that a point inside lies left of all three edges. A point
// exactly on an edge counts as inside, which stops Triangulate from clipping an ear that another
// corner touches.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto cross = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; triangles as index triples.
void Triangulate(const std::vector<Vector2>& poly, std::vector<uint32_t>& out) {
  // The corners still to be cut, as indices into poly. Clipping shortens this list and leaves poly
  // alone, so the emitted triples keep pointing at the original points.
  std::vector<uint32_t> idx(poly.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      const Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
      // Twice the signed area of the corner triangle. Zero is skipped too, so three points in a
      // line are never emitted as an ear here.
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex
      bool inside = false;
      for (uint32_t j : idx)
        if (j != ia && j != ib && j != ic && PointInTriangle(poly[j], a, b, c)) {
          inside = true;
          break;
        }
      if (inside) continue;
      // For a convex square the first ear is (3, 0, 1). That removes corner 0 and leaves 1, 2, 3,
      // which become the last triangle after the loop; n points give n - 2 triangles when every
      // pass finds an ear.
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: keep what we have
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
}

// The outline moved inwards by d along the bisectors of its corners.
std::vector<Vector2> Inset(const std::vector<Vector2>& p, float d) {
  // One output point per input point in the same order, which lets Extrude join the two rings
  // index by index.
  std::vector<Vector2> r(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
    const Vector2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    // Inward normals of a counter-clockwise polygon point left of each edge.
    const Vector2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};
    Vector2 bis = (n0 + n1).Normalized();
    // Cosine of the angle between the bisector and the edge normal. Dividing d by it keeps both
    // edges exactly d away: at a right angle c is about 0.707, so the corner (0,0) of a square
    // inset by 0.1 moves to (0.1, 0.1).
    const float c = bis.x * n1.x + bis.y * n1.y;
    // Very sharp corners would shoot far away as c nears zero, so the shift is capped at five
    // times d.
    const float len = c > 0.2f ? d / c : d / 0.2f;
    r[i] = cur + bis * len;
  }
  return r;
}

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size) {
  auto m = std::make_shared<Mesh>();
  const Vector3 h = size * 0.5f;
  struct Face {
    Vector3 n, u, v;
  };
  // Outward normal, then the two axes that span the face. In each row u x v equals -n, so all six
  // faces wind the same way; keep that when editing a row.
  const Face faces[6] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                         {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const Face& f : faces) {
    // For size (2, 4, 6) h is (1, 2, 3). The first face then has its centre at (0, 0, -3), u (1,
    // 0, 0) and v (0, 2, 0), so its first corner is (-1, -2, -3).
    const Vector3 c = Vector3::Scale(f.n, h), u = Vector3::Scale(f.u, h), v = Vector3::Scale(f.v, h);
    const Vector3 corners[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->AddQuad(corners, uv, Color::White(), f.n);
  }
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  const float w = width * 0.5f, h = height * 0.5f;
  const Vector3 corners[4] = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
  const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->AddQuad(corners, uv, Color::White(), {0, 0, -1});
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  // Fewer than three segments would enclose no volume.
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // Runs one step past the last segment: the seam column is stored twice, with u = 0 and u = 1, so
  // the texture does not run backwards across the final segment.
  for (int i = 0; i <= segments; ++i) {
    const float a = Mathf::PI * 2 * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 n{std::cos(a), 0, std::sin(a)};
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(*m, {n.x * radius, -h, n.z * radius}, n, {u, 0});
    AddVertex(*m, {n.x * radius, h, n.z * radius}, n, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Each column holds a bottom and a top vertex, so column i starts at 2i, and b + 2 and b + 3
    // belong to the next column.
    const auto b = static_cast<uint32_t>(i * 2);
    AddTriangle(*m, b, b + 2, b + 1);
    AddTriangle(*m, b + 1, b + 2, b + 3);
  }
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap ? h : -h;
    const Vector3 n{0, cap ? 1.0f : -1.0f, 0};
    // The caps get vertices of their own because their normals point along y, while those of the
    // side point outwards.
    const uint32_t center = AddVertex(*m, {0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m->positions.size());
    for (int i = 0; i <= segments; ++i) {
      const float a = Mathf::PI * 2 * static_cast<float>(i) / static_cast<float>(segments);
      AddVertex(*m, {std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = first + static_cast<uint32_t>(i), b = a + 1;
      if (cap) AddTriangle(*m, center, b, a);
      else AddTriangle(*m, center, a, b);
    }
  }
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int r = 0; r <= rings; ++r) {
    // phi runs from the bottom pole (y = -radius) to the top one. Each pole is a whole row of
    // vertices at one spot, so that every column keeps its own u.
    const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float theta = Mathf::PI * 2 * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      AddVertex(*m, n * radius, n, {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // b is the vertex one ring above a. With 24 segments the stride is 25, so r = 1, s = 2 gives
      // a = 27, b = 52 and the triangles (27, 28, 52) and (52, 28, 53).
      const uint32_t a = static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s), b = a + stride;
      AddTriangle(*m, a, a + 1, b);
      AddTriangle(*m, b, a + 1, b + 1);
    }
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Extrude(const ExtrudeDef& def) {
  auto m = std::make_shared<Mesh>();
  if (def.outline.size() < 3) {
    Log::Error("MeshBuilder: an extruded outline needs at least three points");
    return m;
  }
  std::vector<Vector2> outer = def.outline;
  // Ear clipping, the inset and the outward normals below all assume counter-clockwise order, so a
  // clockwise outline is turned round first.
  if (SignedArea(outer) < 0) std::reverse(outer.begin(), outer.end());
  const float half = def.depth * 0.5f;
  const float bevel = std::max(def.bevel, 0.0f);
  // The limit of half the depth keeps the front and back bevels from crossing. With depth 0.2 and
  // bevel 0.05 the band is 0.05 thick and sideZ is 0.05; a bevel depth of 0.3 would be cut to 0.1,
  // leaving sideZ at 0.
  const float bevelDepth = bevel > 0 ? std::min(def.bevelDepth > 0 ? def.bevelDepth : bevel, half) : 0;
  const std::vector<Vector2> inner = bevel > 0 ? Inset(outer, bevel) : outer;
  const float faceZ = half;           // the flat faces sit at +-half
  const float sideZ = half - bevelDepth;  // the straight side spans +-sideZ

  Vector2 lo = outer[0], hi = outer[0];
  for (Vector2 p : outer) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Maps the bounding box of the outer outline to 0..1, so bevelled faces use slightly less than
  // the full texture. The small floor avoids a division by zero when the outline has no width or
  // no height.
  auto uvOf = [&](Vector2 p) {
    return Vector2{(p.x - lo.x) / std::max(hi.x - lo.x, 1e-6f), (p.y - lo.y) / std::max(hi.y - lo.y, 1e-6f)};
  };

  std::vector<uint32_t> tris;
  Triangulate(inner, tris);
  // Front (z = -half, facing the default camera) and back faces.
  for (int side = 0; side < 2; ++side) {
    const float z = side == 0 ? -faceZ : faceZ;
    const Vector3 n{0, 0, side == 0 ? -1.0f : 1.0f};
    // tris counts from the first point of the inset outline, so each face adds the index where its
    // own copy begins.
    const auto base = static_cast<uint32_t>(m->positions.size());
    for (Vector2 p : inner) AddVertex(*m, {p.x, p.y, z}, n, uvOf(p));
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      AddTriangle(*m, base + tris[t], base + tris[t + 1], base + tris[t + 2]);
    }
  }
  // Bands between two rings at two depths; the normal leans outwards and towards zSign.
  // Faces are drawn from both sides, so only the normals need care.
  auto band = [&](const std::vector<Vector2>& ra, float za, const std::vector<Vector2>& rb, float zb, float zSign) {
    for (size_t i = 0; i < ra.size(); ++i) {
      const size_t j = (i + 1) % ra.size();
      // Edge directions come from the outer outline even for an inset ring, so ra and rb must
      // match it in count and order.
      const Vector2 e = (outer[j] - outer[i]).Normalized();
      const Vector3 outward{e.y, -e.x, 0};
      // The normal is at right angles to the slope, which is why the two sizes swap places. With
      // bevel 0.3 and bevelDepth 0.4 it is 0.8 outwards and 0.6 along z.
      const Vector3 n = zSign == 0 ? outward : (outward * bevelDepth + Vector3{0, 0, zSign * bevel}).Normalized();
      // Four new vertices per edge give each strip one flat normal and keep the corners of the
      // outline hard.
      const auto base = static_cast<uint32_t>(m->positions.size());
      const float u0 = static_cast<float>(i) / static_cast<float>(ra.size());
      const float u1 = static_cast<float>(i + 1) / static_cast<float>(ra.size());
      AddVertex(*m, {ra[i].x, ra[i].y, za}, n, {u0, 0});
      AddVertex(*m, {ra[j].x, ra[j].y, za}, n, {u1, 0});
      AddVertex(*m, {rb[j].x, rb[j].y, zb}, n, {u1, 1});
      AddVertex(*m, {rb[i].x, rb[i].y, zb}, n, {u0, 1});
      AddTriangle(*m, base, base + 1, base + 2);
      AddTriangle(*m, base, base + 2, base + 3);
    }
  };
  if (bevel > 0) {
    band(inner, -faceZ, outer, -sideZ, -1);
    band(outer, sideZ, inner, faceZ, 1);
  }
  band(outer, -sideZ, outer, sideZ, 0);
  m->Changed();
  return m;
}

}  // namespace engine::MeshBuilder

