/*
 * Turns a sprite into one textured quad, rebuilt lazily. The setters store values and mark the
 * mesh dirty; GetBounds and CollectDraws, whichever runs first, call Rebuild before using it. The
 * quad stays in local units, so moving the object needs no rebuild: the transform goes into the
 * bounds and the draw's model matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/object/GameObject.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
  // The default sprite material: unlit and blended; the sprite's texture is set per draw.
  materials_.push_back(Material::Create({.name = "Sprite", .lit = false, .blend = BlendMode::Alpha, .doubleSided = true}));
  ownsInstance_ = true;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  // Marked even for the same pointer, so setting a sprite again after editing its fields rebuilds
  // the quad.
  dirty_ = true;
}

void SpriteRenderer::SetFlipX(bool flip) {
  if (flip != flipX_) dirty_ = true;
  flipX_ = flip;
}

void SpriteRenderer::SetColor(const Color& c) {
  if (!(c == color_)) dirty_ = true;
  color_ = c;
}

void SpriteRenderer::Rebuild() {
  dirty_ = false;
  mesh_.Clear();
  if (!sprite_) {
    mesh_.Changed();
    return;
  }
  const Texture* tex = sprite_->texture.get();
  // A missing or empty texture counts as one pixel, which keeps the divisions for u and v defined.
  const float tw = tex && tex->Width() > 0 ? static_cast<float>(tex->Width()) : 1;
  const float th = tex && tex->Height() > 0 ? static_cast<float>(tex->Height()) : 1;
  const float pw = sprite_->width > 0 ? sprite_->width : tw;
  const float ph = sprite_->height > 0 ? sprite_->height : th;
  const float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100;
  // A 200 by 100 pixel sprite at 100 pixels per unit is 2 by 1 units; a centred pivot puts x0 at
  // -1 and y0 at -0.5.
  const float w = pw / ppu, h = ph / ppu;
  const float x0 = -sprite_->pivot.x * w, y0 = -sprite_->pivot.y * h;
  float u0 = sprite_->x / tw, u1 = (sprite_->x + pw) / tw;
  const float v0 = sprite_->y / th, v1 = (sprite_->y + ph) / th;
  // Swapping only u mirrors the picture while the quad's corners stay put.
  if (flipX_) std::swap(u0, u1);
  const Vector3 corners[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
  const Vector2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  mesh_.AddQuad(corners, uv, color_, {0, 0, -1});
  mesh_.Changed();
}

Bounds SpriteRenderer::GetBounds() const {
  const Transform& t = GetTransform();
  if (dirty_) const_cast<SpriteRenderer*>(this)->Rebuild();
  return mesh_.LocalBounds().Transformed(Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()));
}

void SpriteRenderer::CollectDraws(const CameraView& view, DrawList& out) {
  if (dirty_) Rebuild();
  if (!sprite_ || materials_.empty() || !materials_[0]) return;
  Material& m = *materials_[0];
  if (m.GetTexture() != sprite_->texture) m.SetTexture(sprite_->texture);
  const Transform& t = GetTransform();
  DrawItem item = MakeDrawItem(&mesh_, &m, t.Position(), view);
  item.model = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
  out.push_back(item);
}

}  // namespace engine
