#pragma once
// The remote-configuration device of the hosts. A fetch reads one source: the file given
// in the settings, else our server's GET /config, else the values shipped in
// data/RemoteConfig/RemoteConfig.json (so a build with no server still fetches); the
// platform's online settings at the moment of the fetch say which. A missing,
// unreadable or oversized source, or one that is not a JSON object, fails the fetch.
#include <string>

#include "platform/OnlineSettings.h"
#include "platform/RemoteConfigDevice.h"

namespace thunk::platform {

inline constexpr size_t kMaxRemoteConfigBytes = 64 * 1024;

class OnlineRemoteConfigDevice final : public RemoteConfigDevice {
 public:
  ~OnlineRemoteConfigDevice() override;
  void SetDefaults(const RemoteValues& defaults) override { store_.SetDefaults(defaults); }
  void Fetch() override;
  Progress PollFetch() override;
  std::string FetchError() const override { return error_; }
  RemoteValues Fetched() const override { return fetched_; }
  bool Activate(const RemoteValues& values) override { return store_.Activate(values); }
  std::optional<std::string> Value(const std::string& key) const override { return store_.Value(key); }
  bool FetchesOverNetwork() const override;

  // A JSON object's members as texts: numbers and booleans as written, texts as they are,
  // records as JSON. Nothing when the text is not a JSON object.
  static std::optional<RemoteValues> ParseValues(const std::string& text, std::string& error);

 private:
  void Finish(const std::optional<std::string>& text, const std::string& failure);
  RemoteValueStore store_;
  RemoteValues fetched_;
  Progress progress_ = Progress::Failed;
  std::string error_;
  int request_ = 0;
};

}  // namespace thunk::platform
