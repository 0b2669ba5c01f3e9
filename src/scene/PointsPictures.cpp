/*
 * Draws sprites pixel by pixel on the CPU. Text goes through three steps: Layout copies glyphs
 * from the font's atlas into a coverage mask, Outline widens that mask, and DrawCell colours both
 * into an image. Icons skip the mask and evaluate a distance-like function at each pixel. Image
 * rows are counted from the top while sprite rectangles are counted from the bottom, and Cut does
 * the conversion for all of them. Each texture gets its Apply call after its last pixel is
 * written.
 */
#include "scene/PointsPictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace thunk::scene {

namespace {

// In texture pixels. It is both the reach of the outline and the margin added on each side of a
// number's cell, so the two change together.
constexpr int kOutline = 4;

// A coverage mask of one text line, its glyphs laid out from the left on a common baseline.
struct Mask {
  // Coverage is stored row by row from the top. At doesn't check its arguments, so callers must
  // stay inside; Get answers 0 outside.
  int width = 0, height = 0;
  std::vector<float> alpha;
  float& At(int x, int y) { return alpha[static_cast<size_t>(y * width + x)]; }
  float Get(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : alpha[static_cast<size_t>(y * width + x)];
  }
};

// Text must be plain ASCII, as each char is looked up as a code point of its own. The first pass
// sums the advances to centre the line, the second copies the glyphs. Text wider than the mask
// starts at the left edge and is cut off at the right.
Mask Layout(engine::Font& font, const std::string& text, int width, int height) {
  Mask mask{width, height, std::vector<float>(static_cast<size_t>(width * height), 0.0f)};
  float advance = 0;
  for (char c : text)
    if (const engine::Glyph* g = font.GetGlyph(static_cast<char32_t>(c))) advance += g->advance;
  // Treats letters as 0.72 of the ascender high and centres that height. With a height of 100 and
  // an ascender of 50 the baseline is row 68, so letters 36 high fill rows 32 to 68.
  const float baseline = (static_cast<float>(height) + font.Ascender() * 0.72f) / 2;
  float pen = std::max(0.0f, (static_cast<float>(width) - advance) / 2);
  const engine::Image& atlas = font.Atlas().GetTexture()->image;
  // The width scales both u and v below, which relies on a square atlas.
  const float size = static_cast<float>(atlas.width);
  for (char c : text) {
    const engine::Glyph* g = font.GetGlyph(static_cast<char32_t>(c));
    // A character without a glyph adds no advance in either pass, so the centring still agrees
    // with what is drawn.
    if (!g) continue;
    // v grows upwards but rows are counted downwards, so the glyph's top row comes from 1 - v1.
    const int ax = static_cast<int>(std::lround(g->u0 * size)), ay = static_cast<int>(std::lround((1 - g->v1) * size));
    // Only the drawn position is rounded; pen keeps its fraction, so rounding errors don't add up
    // along the line.
    const int ox = static_cast<int>(std::lround(pen)) + g->bearingX;
    const int oy = static_cast<int>(std::lround(baseline)) - g->bearingY;
    for (int y = 0; y < g->height; ++y)
      for (int x = 0; x < g->width; ++x) {
        const int mx = ox + x, my = oy + y;
        if (mx < 0 || my < 0 || mx >= width || my >= height) continue;
        // Neighbouring glyph boxes may overlap; taking the larger value stops the empty border of
        // one from erasing the other.
        mask.At(mx, my) = std::max(mask.At(mx, my), atlas.Pixel(ax + x, ay + y).a);
      }
    pen += g->advance;
  }
  return mask;
}

// The outline: each covered pixel spreads its coverage over a disc of radius kOutline, so
// only the few covered pixels of a cell cost anything.
std::vector<float> Outline(const Mask& mask) {
  std::vector<float> outline(mask.alpha.size(), 0.0f);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const float a = mask.Get(x, y);
      if (a <= 0) continue;
      // The loop bounds are clipped to the mask, so the index below needs no check of its own.
      for (int dy = std::max(-kOutline, -y); dy <= std::min(kOutline, mask.height - 1 - y); ++dy)
        for (int dx = std::max(-kOutline, -x); dx <= std::min(kOutline, mask.width - 1 - x); ++dx)
          if (dx * dx + dy * dy <= kOutline * kOutline) {
            float& o = outline[static_cast<size_t>((y + dy) * mask.width + x + dx)];
            // The maximum makes the result independent of the visiting order. The disc includes
            // its centre, so the outline is nowhere weaker than the text itself.
            o = std::max(o, a);
          }
    }
  return outline;
}

