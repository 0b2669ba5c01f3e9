#pragma once
// Registers the remote values' defaults with the platform's remote-configuration device,
// fetches at start and when asked, and after each successful fetch activates the values
// and fires OnRemoteConfigFetched. A failed fetch is not retried.
#include "engine/object/Component.h"

namespace thunk {

class RemoteConfigControl : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  void FetchRemoteConfig();

 private:
  bool fetching_ = false;
};

}  // namespace thunk
