#pragma once
// The remote-configuration device of tests: the test sets the server's values; a fetch
// stays Pending until the test ends it, and brings the server's values when it succeeds.
#include <string>

#include "platform/RemoteConfigDevice.h"

namespace thunk::platform {

class RecordingRemoteConfigDevice final : public RemoteConfigDevice {
 public:
  void SetDefaults(const RemoteValues& defaults) override { store_.SetDefaults(defaults); }
  void Fetch() override {
    ++fetches;
    fetch_ = Progress::Pending;
  }
  Progress PollFetch() override { return fetch_; }
  std::string FetchError() const override { return "the test failed it"; }
  RemoteValues Fetched() const override { return fetched_; }
  bool Activate(const RemoteValues& values) override {
    ++activations;
    fetched_.clear();
    return store_.Activate(values);
  }
  std::optional<std::string> Value(const std::string& key) const override { return store_.Value(key); }
  bool FetchesOverNetwork() const override { return overNetwork; }

  // The test's side.
  void SetServerValue(const std::string& key, const std::string& value) { server_[key] = value; }
  void EndFetch(bool ok) {
    fetch_ = ok ? Progress::Done : Progress::Failed;
    if (ok) fetched_ = server_;
  }
  // A value as if fetched and activated.
  void SetActivated(const std::string& key, const std::string& value) { store_.Activate({{key, value}}); }
  std::optional<std::string> Default(const std::string& key) const { return store_.Default(key); }

  int fetches = 0;
  int activations = 0;
  bool overNetwork = false;

 private:
  Progress fetch_ = Progress::Failed;
  RemoteValues server_, fetched_;
  RemoteValueStore store_;
};

}  // namespace thunk::platform
