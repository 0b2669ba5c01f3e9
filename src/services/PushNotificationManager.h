#pragma once
// Push messages and local notifications.
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class PushNotificationManager : public engine::Component {
 public:
  // The prize chest's reminder: one local notification `seconds` from now with the text.
  void GachaShedule(double seconds, const std::string& text);
};

}  // namespace thunk
