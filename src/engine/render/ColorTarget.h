#pragma once
// Something with a colour that animations may drive: renderers, text, interface images.
#include "engine/math/Color.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& c) = 0;
};

}  // namespace engine
