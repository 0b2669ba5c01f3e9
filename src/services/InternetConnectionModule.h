#pragma once
// The connectivity probe.
#include "engine/scene/Component.h"

namespace thunk {

class InternetConnectionModule : public engine::Component {
 public:
};

}  // namespace thunk
