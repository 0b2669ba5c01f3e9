#pragma once
// The daily quests.
#include "core/Singleton.h"
#include "engine/scene/Component.h"

namespace thunk {

class DailyQuestsControl : public engine::Component, public Singleton<DailyQuestsControl> {
 public:
};

}  // namespace thunk
