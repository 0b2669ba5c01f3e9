#pragma once
// Paints flat pictures from shape lists into a texture, with smooth edges: the interface's
// cards, icons and badges. A shape is {"circle": [x, y, r]}, {"ring": [x, y, r, width]},
// {"rect": [x, y, w, h], "radius", "rotation" (degrees)} or {"poly": [[x, y]...]}, each
// with a "color" of RGBA bytes; x and y are the centre (the first point of a polygon is
// any vertex) in the picture's units, y up. Later shapes cover earlier ones.
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/math/Vector2.h"

namespace engine {
struct Sprite;
struct Image;
}  // namespace engine

namespace thunk::scene {

// Paints shapes given in units of `size` into image (whose pixels may differ in number).
void PaintShapes(engine::Image& image, engine::Vector2 size, const engine::Json& shapes);
// A sprite of width x height pixels painted from shapes in units of size.
std::shared_ptr<engine::Sprite> PaintSprite(int width, int height, engine::Vector2 size, const engine::Json& shapes,
                                            const char* name);
// The picture `name` of data's "pictures": {"size", "pixels" (default: size), "shapes"}; an
// empty sprite (and an error logged) when it is missing.
std::shared_ptr<engine::Sprite> PaintPicture(const engine::Json& data, const std::string& name);

}  // namespace thunk::scene
