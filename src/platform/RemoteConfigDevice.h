#pragma once
// The remote-configuration service: registered defaults, a fetch the game polls, activation,
// and values read as text (the callers parse their types). The null device keeps the
// defaults and every fetch fails.
#include <map>
#include <optional>
#include <string>

#include "platform/Answer.h"

namespace thunk::platform {

class RemoteConfigDevice {
 public:
  virtual ~RemoteConfigDevice() = default;
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
  virtual void Fetch() = 0;
  // The last fetch: Pending while it runs, then Done or Failed.
  virtual Progress PollFetch() = 0;
  // Makes the fetched values the ones Value reads.
  virtual void Activate() = 0;
  // The activated value, else the registered default, else nothing.
  virtual std::optional<std::string> Value(const std::string& key) const = 0;
};

class NullRemoteConfigDevice final : public RemoteConfigDevice {
 public:
  void SetDefaults(const std::map<std::string, std::string>& defaults) override {
    for (const auto& [key, value] : defaults) defaults_[key] = value;
  }
  void Fetch() override {}
  Progress PollFetch() override { return Progress::Failed; }
  void Activate() override {}
  std::optional<std::string> Value(const std::string& key) const override {
    auto it = defaults_.find(key);
    if (it == defaults_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string> defaults_;
};

}  // namespace thunk::platform
