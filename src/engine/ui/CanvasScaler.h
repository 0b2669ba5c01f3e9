#pragma once
// Chooses a canvas's scale factor from the screen: a constant factor, or scaled with the
// screen against a reference resolution, matching width or height (in log space), expanding
// (the whole reference fits) or shrinking (the reference covers the screen).
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

struct CanvasScalerDef {
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 width, 1 height
  float scaleFactor = 1;         // for ConstantPixelSize
};

class CanvasScaler : public Component {
 public:
  CanvasScaler() = default;
  explicit CanvasScaler(const CanvasScalerDef& def) : def_(def) {}

  const CanvasScalerDef& Def() const { return def_; }
  void SetDef(const CanvasScalerDef& def);
  Vector2 ReferenceResolution() const { return def_.referenceResolution; }
  ScreenMatchMode MatchMode() const { return def_.screenMatchMode; }
  // Grows with every change of the settings.
  int Version() const { return version_; }

  // The scale factor for a screen of the given pixels.
  float ScaleFactorFor(Vector2 screen) const;

 private:
  CanvasScalerDef def_;
  int version_ = 0;
};

}  // namespace engine
