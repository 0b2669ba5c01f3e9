#pragma once
// The interface palette of "Gui/Theme": colours, the corner radius and the drop shadow of
// panels and buttons. Loaded once; a missing or bad entry keeps its default.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace thunk::scene {

struct Theme {
  engine::Color background = engine::Color::FromBytes(28, 36, 72, 255);
  engine::Color panel = engine::Color::FromBytes(255, 248, 236, 255);
  engine::Color panelEdge = engine::Color::FromBytes(255, 210, 120, 255);
  engine::Color ribbon = engine::Color::FromBytes(255, 122, 69, 255);
  engine::Color ribbonText = engine::Color::White();
  engine::Color bodyText = engine::Color::FromBytes(70, 52, 88, 255);
  engine::Color accent = engine::Color::FromBytes(255, 176, 32, 255);
  engine::Color pressed = engine::Color::FromBytes(214, 138, 18, 255);
  engine::Color positive = engine::Color::FromBytes(76, 200, 110, 255);
  engine::Color negative = engine::Color::FromBytes(235, 84, 96, 255);
  engine::Color coinGold = engine::Color::FromBytes(255, 205, 40, 255);
  engine::Color bar = engine::Color::FromBytes(40, 48, 92, 235);
  engine::Color activeColor = engine::Color::FromBytes(255, 205, 40, 255);
  engine::Color nonActiveColor = engine::Color::FromBytes(190, 200, 235, 255);
  engine::Color sign = engine::Color::FromBytes(240, 60, 70, 255);
  engine::Color screen = engine::Color::FromBytes(46, 58, 110, 255);
  float radius = 44;
  engine::Vector2 shadowOffset{0, -12};
  engine::Color shadow = engine::Color::FromBytes(0, 0, 0, 90);

  // The game's theme; Statics::ResetAll loads it again.
  static const Theme& Current();
};

}  // namespace thunk::scene
