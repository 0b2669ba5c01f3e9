#pragma once
// The tracking-permission request.
#include "engine/scene/Component.h"

namespace thunk {

class RequestIdfaModule : public engine::Component {
 public:
};

}  // namespace thunk