// Writes the text white over a dark outline into the sheet's cell at (cx, cy) from the top.
void DrawCell(engine::Image& sheet, const Mask& mask, int cx, int cy) {
  const engine::Color fill{1, 1, 1, 1}, edge{0.22f, 0.12f, 0.06f, 1};
  const std::vector<float> outline = Outline(mask);
  // Empty pixels get the edge colour with zero alpha, so filtering at the outline's border blends
  // towards that colour and not towards black.
  const uint8_t empty[4] = {static_cast<uint8_t>(std::lround(edge.r * 255)), static_cast<uint8_t>(std::lround(edge.g * 255)),
                            static_cast<uint8_t>(std::lround(edge.b * 255)), 0};
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const size_t i = static_cast<size_t>(y * mask.width + x);
      const float a = mask.alpha[i];
      if (a <= 0 && outline[i] <= 0) {
        const size_t at = (static_cast<size_t>(cy + y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(cx + x)) * 4;
        std::copy(empty, empty + 4, sheet.pixels.begin() + static_cast<std::ptrdiff_t>(at));
        continue;
      }
      // Coverage mixes edge into fill: at 0.5 the red is 0.22 + 0.78 * 0.5 = 0.61. Alpha follows
      // the wider outline, so the rim stays solid where the text thins out.
      const engine::Color c{edge.r + (fill.r - edge.r) * a, edge.g + (fill.g - edge.g) * a,
                            edge.b + (fill.b - edge.b) * a, std::max(a, outline[i])};
      const size_t at = (static_cast<size_t>(cy + y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(cx + x)) * 4;
      sheet.pixels[at + 0] = static_cast<uint8_t>(std::lround(c.r * 255));
      sheet.pixels[at + 1] = static_cast<uint8_t>(std::lround(c.g * 255));
      sheet.pixels[at + 2] = static_cast<uint8_t>(std::lround(c.b * 255));
      sheet.pixels[at + 3] = static_cast<uint8_t>(std::lround(c.a * 255));
    }
}

// yTop counts down from the texture's top. In a texture 100 high, a piece 20 high at yTop 30 gets
// y = 50. The pivot is a fraction of the piece, not of the whole texture.
std::shared_ptr<engine::Sprite> Cut(const std::shared_ptr<engine::Texture>& texture, const std::string& name, int x,
                                    int yTop, int w, int h, float pixelsPerUnit, engine::Vector2 pivot) {
  auto sprite = engine::Sprite::Create(texture, pixelsPerUnit);
  sprite->name = name;
  sprite->x = static_cast<float>(x);
  sprite->y = static_cast<float>(texture->Height() - yTop - h);
  sprite->width = static_cast<float>(w);
  sprite->height = static_cast<float>(h);
  sprite->pivot = pivot;
  return sprite;
}

// An icon drawn by a coverage function over [-1, 1] squared, with a dark rim.
template <class Shape>
std::shared_ptr<engine::Sprite> DrawIcon(const std::string& name, const engine::Color& color, float pixelsPerUnit,
                                         Shape inside) {
  constexpr int kSize = 64;
  auto texture = std::make_shared<engine::Texture>(kSize, kSize, engine::Color::Clear());
  texture->name = name;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples at pixel centres, with v turned so that it points up.
      const float u = (x + 0.5f) / kSize * 2 - 1, v = 1 - (y + 0.5f) / kSize * 2;
      const float d = inside(u, v);  // negative inside, in units of the half size
      // Multiplying by half the size turns d into pixels, so the edge fades over one pixel: 1 at
      // half a pixel inside, 0.5 on the line, 0 at half a pixel outside.
      const float body = std::clamp(0.5f - d * kSize / 2, 0.0f, 1.0f);
      // The same shape grown by 0.09, which is just under 3 pixels. A shape should leave that much
      // room before the border or its rim is cut.
      const float rim = std::clamp(0.5f - (d - 0.09f) * kSize / 2, 0.0f, 1.0f);
      const float light = 1 + 0.25f * v;
      const engine::Color c{std::min(1.0f, color.r * light), std::min(1.0f, color.g * light),
                            std::min(1.0f, color.b * light), 1};
      const engine::Color edge{color.r * 0.35f, color.g * 0.3f, color.b * 0.25f, 1};
      const size_t at = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
      auto& p = texture->image.pixels;
      p[at + 0] = static_cast<uint8_t>(std::lround((edge.r + (c.r - edge.r) * body) * 255));
      p[at + 1] = static_cast<uint8_t>(std::lround((edge.g + (c.g - edge.g) * body) * 255));
      p[at + 2] = static_cast<uint8_t>(std::lround((edge.b + (c.b - edge.b) * body) * 255));
      // Alpha comes from the shape alone; the alpha of the colour passed in is not used.
      p[at + 3] = static_cast<uint8_t>(std::lround(std::max(body, rim) * 255));
    }
  texture->Apply();
  return Cut(texture, name, 0, 0, kSize, kSize, pixelsPerUnit, {0, 0.5f});
}

}  // namespace

