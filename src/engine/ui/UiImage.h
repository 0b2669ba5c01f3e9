#pragma once
// A picture in a box: a sprite tinted by a colour (with alpha), drawn whole, sliced in nine
// (the sprite's borders keep their size, at 100 canvas units per sprite unit) or filled to an
// amount (0..1) horizontally or vertically from a chosen side, or radially: a clockwise sweep
// from the top about the box's centre.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

struct UiImageDef {
  std::shared_ptr<Sprite> sprite;  // none: plain colour
  Color color = Color::White();
  bool raycastTarget = true;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0 left or bottom, 1 right or top (not used by Radial360)
  float fillAmount = 1;
};

class UiImage : public Graphic {
 public:
  UiImage() = default;
  explicit UiImage(const UiImageDef& def);

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  ImageType Type() const { return type_; }
  void SetType(ImageType t);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o);
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float a);  // clamped to 0..1

 protected:
  void PopulateMesh(std::vector<UIVertex>& out) override;

 private:
  void PopulateSliced(std::vector<UIVertex>& out, const engine::Rect& r, const engine::Rect& uv, const Texture* tex);
  void PopulateRadial(std::vector<UIVertex>& out, const engine::Rect& r, const engine::Rect& uv, const Texture* tex);

  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
};

}  // namespace engine
