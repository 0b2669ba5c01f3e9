#pragma once
// The flying points' pictures, drawn at load: the numbers "+0" to "+<count - 1>" and a plain
// "+" for values past them, from a font's glyphs (white with a dark outline) on one sheet,
// and the kind icons (a star for a stick, a curved arrow for a flip).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Font;
struct Sprite;
}  // namespace engine

namespace thunk::scene {

struct NumberPictures {
  std::vector<std::shared_ptr<engine::Sprite>> numbers;
  std::shared_ptr<engine::Sprite> fallback;
};

// Pictures pixelsPerUnit texture pixels to a world unit, their pivot at the middle right.
NumberPictures DrawNumberPictures(engine::Font& font, int count, float pixelsPerUnit);
std::shared_ptr<engine::Sprite> DrawStarIcon(const engine::Color& color, float pixelsPerUnit);
// The golden-rush banner: a gold ribbon with forked ends carrying the text.
std::shared_ptr<engine::Sprite> DrawBannerPicture(engine::Font& font, const std::string& text, float pixelsPerUnit);
std::shared_ptr<engine::Sprite> DrawTurnIcon(const engine::Color& color, float pixelsPerUnit);

}  // namespace thunk::scene
