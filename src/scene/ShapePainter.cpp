/*
 * Turns a list of shapes in JSON into RGBA pixels. PaintPicture looks a picture up by name,
 * PaintSprite makes a clear texture for it, and PaintShapes does the drawing. Each entry is parsed
 * into a Shape with a bounding box, and each pixel in that box is blended by how far its centre
 * lies from the shape's edge. Shapes keep the picture's units throughout; only PaintShapes
 * converts to pixels.
 */
#include "scene/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "scene/SceneData.h"

namespace thunk::scene {
namespace {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

// A missing colour, or one with fewer than three entries, gives opaque white. An entry that is
// absent or not a number counts as 1, so [255, 0, 0] is opaque red.
Rgba ColorOf(const engine::Json& shape) {
  Rgba c;
  const auto it = shape.find("color");
  if (it == shape.end() || !it->is_array() || it->size() < 3) return c;
  auto at = [&](size_t i, float fallback) {
    return i < it->size() && (*it)[i].is_number() ? (*it)[i].get<float>() / 255.0f : fallback;
  };
  return {at(0, 1), at(1, 1), at(2, 1), at(3, 1)};
}

// A missing or mistyped number reads as 0, so a short list yields a degenerate shape and not an
// error.
float Num(const engine::Json& a, size_t i) { return i < a.size() && a[i].is_number() ? a[i].get<float>() : 0; }

// Signed distance (in picture units) of p to one shape; negative inside.
struct Shape {
  enum Kind { Circle, Ring, Rect, Poly } kind = Circle;
  engine::Vector2 c;
  // r is the radius of a circle or of a ring's middle line, width the ring's thickness, radius a
  // rectangle's corner rounding, and cosA and sinA its rotation.
  float r = 0, width = 0, radius = 0, cosA = 1, sinA = 0;
  engine::Vector2 half;
  std::vector<engine::Vector2> points;
  // Bounds in picture units. They may be larger than the shape but not smaller, since pixels
  // outside them are not visited.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;

