/*
 * Computes a canvas scale factor from the screen size and the settings, falling back to 1 for
 * unusable sizes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetDef(const CanvasScalerDef& def) {
  def_ = def;
  // Canvas::UpdateScale compares this number to notice new settings.
  ++version_;
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (def_.uiScaleMode == ScaleMode::ConstantPixelSize) return def_.scaleFactor > 0 ? def_.scaleFactor : 1.f;
  const Vector2 ref = def_.referenceResolution;
  if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  const float sx = screen.x / ref.x, sy = screen.y / ref.y;
  switch (def_.screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float t = std::clamp(def_.matchWidthOrHeight, 0.f, 1.f);
      if (t == 0) return sx;
      if (t == 1) return sy;
      // Blending logarithms makes doubling and halving cancel: ratios 2 and 0.5 at t = 0.5 give 1,
      // where a plain average gives 1.25.
      const float logScale = std::log2(sx) + (std::log2(sy) - std::log2(sx)) * t;
      return std::exp2(logScale);
    }
  }
}

}  // namespace engine
