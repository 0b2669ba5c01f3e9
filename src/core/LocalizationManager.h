#pragma once
// The text table in the current language.
#include "core/Singleton.h"
#include "engine/scene/Component.h"

namespace thunk {

class LocalizationManager : public engine::Component, public Singleton<LocalizationManager> {
 public:
};

}  // namespace thunk
