/*
 * Keeps the sprite white and takes its alpha to 0, if one is set.
 */
#include "modes/meditation/MediationFlare.h"

#include "engine/render/SpriteRenderer.h"

namespace thunk {

void MediationFlare::ResetLight() {
  if (lens) lens->SetColor({1, 1, 1, 0});
}

}  // namespace thunk
