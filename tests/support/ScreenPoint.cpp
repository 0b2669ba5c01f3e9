/*
 * Turns an object's canvas box into a touch position.
 */
#include "ScreenPoint.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace test {

std::optional<engine::Vector2> ScreenCentre(const engine::GameObject& object, float screenHeight) {
  auto* rect = engine::RectTransform::Of(const_cast<engine::GameObject&>(object));
  if (!rect || !rect->GetCanvas()) return std::nullopt;
  engine::Vector2 corners[4];
  rect->GetCanvasCorners(corners);
  const float scale = rect->GetCanvas()->ScaleFactor();
  // Opposite corners average to the centre, and y flips to count from the top: corner heights 100
  // and 300 at scale 0.5 on a 960 screen give 860.
  return engine::Vector2{(corners[0].x + corners[2].x) / 2 * scale, screenHeight - (corners[0].y + corners[2].y) / 2 * scale};
}

}  // namespace test
