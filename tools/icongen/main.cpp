// Draws the game's icon: a knife stuck into a grass-topped platform under a blue sky, with
// the arc of its spin, on a rounded square. Shapes are tested per sample, 4x4 samples a
// pixel, so the edges are smooth at any size.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Png.h"

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Mix(Rgba under, Rgba over) {
  const float a = over.a + under.a * (1 - over.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto channel = [&](float u, float o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
  return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b), a};
}

Rgba Hex(unsigned rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Rgba Lerp(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// All sizes in a 256-unit square; y runs down.
bool InRoundedSquare(float x, float y) {
  const float r = 52, lo = 8, hi = 248;
  const float cx = std::clamp(x, lo + r, hi - r), cy = std::clamp(y, lo + r, hi - r);
  return x >= lo && x <= hi && y >= lo && y <= hi && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The knife's own frame: u along the blade from the tip towards the pommel, v across it.
void KnifeFrame(float x, float y, float& u, float& v) {
  const float tipX = 138, tipY = 196, angle = 0.46f;  // leaning right, handle up
  const float dx = x - tipX, dy = y - tipY;
  u = dx * std::sin(angle) - dy * std::cos(angle);
  v = dx * std::cos(angle) + dy * std::sin(angle);
}

Rgba Sample(float x, float y) {
  Rgba out{0, 0, 0, 0};
  if (!InRoundedSquare(x, y)) return out;
  // Sky.
  out = Lerp(Hex(0x4aa8ec), Hex(0xc6ecff), std::clamp((y - 8) / 170, 0.0f, 1.0f));
  // A cloud.
  auto blob = [&](float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
  if (blob(62, 70, 20) || blob(86, 62, 26) || blob(112, 72, 18) || (y <= 88 && y >= 66 && x >= 62 && x <= 112))
    out = Mix(out, Hex(0xffffff, 0.9f));
  // The arc of the spin, behind the knife.
  {
    const float cx = 150, cy = 120, r = std::hypot(x - cx, y - cy);
    const float a = std::atan2(y - cy, x - cx);
    if (r >= 74 && r <= 82 && a > -2.9f && a < -1.2f) {
      const float fade = (a + 2.9f) / 1.7f;
      out = Mix(out, Hex(0xffffff, 0.25f + 0.55f * fade));
    }
  }
  // The platform: soil with a grass top.
  const float top = 190 + 4 * std::sin(x * 0.09f);
  if (y >= top) out = Mix(out, y < top + 20 ? Lerp(Hex(0x6fd14f), Hex(0x3f9e36), (y - top) / 20) : Hex(0x8a5a32));
  if (y >= top + 20 && std::fmod(x + 2 * y, 37.0f) < 6 && std::fmod(y, 19.0f) < 4) out = Mix(out, Hex(0x6e4424));
  // The knife, its tip sunk into the grass.
  float u, v;
  KnifeFrame(x, y, u, v);
  const float tipDepth = 14;  // below the grass line, hidden
  if (u >= tipDepth) {
    if (u <= 104) {
      // Blade: its edge curves from the tip, its back stays straight.
      const float width = 22 * std::min(1.0f, std::sqrt(u / 60.0f));
      if (v <= 0 && v >= -width) out = Mix(out, v > -width * 0.35f ? Hex(0xf4f7fa) : Hex(0xb9c3cc));
      if (v > 0 && v <= 3) out = Mix(out, Hex(0x8c97a1));
    } else if (u <= 114) {
      if (v >= -28 && v <= 9) out = Mix(out, Hex(0x3b3f45));  // guard
    } else if (u <= 180) {
      if (v >= -12 && v <= 6) {
        out = Mix(out, v > -2 ? Hex(0x8e2f2a) : Hex(0xc4473e));  // handle
        for (float rivet : {132.0f, 160.0f})
          if ((u - rivet) * (u - rivet) + (v + 3) * (v + 3) <= 12) out = Mix(out, Hex(0xf1d37a));
      }
    }
  }
  // Grass blades in front of the sunk tip.
  if (y >= top - 8 && y < top + 2 && x > 120 && x < 168 && std::fmod(x, 7.0f) < 2.5f && y >= top - 8 + std::fmod(x * 3, 8.0f))
    out = Mix(out, Hex(0x5cc443));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icongen SIZE OUTPUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "icongen: SIZE from 16 to 1024\n");
    return 2;
  }
  engine::Image image;
  image.Resize(size, size);
  constexpr int n = 4;
  const float scale = 256.0f / static_cast<float>(size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          const Rgba c = Sample((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / n) * scale,
                                (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / n) * scale);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      uint8_t* p = &image.pixels[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4];
      auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
      p[0] = byte(a > 0 ? r / a : 0);
      p[1] = byte(a > 0 ? g / a : 0);
      p[2] = byte(a > 0 ? b / a : 0);
      p[3] = byte(a / (n * n));
    }
  return engine::Png::Write(argv[2], image, true) ? 0 : 1;
}