// Entry i of numbers shows "+i", so a value can serve as its index. If the font isn't loaded the
// error is logged and the full set of sprites is still returned.
NumberPictures DrawNumberPictures(engine::Font& font, int count, float pixelsPerUnit) {
  NumberPictures pictures;
  if (!font.IsLoaded()) engine::Log::Error("[PointsPictures] the font did not load: the number pictures are blank");
  const int cellW = font.PixelSize() * 2 + 2 * kOutline + 4, cellH = font.PixelSize() + 2 * kOutline + 8;
  // One cell more than count, for the plain "+", rounded up to full rows: 100 numbers need 101
  // cells and so 11 rows.
  const int columns = 10, rows = (count + 1 + columns - 1) / columns;
  auto texture = std::make_shared<engine::Texture>(columns * cellW, rows * cellH, engine::Color::Clear());
  texture->name = "PointsNumbers";
  for (int i = 0; i <= count; ++i) {
    const std::string text = i < count ? "+" + std::to_string(i) : "+";
    const int cx = (i % columns) * cellW, cy = (i / columns) * cellH;
    DrawCell(texture->image, Layout(font, text, cellW, cellH), cx, cy);
    auto sprite = Cut(texture, text, cx, cy, cellW, cellH, pixelsPerUnit, {1, 0.5f});
    if (i < count)
      pictures.numbers.push_back(std::move(sprite));
    else
      pictures.fallback = std::move(sprite);
  }
  texture->Apply();
  return pictures;
}

std::shared_ptr<engine::Sprite> DrawBannerPicture(engine::Font& font, const std::string& text, float pixelsPerUnit) {
  constexpr int kW = 520, kH = 150, kFork = 46, kBand = 22;
  auto texture = std::make_shared<engine::Texture>(kW, kH, engine::Color::Clear());
  texture->name = "GoldenRushBanner";
  auto& p = texture->image.pixels;
  // Clamps first, because the ribbon's shine goes above 1. The position is not checked.
  auto put = [&](int x, int y, const engine::Color& c) {
    const size_t at = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
    p[at + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
    p[at + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
    p[at + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
    p[at + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
  };
  // The ribbon: a band with a forked notch at each end, lighter at its top edge.
  for (int y = kBand; y < kH - kBand; ++y)
    for (int x = 0; x < kW; ++x) {
      const float v = static_cast<float>(y - kBand) / (kH - 2 * kBand);
      // The notch is 0 at the band's top, 46 pixels at its middle row and shrinks again below,
      // which cuts a V into each end.
      const int notch = static_cast<int>(kFork * (1 - std::abs(v - 0.5f) * 2));
      if (x < notch || x >= kW - notch) continue;
      const bool rim = y < kBand + 5 || y >= kH - kBand - 5 || x < notch + 5 || x >= kW - notch - 5;
      const float shine = 1.15f - 0.45f * v;
      put(x, y, rim ? engine::Color{0.55f, 0.33f, 0.06f, 1} : engine::Color{1.0f * shine, 0.78f * shine, 0.22f * shine, 1});
    }
  const int textH = kH - 2 * kBand;
  const Mask mask = Layout(font, text, kW, textH);
  // The text is drawn in an image of its own because DrawCell overwrites every pixel of its cell,
  // the empty ones too, and would wipe out the ribbon.
  engine::Image cell;
  cell.Resize(kW, textH);
  DrawCell(cell, mask, 0, 0);
  for (int y = 0; y < textH; ++y)
    for (int x = 0; x < kW; ++x) {
      const engine::Color t = cell.Pixel(x, y);
      if (t.a <= 0) continue;
      const engine::Color under = texture->image.Pixel(x, y + kBand);
      // Blends the text over the ribbon by its alpha; the larger alpha is kept, so soft text edges
      // don't make holes in the ribbon.
      put(x, y + kBand, {under.r + (t.r - under.r) * t.a, under.g + (t.g - under.g) * t.a,
                         under.b + (t.b - under.b) * t.a, std::max(under.a, t.a)});
    }
  texture->Apply();
  return Cut(texture, "GoldenRushBanner", 0, 0, kW, kH, pixelsPerUnit, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> DrawStarIcon(const engine::Color& color, float pixelsPerUnit) {
  return DrawIcon("PointsStar", color, pixelsPerUnit, [](float u, float v) {
    // A five-pointed star: the radius swings between the outer and inner points.
    const float r = std::sqrt(u * u + v * v), a = std::atan2(u, v);
    // Folds the angle onto the nearest point's axis. k is 1 at a tip and about 0.81 halfway
    // between two, so the edge below runs from 0.86 at the tips to about 0.52 in the notches.
    const float k = std::cos(std::fmod(std::abs(a) + 3.14159f / 5, 2 * 3.14159f / 5) - 3.14159f / 5);
    const float edge = 0.42f + 0.44f * std::pow(std::max(0.0f, k * 2 - 1), 3.0f);
    return r - edge;
  });
}

std::shared_ptr<engine::Sprite> DrawTurnIcon(const engine::Color& color, float pixelsPerUnit) {
  return DrawIcon("PointsTurn", color, pixelsPerUnit, [](float u, float v) {
    // Three quarters of a ring, open at the lower right, with an arrow head at its end.
    const float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
    float ring = std::abs(r - 0.62f) - 0.14f;
    // A large positive distance takes the lower right quarter out of the ring, rim included.
    if (a < 0 && a > -1.57f) ring = 1;
    const float hx = u - 0.62f, hy = v + 0.05f;  // the head's point is below the ring's right end
    const float head = std::max(std::abs(hx) * 1.2f + hy * 0.9f - 0.3f, -hy - 0.12f);
    // The smaller of two distances joins the shapes into one.
    return std::min(ring, head);
  });
}

}  // namespace thunk::scene
