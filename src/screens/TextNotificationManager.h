#pragma once
// Short text notices over the screens. Until the toast strip is built it keeps the queued
// texts in order; the first is the one on screen.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class TextNotificationManager : public engine::Component, public Singleton<TextNotificationManager> {
 public:
  struct Toast {
    int id = 0;
    std::string text;
    bool striked = false;
  };
  // Queues a toast; returns its id.
  int Add(const std::string& text, bool striked) {
    toasts.push_back({++lastId, text, striked});
    return lastId;
  }
  std::vector<Toast> toasts;
  int lastId = 0;
};

}  // namespace thunk
