/*
 * Rasterises shapes on the CPU into white textures whose alpha is the coverage, and composes
 * coloured layers out of them. Icon data is first parsed into a list of shapes, then sample points
 * in each pixel are tested against that list in order. PaintLayers runs PaintIcon for the coverage
 * of each layer and blends the tinted result over what is already there. The rounded rectangle
 * needs no shape list: its alpha comes straight from a distance formula.
 */
#include "scene/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace thunk::scene {
namespace {

struct P {
  float x = 0, y = 0;
};

// Anything but an array of exactly two numbers yields the fallback, so a malformed point does not
// stop the painting.
P Point(const engine::Json& j, P fallback = {}) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

// The fields change meaning with the kind. For circle, ring and rect, a is the centre; for a line,
// a and b are the ends. A rect keeps its full size in b and its corner radius in r, and w is the
// stroke width of rings and lines.
struct Shape {
  enum class Kind { Circle, Ring, Rect, Line, Poly } kind = Kind::Circle;
  P a, b;
  float r = 0, w = 0, cosA = 1, sinA = 0;
  std::vector<P> points;
  bool cut = false;

  bool Covers(P p) const {
    switch (kind) {
      case Kind::Circle: return Dist(p, a) <= r;
      // A ring's stroke straddles its radius: r 0.4 and w 0.1 cover distances from 0.35 to 0.45.
      case Kind::Ring: return std::abs(Dist(p, a) - r) <= w / 2;
      case Kind::Rect: {
        // Into the rectangle's own frame, then a rounded-box distance.
        const float dx = p.x - a.x, dy = p.y - a.y;
        const float lx = std::abs(dx * cosA + dy * sinA), ly = std::abs(-dx * sinA + dy * cosA);
        // Measured from the box shrunk by the corner radius. For a size of 0.6 by 0.4 with r 0.1,
        // a point at (0.28, 0.18) gives qx and qy of 0.08; their length 0.113 exceeds 0.1, so the
        // corner is cut there.
        const float qx = lx - (b.x / 2 - r), qy = ly - (b.y / 2 - r);
        const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        return outside + std::min(std::max(qx, qy), 0.f) <= r;
      }
      case Kind::Line: {
        const float vx = b.x - a.x, vy = b.y - a.y;
        const float len2 = vx * vx + vy * vy;
        // Clamping t to the segment is what rounds the ends. A line of no length gets t 0 and
        // becomes a dot of diameter w, without a division by zero.
        const float t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.f, 1.f) : 0.f;
        return Dist(p, {a.x + vx * t, a.y + vy * t}) <= w / 2;
      }
      case Kind::Poly: {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const P& pi = points[i];
          const P& pj = points[j];
          // Even-odd rule: an edge crossed to the right of the point flips the result. A
          // horizontal edge fails the first test, so the division by its zero height is not
          // reached.
          if ((pi.y > p.y) != (pj.y > p.y) && p.x < (pj.x - pi.x) * (p.y - pi.y) / (pj.y - pi.y) + pi.x) inside = !inside;
        }
        return inside;
      }
    }
    return false;
  }
  static float Dist(P p, P q) { return std::hypot(p.x - q.x, p.y - q.y); }
};

std::vector<Shape> Shapes(const engine::Json& icon) {
  std::vector<Shape> shapes;
  for (const engine::Json& j : icon.value("shapes", engine::Json::array())) {
    Shape s;
    const std::string type = j.value("type", std::string());
    s.cut = j.value("cut", false);
    s.r = j.value("r", 0.0f);
    s.w = j.value("w", 0.1f);
    if (type == "circle") {
      s.kind = Shape::Kind::Circle;
      s.a = Point(j.value("c", engine::Json()), {0.5f, 0.5f});
    } else if (type == "ring") {
      s.kind = Shape::Kind::Ring;
      s.a = Point(j.value("c", engine::Json()), {0.5f, 0.5f});
    } else if (type == "rect") {
      s.kind = Shape::Kind::Rect;
      s.a = Point(j.value("c", engine::Json()), {0.5f, 0.5f});
      s.b = Point(j.value("size", engine::Json()), {0.5f, 0.5f});
      // Keeps the corner radius within half the shorter side, which the distance in Covers relies
      // on: a size of 0.4 by 0.2 limits it to 0.1.
      s.r = std::min({s.r, s.b.x / 2, s.b.y / 2});
      const float angle = j.value("angle", 0.0f) * 3.14159265f / 180.f;
      s.cosA = std::cos(angle);
      s.sinA = std::sin(angle);
    } else if (type == "line") {
      s.kind = Shape::Kind::Line;
      s.a = Point(j.value("a", engine::Json()));
      s.b = Point(j.value("b", engine::Json()));
    } else if (type == "poly") {
      s.kind = Shape::Kind::Poly;
      for (const engine::Json& p : j.value("points", engine::Json::array())) s.points.push_back(Point(p));
      // Fewer than three points enclose no area, so the shape is dropped without a message.
      if (s.points.size() < 3) continue;
    } else {
      engine::Log::Error("[IconPainter] unknown shape " + type);
      continue;
    }
    shapes.push_back(std::move(s));
  }
  return shapes;
}

}  // namespace

