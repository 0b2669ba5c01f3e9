/*
 * Switches the links below the first between held and free.
 */
#include "modes/race/RopeSwing.h"

#include "engine/physics/Rigidbody.h"

namespace thunk {

void RopeSwing::Hold(bool held) {
  for (size_t i = 1; i < links.size(); ++i)
    if (links[i]) links[i]->SetIsKinematic(held);
}

}  // namespace thunk
