#pragma once
// Picks and switches the language.
#include "engine/scene/Component.h"

namespace thunk {

class LanguageManager : public engine::Component {
 public:
};

}  // namespace thunk