std::shared_ptr<engine::Texture> PaintRoundedRect(float radius, float blur) {
  const int size = static_cast<int>(std::ceil(2 * (radius + blur))) + 2;
  auto texture = std::make_shared<engine::Texture>(size, size, engine::Color::Clear());
  texture->name = blur > 0 ? "RoundedShadow" : "Rounded";
  const float half = static_cast<float>(size) / 2;
  // Zero when twice the radius plus blur is a whole number; otherwise it takes up the rounding.
  // Radius 4.3 without blur gives 11 pixels and an inner length of 0.2.
  const float inner = half - 1 - blur - radius;  // the straight part's half length
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = std::abs(static_cast<float>(x) + 0.5f - half), py = std::abs(static_cast<float>(y) + 0.5f - half);
      const float qx = std::max(px - inner, 0.f), qy = std::max(py - inner, 0.f);
      const float d = std::hypot(qx, qy) - radius;  // signed distance to the edge
      // The sharp edge fades over one pixel: alpha 1 at d = -0.5, 0.5 on the edge, 0 at d = 0.5. A
      // blur of 18 is full up to 3.6 pixels inside the edge and ends 14.4 outside; on the edge it
      // is 0.8, squared to 0.64 below.
      const float a = blur > 0 ? std::clamp(1 - (d + blur * 0.2f) / blur, 0.f, 1.f) : std::clamp(0.5f - d, 0.f, 1.f);
      texture->image.SetPixel(x, y, {1, 1, 1, blur > 0 ? a * a : a});
    }
  return texture;
}

std::shared_ptr<engine::Texture> PaintIcon(const engine::Json& icon, int size) {
  const std::vector<Shape> shapes = Shapes(icon);
  auto texture = std::make_shared<engine::Texture>(size, size, engine::Color::Clear());
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // image rows run top down, icon coordinates have y up
          const P p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size),
                    1 - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(size)};
          bool on = false;
          for (const Shape& s : shapes)
            if (s.cut ? on : !on)
              if (s.Covers(p)) on = !s.cut;
          covered += on;
        }
      // Sixteen samples give alpha in steps of 1/16; 8 covered samples make 0.5.
      texture->image.SetPixel(x, y, {1, 1, 1, static_cast<float>(covered) / (kSamples * kSamples)});
    }
  return texture;
}

std::shared_ptr<engine::Texture> PaintLayers(const engine::Json& layers, int size) {
  auto texture = std::make_shared<engine::Texture>(size, size, engine::Color::Clear());
  if (!layers.is_array()) return texture;
  for (const engine::Json& layer : layers) {
    const auto coverage = PaintIcon(layer, size);
    engine::Color color = engine::Color::White();
    if (auto c = layer.find("color"); c != layer.end() && c->is_array() && c->size() == 4)
      color = engine::Color::FromBytes((*c)[0].get<int>(), (*c)[1].get<int>(), (*c)[2].get<int>(), (*c)[3].get<int>());
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float a = coverage->image.Pixel(x, y).a * color.a;
        // Skipping empty pixels also keeps out above zero for the division in mix.
        if (a <= 0) continue;
        const engine::Color under = texture->image.Pixel(x, y);
        const float out = a + under.a * (1 - a);
        // Colours are stored without alpha multiplied in, hence the division. A layer of alpha 0.5
        // over 0.5 gives out 0.75, with the top colour weighted 2/3 and the lower 1/3.
        auto mix = [&](float top, float bottom) { return (top * a + bottom * under.a * (1 - a)) / out; };
        texture->image.SetPixel(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), out});
      }
  }
  return texture;
}

}  // namespace thunk::scene
