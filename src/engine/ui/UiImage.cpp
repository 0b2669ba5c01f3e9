/*
 * The setters mark the vertices dirty, and PopulateMesh turns the box and the sprite's part of the
 * texture into quads. Sliced images and radial fills go to their own helpers, while whole images
 * and straight fills share one quad. Positions and uvs are cut by the same fractions of the box,
 * so a fill crops the picture and does not squeeze it.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiImage::UiImage(const UiImageDef& def)
    : sprite_(def.sprite), type_(def.type), fillMethod_(def.fillMethod), fillOrigin_(def.fillOrigin),
      fillAmount_(std::clamp(def.fillAmount, 0.f, 1.f)) {
  // These two members belong to the base class, so the initialiser list cannot set them.
  color_ = def.color;
  raycastTarget_ = def.raycastTarget;
}

void UiImage::SetSprite(std::shared_ptr<Sprite> s) {
  // There is no equality check here, so setting the same sprite again still forces a rebuild.
  sprite_ = std::move(s);
  SetVerticesDirty();
}

void UiImage::SetType(ImageType t) {
  if (t == type_) return;
  type_ = t;
  SetVerticesDirty();
}

void UiImage::SetFillMethod(FillMethod m) {
  if (m == fillMethod_) return;
  fillMethod_ = m;
  SetVerticesDirty();
}

void UiImage::SetFillOrigin(int o) {
  if (o == fillOrigin_) return;
  fillOrigin_ = o;
  SetVerticesDirty();
}

void UiImage::SetFillAmount(float a) {
  a = std::clamp(a, 0.f, 1.f);
  // Compared after clamping, so 1.5 on a full image is taken as 1 and costs no rebuild.
  if (a == fillAmount_) return;
  fillAmount_ = a;
  SetVerticesDirty();
}

void UiImage::PopulateMesh(std::vector<UIVertex>& out) {
  // The engine:: prefix is needed because a plain Rect inside this class names the inherited
  // accessor.
  const engine::Rect r = Rect().GetRect();
  engine::Rect uv{0, 0, 1, 1};
  const Texture* tex = sprite_ ? sprite_->texture.get() : nullptr;
  // Without a texture and sprite area of positive size, uv stays the full 0..1 range; the check
  // also prevents a division by zero.
  if (tex && tex->Width() > 0 && tex->Height() > 0 && sprite_->width > 0 && sprite_->height > 0) {
    const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    uv = {sprite_->x / tw, sprite_->y / th, sprite_->width / tw, sprite_->height / th};
  }
  // A sliced image without a texture falls through to the plain quad with its fractions at 0..1.
  if (type_ == ImageType::Sliced && tex) {
    PopulateSliced(out, r, uv, tex);
    return;
  }
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;  // fractions of the box shown
  if (type_ == ImageType::Filled) {
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial360) {
      PopulateRadial(out, r, uv, tex);
      return;
    }
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    float& lo = horizontal ? x0 : y0;
    float& hi = horizontal ? x1 : y1;
    // With an amount of 0.25, origin 0 shows 0 to 0.25 and any other origin shows 0.75 to 1.
    if (fillOrigin_ == 0) hi = fillAmount_;
    else lo = 1 - fillAmount_;
  }
  const Vector2 p[4] = {{r.x + x0 * r.width, r.y + y0 * r.height},
                        {r.x + x0 * r.width, r.y + y1 * r.height},
                        {r.x + x1 * r.width, r.y + y1 * r.height},
                        {r.x + x1 * r.width, r.y + y0 * r.height}};
  const Vector2 t[4] = {{uv.x + x0 * uv.width, uv.y + y0 * uv.height},
                        {uv.x + x0 * uv.width, uv.y + y1 * uv.height},
                        {uv.x + x1 * uv.width, uv.y + y1 * uv.height},
                        {uv.x + x1 * uv.width, uv.y + y0 * uv.height}};
  AddQuad(out, p, t, color_, tex);
}

// Wedges of at most 7.5 degrees from the centre to the box's edge; each is a quad whose last
// two corners coincide.
void UiImage::PopulateRadial(std::vector<UIVertex>& out, const engine::Rect& r, const engine::Rect& uv,
                             const Texture* tex) {
  // Keep this a multiple of 8: wedge borders then land on the box's corners (i = 6, 18, 30 and
  // 42). A wedge spanning a corner would cut it off with a straight edge.
  constexpr int kWedges = 48;
  constexpr float kTurn = 6.28318531f;
  // Gives the point of the unit box's edge at angle a by scaling the longer direction component to
  // 0.5. Angle 0 gives (0.5, 1) and a quarter turn gives (1, 0.5).
  auto edge = [](float a) {
    const float dx = std::sin(a), dy = std::cos(a);
    const float s = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return Vector2{0.5f + dx * s, 0.5f + dy * s};
  };
  auto place = [&](Vector2 f, Vector2& p, Vector2& t) {
    p = {r.x + f.x * r.width, r.y + f.y * r.height};
    t = {uv.x + f.x * uv.width, uv.y + f.y * uv.height};
  };
  const float end = fillAmount_ * kTurn;
  Vector2 p[4], t[4];
  place({0.5f, 0.5f}, p[0], t[0]);
  for (int i = 0; i < kWedges; ++i) {
    const float a0 = kTurn * static_cast<float>(i) / kWedges;
    if (a0 >= end) break;
    // The last wedge stops at end: an amount of 0.26 is 12.48 wedges, so 12 are whole and the next
    // covers about half its span.
    const float a1 = std::min(kTurn * static_cast<float>(i + 1) / kWedges, end);
    place(edge(a0), p[1], t[1]);
    place(edge(a1), p[2], t[2]);
    p[3] = p[2];
    t[3] = t[2];
    AddQuad(out, p, t, color_, tex);
  }
}

// Nine quads: the corners at the borders' size (scaled down together when the box is
// smaller than two borders), the edges stretched one way, the middle both ways.
void UiImage::PopulateSliced(std::vector<UIVertex>& out, const engine::Rect& r, const engine::Rect& uv,
                             const Texture* tex) {
  const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
  // At 200 pixels per unit, a border of 20 becomes 10 canvas units.
  const float toCanvas = sprite_->pixelsPerUnit > 0 ? 100.f / sprite_->pixelsPerUnit : 1.f;
  float l = sprite_->borderLeft * toCanvas, rgt = sprite_->borderRight * toCanvas;
  float b = sprite_->borderBottom * toCanvas, t = sprite_->borderTop * toCanvas;
  // Borders of 30 and 10 in a box 20 wide get k = 0.5 and become 15 and 5, which leaves no middle
  // column.
  if (l + rgt > r.width && l + rgt > 0) {
    const float k = r.width / (l + rgt);
    l *= k;
    rgt *= k;
  }
  if (b + t > r.height && b + t > 0) {
    const float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rgt, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  // The uvs use the unscaled borders, so a shrunken corner still shows its whole part of the
  // picture.
  const float us[4] = {uv.x, uv.x + sprite_->borderLeft / tw, uv.x + uv.width - sprite_->borderRight / tw, uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + sprite_->borderBottom / th, uv.y + uv.height - sprite_->borderTop / th,
                       uv.y + uv.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Empty cells are skipped, so a sprite without borders gives a single quad.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const Vector2 p[4] = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
      const Vector2 q[4] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
      AddQuad(out, p, q, color_, tex);
    }
}

}  // namespace engine
