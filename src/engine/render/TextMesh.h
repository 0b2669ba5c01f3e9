#pragma once
// Text drawn in 3D: a string laid out from a font's glyph atlas into quads in the object's
// xy plane. `characterSize` is the world height of the font's em; the anchor puts the text's
// alignment point at the object's position.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Font;

class TextMesh : public Renderer {
 public:
  TextMesh();

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  Font* GetFont() const { return font_; }
  // Null picks the standard font.
  void SetFont(Font* font);
  float CharacterSize() const { return characterSize_; }
  void SetCharacterSize(float worldUnits);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);
  TextAnchorY AnchorY() const { return anchorY_; }
  void SetAnchorY(TextAnchorY a);
  Color GetColor() const override { return color_; }
  void SetColor(const Color& c) override;
  // Laid-out size in world units (before the object's scale).
  TextMetrics Metrics();

  Bounds GetBounds() const override;
  void CollectDraws(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "TextMesh"; }

 private:
  void Rebuild();

  std::string text_;
  Font* font_ = nullptr;
  float characterSize_ = 1;
  TextAlignment alignment_ = TextAlignment::Center;
  TextAnchorY anchorY_ = TextAnchorY::Middle;
  Color color_ = Color::White();
  Mesh mesh_;
  std::vector<GlyphQuad> quads_;
  TextMetrics metrics_;
  bool dirty_ = true;
};

}  // namespace engine
