#pragma once
// The social-network service: initialise once, then report app activation. The null device
// never initialises.
#include "platform/Answer.h"

namespace thunk::platform {

class SocialDevice {
 public:
  virtual ~SocialDevice() = default;
  virtual void Initialize() = 0;
  // Pending until the initialisation has ended.
  virtual Progress PollInitialized() = 0;
  virtual void ActivateApp() = 0;
};

class NullSocialDevice final : public SocialDevice {
 public:
  void Initialize() override {}
  Progress PollInitialized() override { return Progress::Failed; }
  void ActivateApp() override {}
};

}  // namespace thunk::platform
