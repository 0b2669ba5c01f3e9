#pragma once
// The connectivity probe. No probe addresses are configured yet: a probe is noted and the
// connection stays unknown (GameManager.IsInternetAvaliable stays false).
#include "engine/object/Component.h"

namespace thunk {

class InternetConnectionModule : public engine::Component {
 public:
  void CheckInternetAvailability(bool fast) {
    ++probes;
    lastFast = fast;
  }
  int probes = 0;
  bool lastFast = false;
};

}  // namespace thunk
