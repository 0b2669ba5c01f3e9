/*
 * Lays a string out into glyph quads that are drawn as a single item. The setters store values and
 * mark the mesh dirty, so several changes before a draw cost one layout. Metrics, GetBounds and
 * CollectDraws each rebuild first when needed, so none of them works from the old text.
 */
#include "engine/render/TextMesh.h"

#include "engine/object/GameObject.h"
#include "engine/text/Font.h"

namespace engine {

TextMesh::TextMesh() {
  materials_.push_back(Material::Create({.name = "Text", .lit = false, .blend = BlendMode::Alpha, .doubleSided = true}));
  ownsInstance_ = true;
}

void TextMesh::SetText(std::string text) {
  // Compared before the move below empties the argument; setting the same string each frame costs
  // no new layout.
  if (text != text_) dirty_ = true;
  text_ = std::move(text);
}
void TextMesh::SetFont(Font* font) {
  font_ = font;
  dirty_ = true;
}
void TextMesh::SetCharacterSize(float s) {
  characterSize_ = s;
  dirty_ = true;
}
void TextMesh::SetAlignment(TextAlignment a) {
  alignment_ = a;
  dirty_ = true;
}
void TextMesh::SetAnchorY(TextAnchorY a) {
  anchorY_ = a;
  dirty_ = true;
}
void TextMesh::SetColor(const Color& c) {
  if (!(c == color_)) dirty_ = true;
  color_ = c;
}

TextMetrics TextMesh::Metrics() {
  if (dirty_) Rebuild();
  return metrics_;
}

void TextMesh::Rebuild() {
  dirty_ = false;
  Font& font = font_ ? *font_ : Fonts::Standard();
  TextLayoutSettings st;
  // Font pixels to world units: a character size of 2 with a 32 pixel font gives 0.0625 units per
  // pixel.
  st.scale = characterSize_ / static_cast<float>(font.PixelSize());
  st.alignment = alignment_;
  st.anchorY = anchorY_;
  metrics_ = TextLayout::Layout(font, text_, st, quads_);
  mesh_.Clear();
  for (const GlyphQuad& q : quads_) {
    const Vector3 corners[4] = {{q.min.x, q.min.y, 0}, {q.min.x, q.max.y, 0}, {q.max.x, q.max.y, 0}, {q.max.x, q.min.y, 0}};
    const Vector2 uv[4] = {{q.uvMin.x, q.uvMin.y}, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}};
    mesh_.AddQuad(corners, uv, color_, {0, 0, -1});
  }
  mesh_.Changed();
  // The quads' uvs refer to this font's atlas, so its texture is set along with them, which also
  // covers a change of font.
  if (!materials_.empty() && materials_[0]) materials_[0]->SetTexture(font.Atlas().GetTexture());
}

Bounds TextMesh::GetBounds() const {
  if (dirty_) const_cast<TextMesh*>(this)->Rebuild();
  const Transform& t = GetTransform();
  return mesh_.LocalBounds().Transformed(Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()));
}

void TextMesh::CollectDraws(const CameraView& view, DrawList& out) {
  if (dirty_) Rebuild();
  // Text that yields no quads adds no draw.
  if (mesh_.indices.empty() || materials_.empty() || !materials_[0]) return;
  const Transform& t = GetTransform();
  DrawItem item = MakeDrawItem(&mesh_, materials_[0].get(), t.Position(), view);
  item.model = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
  out.push_back(item);
}

}  // namespace engine
