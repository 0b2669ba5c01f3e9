#pragma once
// Push messages and local notifications.
#include "engine/object/Component.h"

namespace thunk {

class PushNotificationManager : public engine::Component {
 public:
};

}  // namespace thunk