  float Distance(engine::Vector2 p) const {
    switch (kind) {
      case Circle: return (p - c).Magnitude() - r;
      // The band lies half on each side of r: with r 40 and width 10 it covers 35 to 45.
      case Ring: return std::fabs((p - c).Magnitude() - r) - width / 2;
      // Turns the point into the rectangle's own axes, measures to a box shrunk by the corner
      // radius, then takes the radius off again, which rounds the corners. With half sizes 50 and
      // 30 and radius 10, a point 60 to the right of the centre gives x = 20 and y = -20, so 20 -
      // 10 = 10 outside.
      case Rect: {
        const engine::Vector2 d = p - c;
        const float x = std::fabs(d.x * cosA + d.y * sinA) - (half.x - radius);
        const float y = std::fabs(-d.x * sinA + d.y * cosA) - (half.y - radius);
        const float ox = std::max(x, 0.0f), oy = std::max(y, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(x, y), 0.0f) - radius;
      }
      case Poly: {
        float best = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const engine::Vector2 a = points[j], b = points[i];
          const engine::Vector2 e = b - a, w = p - a;
          // Nearest position along the edge, held between its two ends. The small floor keeps two
          // equal points in a row from dividing by zero.
          const float t = std::clamp((w.x * e.x + w.y * e.y) / std::max(e.x * e.x + e.y * e.y, 1e-9f), 0.0f, 1.0f);
          best = std::min(best, (w - e * t).Magnitude());
          // Even-odd rule: each edge crossed to the right of p flips the result. The first test
          // fails for a horizontal edge, so e.y is never zero in the division.
          if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        return inside ? -best : best;
      }
    }
    return 1e30f;
  }
};

// The first of circle, ring, rect and poly that holds an array decides the kind. False means there
// is nothing to draw.
bool Parse(const engine::Json& j, Shape& s) {
  if (const auto it = j.find("circle"); it != j.end() && it->is_array()) {
    s.kind = Shape::Circle;
    s.c = {Num(*it, 0), Num(*it, 1)};
    s.r = Num(*it, 2);
    s.minX = s.c.x - s.r, s.maxX = s.c.x + s.r, s.minY = s.c.y - s.r, s.maxY = s.c.y + s.r;
    return true;
  }
  if (const auto it = j.find("ring"); it != j.end() && it->is_array()) {
    s.kind = Shape::Ring;
    s.c = {Num(*it, 0), Num(*it, 1)};
    s.r = Num(*it, 2);
    s.width = Num(*it, 3);
    const float e = s.r + s.width;
    s.minX = s.c.x - e, s.maxX = s.c.x + e, s.minY = s.c.y - e, s.maxY = s.c.y + e;
    return true;
  }
  if (const auto it = j.find("rect"); it != j.end() && it->is_array()) {
    s.kind = Shape::Rect;
    s.c = {Num(*it, 0), Num(*it, 1)};
    s.half = {Num(*it, 2) / 2, Num(*it, 3) / 2};
    // Capped at the half sizes, beyond which the inner box would turn negative: a 100 x 40
    // rectangle with radius 50 gets 20 and becomes a capsule.
    s.radius = std::min({j.value("radius", 0.0f), s.half.x, s.half.y});
    const float angle = j.value("rotation", 0.0f) * 3.14159265f / 180.0f;
    s.cosA = std::cos(angle);
    s.sinA = std::sin(angle);
    // Half the diagonal covers the rectangle at any rotation.
    const float e = std::sqrt(s.half.x * s.half.x + s.half.y * s.half.y);
    s.minX = s.c.x - e, s.maxX = s.c.x + e, s.minY = s.c.y - e, s.maxY = s.c.y + e;
    return true;
  }
  if (const auto it = j.find("poly"); it != j.end() && it->is_array()) {
    s.kind = Shape::Poly;
    for (const auto& p : *it)
      if (p.is_array()) s.points.push_back({Num(p, 0), Num(p, 1)});
    if (s.points.size() < 3) return false;
    s.minX = s.maxX = s.points[0].x;
    s.minY = s.maxY = s.points[0].y;
    for (const auto& p : s.points) {
      s.minX = std::min(s.minX, p.x), s.maxX = std::max(s.maxX, p.x);
      s.minY = std::min(s.minY, p.y), s.maxY = std::max(s.maxY, p.y);
    }
    return true;
  }
  return false;
}

}  // namespace

void PaintShapes(engine::Image& image, engine::Vector2 size, const engine::Json& shapes) {
  // Also keeps the divisions below from meeting a zero size or scale.
  if (!shapes.is_array() || image.width <= 0 || size.x <= 0 || size.y <= 0) return;
  const float sx = image.width / size.x, sy = image.height / size.y;
  const float unitsPerPixel = 1 / std::max(sx, sy);
  for (const auto& j : shapes) {
    Shape s;
    if (!j.is_object() || !Parse(j, s)) continue;
    const Rgba color = ColorOf(j);
    // Widened by a pixel for the soft edge, then cut to the image; a shape wholly outside leaves
    // an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.minX * sx)) - 1);
    const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(s.maxX * sx)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(s.minY * sy)) - 1);
    const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(s.maxY * sy)) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const engine::Vector2 p{(x + 0.5f) / sx, (y + 0.5f) / sy};
        // The edge fades over one pixel: coverage is 1 half a pixel inside, 0.5 on the edge and 0
        // half a pixel outside.
        const float coverage = std::clamp(0.5f - s.Distance(p) / unitsPerPixel, 0.0f, 1.0f) * color.a;
        if (coverage <= 0) continue;
        // Rows are stored top first; y is up in the picture.
        uint8_t* px = &image.pixels[(static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4];
        const float da = px[3] / 255.0f;
        // Colours are stored without alpha multiplied in, so the blend weighs both by alpha and
        // divides by the result. White at coverage 0.5 over a clear pixel stays full white with
        // alpha 0.5, which avoids dark fringes.
        const float oa = coverage + da * (1 - coverage);
        auto blend = [&](int i, float c) {
          const float d = px[i] / 255.0f;
          const float o = oa > 0 ? (c * coverage + d * da * (1 - coverage)) / oa : 0;
          px[i] = static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 1.0f) * 255));
        };
        blend(0, color.r);
        blend(1, color.g);
        blend(2, color.b);
        px[3] = static_cast<uint8_t>(std::lround(oa * 255));
      }
  }
}

std::shared_ptr<engine::Sprite> PaintSprite(int width, int height, engine::Vector2 size, const engine::Json& shapes,
                                            const char* name) {
  auto texture = std::make_shared<engine::Texture>(width, height, engine::Color::Clear());
  texture->name = name;
  PaintShapes(texture->image, size, shapes);
  texture->Apply();
  auto sprite = engine::Sprite::Create(texture);
  sprite->name = name;
  return sprite;
}

std::shared_ptr<engine::Sprite> PaintPicture(const engine::Json& data, const std::string& name) {
  const engine::Json& p = data::Section(data::Section(data, "pictures"), name.c_str());
  if (p.empty()) engine::Log::Error("[ShapePainter] no picture \"" + name + "\"");
  // An absent picture falls through to these defaults and comes out as a clear 100 x 100 sprite.
  const engine::Vector2 size = data::Vec2(p, "size", {100, 100});
  const engine::Vector2 pixels = data::Vec2(p, "pixels", size);
  return PaintSprite(static_cast<int>(pixels.x), static_cast<int>(pixels.y), size,
                     p.value("shapes", engine::Json::array()), name.c_str());
}

}  // namespace thunk::scene
