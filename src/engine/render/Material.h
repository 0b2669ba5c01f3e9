#pragma once
// How a surface is drawn: a colour, an optional texture with offset and scale, lit by the
// scene's light or unlit, opaque or blended. Renderers share materials by pointer; a renderer
// that changes its own copy asks for an instance.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;

enum class BlendMode { Opaque, Alpha, Additive };

struct MaterialDef {
  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture> texture;  // none: plain colour
  Vector2 textureOffset{0, 0};
  Vector2 textureScale{1, 1};
  bool lit = true;
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;
  int renderQueue = 0;  // draws within a pass go by queue, then by distance
};

class Material {
 public:
  Material() = default;
  explicit Material(MaterialDef def) : def_(std::move(def)) {}

  static std::shared_ptr<Material> Create(MaterialDef def) { return std::make_shared<Material>(std::move(def)); }
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(def_); }

  const std::string& Name() const { return def_.name; }
  Color GetColor() const { return def_.color; }
  void SetColor(const Color& c) { def_.color = c; }
  const std::shared_ptr<Texture>& GetTexture() const { return def_.texture; }
  void SetTexture(std::shared_ptr<Texture> t) { def_.texture = std::move(t); }
  // A render texture sampled as this material's texture (the record camera's picture).
  const RenderTexture* GetRenderTexture() const { return renderTexture_; }
  void SetRenderTexture(const RenderTexture* rt) { renderTexture_ = rt; }
  Vector2 TextureOffset() const { return def_.textureOffset; }
  void SetTextureOffset(Vector2 o) { def_.textureOffset = o; }
  Vector2 TextureScale() const { return def_.textureScale; }
  void SetTextureScale(Vector2 s) { def_.textureScale = s; }
  bool Lit() const { return def_.lit; }
  void SetLit(bool lit) { def_.lit = lit; }
  BlendMode Blend() const { return def_.blend; }
  void SetBlend(BlendMode b) { def_.blend = b; }
  bool Transparent() const { return def_.blend != BlendMode::Opaque; }
  bool DoubleSided() const { return def_.doubleSided; }
  int RenderQueue() const { return def_.renderQueue; }

 private:
  MaterialDef def_;
  const RenderTexture* renderTexture_ = nullptr;
};

}  // namespace engine
