#pragma once
// Paints the interface's white pictures at load: the rounded rectangle of panels and buttons (with
// an optional soft edge for shadows) and icons from shape lists, white on clear so an image
// tints them.
#include <memory>

#include "engine/json/JsonFwd.h"

namespace engine {
class Texture;
}

namespace thunk::scene {

// A square texture of 2 * (radius + blur) + 2 pixels: a white rounded rectangle of that corner
// radius, its edge softened over blur pixels.
std::shared_ptr<engine::Texture> PaintRoundedRect(float radius, float blur);

// A size x size texture of the shapes of an icon ({"shapes": [...]}, coordinates in 0..1 with
// y up): "circle" (c, r), "ring" (c, r, w), "rect" (c, size, r for rounded corners, angle in
// degrees), "line" (a, b, w: a round-ended stroke) and "poly" (points). A shape with
// "cut": true clears what it covers. Each pixel is sampled 4 x 4 times.
std::shared_ptr<engine::Texture> PaintIcon(const engine::Json& icon, int size);

// A size x size coloured picture of layers [{"color": [r, g, b, a] bytes, "shapes": [...]}],
// each laid over the ones before it.
std::shared_ptr<engine::Texture> PaintLayers(const engine::Json& layers, int size);

}  // namespace thunk::scene
