#pragma once
// Short text notices over the screens.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class TextNotificationManager : public engine::Component, public Singleton<TextNotificationManager> {
 public:
};

}  // namespace thunk
