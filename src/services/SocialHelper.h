#pragma once
// Links to the social pages and sharing.
#include "core/Singleton.h"
#include "engine/scene/Component.h"

namespace thunk {

class SocialHelper : public engine::Component, public Singleton<SocialHelper> {
 public:
};

}  // namespace thunk
