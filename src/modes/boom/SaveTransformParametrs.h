#pragma once
// Marks a level object made from a layout file; it holds nothing and does nothing.
#include "engine/object/Component.h"

namespace thunk {

class SaveTransformParametrs : public engine::Component {};

}  // namespace thunk
