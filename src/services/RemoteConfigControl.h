#pragma once
// Registers the remote values' defaults (from the key table) with the platform's
// remote-configuration device, fetches at start and when asked, checks every fetched value
// against the table, puts the good ones in force and fires OnRemoteConfigFetched. A refused
// value is logged with its key and the value in force is kept. A failed fetch is not
// retried, except once after a successful connectivity probe when it went over the network.
#include "engine/object/Component.h"
#include "services/RemoteConfigKeys.h"

namespace thunk {

class RemoteConfigControl : public engine::Component {
 public:
  enum class FetchState { Idle, Running, Succeeded, Failed };

  void Awake() override;
  void Start() override;
  void Update() override;

  // Nothing while a fetch runs or after one failed (but for the one retry above).
  void FetchRemoteConfig();
  FetchState State() const { return state_; }
  const RemoteConfigKeys& Keys() const { return keys_; }

 private:
  void Activate();
  RemoteConfigKeys keys_;
  FetchState state_ = FetchState::Idle;
  bool retried_ = false;
};

}  // namespace thunk
