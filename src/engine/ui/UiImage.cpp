#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiImage::UiImage(const UiImageDef& def)
    : sprite_(def.sprite), type_(def.type), fillMethod_(def.fillMethod), fillOrigin_(def.fillOrigin),
      fillAmount_(std::clamp(def.fillAmount, 0.f, 1.f)) {
  color_ = def.color;
  raycastTarget_ = def.raycastTarget;
}

void UiImage::SetSprite(std::shared_ptr<Sprite> s) {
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
  if (a == fillAmount_) return;
  fillAmount_ = a;
  SetVerticesDirty();
}

void UiImage::PopulateMesh(std::vector<UIVertex>& out) {
  const engine::Rect r = Rect().GetRect();
  engine::Rect uv{0, 0, 1, 1};
  const Texture* tex = sprite_ ? sprite_->texture.get() : nullptr;
  if (tex && tex->Width() > 0 && tex->Height() > 0 && sprite_->width > 0 && sprite_->height > 0) {
    const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    uv = {sprite_->x / tw, sprite_->y / th, sprite_->width / tw, sprite_->height / th};
  }
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;  // fractions of the box shown
  if (type_ == ImageType::Filled) {
    if (fillAmount_ <= 0) return;
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    float& lo = horizontal ? x0 : y0;
    float& hi = horizontal ? x1 : y1;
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

}  // namespace engine
