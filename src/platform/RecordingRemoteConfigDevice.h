#pragma once
// The remote-configuration device of tests: the test sets the server's values; a fetch
// stays Pending until the test ends it, and takes the server's values when it succeeds;
// Activate makes them readable.
#include <map>
#include <optional>
#include <string>

#include "platform/RemoteConfigDevice.h"

namespace thunk::platform {

class RecordingRemoteConfigDevice final : public RemoteConfigDevice {
 public:
  void SetDefaults(const std::map<std::string, std::string>& defaults) override {
    for (const auto& [key, value] : defaults) defaults_[key] = value;
  }
  void Fetch() override {
    ++fetches;
    fetch_ = Progress::Pending;
  }
  Progress PollFetch() override { return fetch_; }
  void Activate() override {
    ++activations;
    for (const auto& [key, value] : fetched_) active_[key] = value;
    fetched_.clear();
  }
  std::optional<std::string> Value(const std::string& key) const override {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
  }

  // The test's side.
  void SetServerValue(const std::string& key, const std::string& value) { server_[key] = value; }
  void EndFetch(bool ok) {
    fetch_ = ok ? Progress::Done : Progress::Failed;
    if (ok) fetched_ = server_;
  }
  // A value as if fetched and activated.
  void SetActivated(const std::string& key, const std::string& value) { active_[key] = value; }
  std::optional<std::string> Default(const std::string& key) const {
    auto it = defaults_.find(key);
    if (it == defaults_.end()) return std::nullopt;
    return it->second;
  }

  int fetches = 0;
  int activations = 0;

 private:
  Progress fetch_ = Progress::Failed;
  std::map<std::string, std::string> defaults_, server_, fetched_, active_;
};

}  // namespace thunk::platform
