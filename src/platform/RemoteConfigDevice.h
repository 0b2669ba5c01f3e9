#pragma once
// The remote-configuration service: registered defaults, a fetch the game polls, and
// activation of the values the game accepted; values are read as text (the callers parse
// their types). The null device keeps the defaults and every fetch fails.
#include <map>
#include <optional>
#include <string>

#include "platform/Answer.h"

namespace thunk::platform {

using RemoteValues = std::map<std::string, std::string>;

class RemoteConfigDevice {
 public:
  virtual ~RemoteConfigDevice() = default;
  virtual void SetDefaults(const RemoteValues& defaults) = 0;
  virtual void Fetch() = 0;
  // The last fetch: Pending while it runs, then Done or Failed.
  virtual Progress PollFetch() = 0;
  // Why the last fetch failed.
  virtual std::string FetchError() const { return "no remote configuration"; }
  // What the last successful fetch brought, each value as text (JSON records as JSON).
  virtual RemoteValues Fetched() const = 0;
  // Puts these values in force; true when any of them changed.
  virtual bool Activate(const RemoteValues& values) = 0;
  // The value in force, else the registered default, else nothing.
  virtual std::optional<std::string> Value(const std::string& key) const = 0;
  // A failed fetch may be worth one retry once the network is known to work.
  virtual bool FetchesOverNetwork() const { return false; }
};

// Defaults and the values in force, shared by the devices.
class RemoteValueStore {
 public:
  void SetDefaults(const RemoteValues& defaults) {
    for (const auto& [key, value] : defaults) defaults_[key] = value;
  }
  bool Activate(const RemoteValues& values) {
    bool changed = false;
    for (const auto& [key, value] : values) {
      auto it = active_.find(key);
      const std::optional<std::string> before = Value(key);
      changed = changed || before != value;
      if (it == active_.end())
        active_.emplace(key, value);
      else
        it->second = value;
    }
    return changed;
  }
  std::optional<std::string> Value(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
  }
  std::optional<std::string> Default(const std::string& key) const {
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
  }

 private:
  RemoteValues defaults_, active_;
};

class NullRemoteConfigDevice final : public RemoteConfigDevice {
 public:
  void SetDefaults(const RemoteValues& defaults) override { store_.SetDefaults(defaults); }
  void Fetch() override {}
  Progress PollFetch() override { return Progress::Failed; }
  RemoteValues Fetched() const override { return {}; }
  bool Activate(const RemoteValues& values) override { return store_.Activate(values); }
  std::optional<std::string> Value(const std::string& key) const override { return store_.Value(key); }

 private:
  RemoteValueStore store_;
};

}  // namespace thunk::platform
