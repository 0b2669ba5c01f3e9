#pragma once
// Push messages and local notifications.
#include "engine/scene/Component.h"

namespace thunk {

class PushNotificationManager : public engine::Component {
 public:
};

}  // namespace thunk
