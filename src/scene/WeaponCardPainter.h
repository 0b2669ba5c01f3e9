#pragma once
// The weapon cards' pictures, drawn from the weapon files' parts: each part projected flat
// (boxes, cylinders and spheres by their outline, extruded outlines by their face), leaning
// tip up to the right, with a light and a dark edge; the closed picture is the same outline
// in plain white for the card to tint.
#include "engine/json/Json.h"

namespace engine {
struct Image;
}

namespace thunk::scene {

// The shapes of the open picture and of the silhouette, in units of a 100 x 100 picture.
struct WeaponCardShapes {
  engine::Json open = engine::Json::array();
  engine::Json closed = engine::Json::array();
};

WeaponCardShapes WeaponCardPicture(const engine::Json& weapon);
// Paints the shapes into an image of any size.
void PaintWeaponCard(engine::Image& image, const engine::Json& shapes);

}  // namespace thunk::scene
