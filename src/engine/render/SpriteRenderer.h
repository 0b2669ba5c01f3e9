#pragma once
// Draws a sprite as a quad in the object's xy plane, tinted by a colour, optionally mirrored
// left-right, ordered among blended draws by its sorting order.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip);
  Color GetColor() const override { return color_; }
  void SetColor(const Color& c) override;

  Bounds GetBounds() const override;
  void CollectDraws(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "SpriteRenderer"; }

 private:
  void Rebuild();

  std::shared_ptr<Sprite> sprite_;
  Mesh mesh_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool dirty_ = true;
};

}  // namespace engine
