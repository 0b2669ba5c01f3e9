/*
 * Drives the remote configuration fetch as a state machine polled each frame. FetchRemoteConfig
 * enters Running, Update moves on to Succeeded or Failed, and success leads to Activate, which
 * filters the values through the key table. Awake must load that table first, since both the
 * defaults and the checks come from it.
 */
#include "services/RemoteConfigControl.h"

#include "core/EventManager.h"
#include "engine/log/Log.h"
#include "platform/Platform.h"

namespace thunk {

void RemoteConfigControl::Awake() {
  keys_ = RemoteConfigKeys::Load();
  platform::Platform::Current().RemoteConfig().SetDefaults(keys_.Defaults());
}

void RemoteConfigControl::Start() { FetchRemoteConfig(); }

void RemoteConfigControl::FetchRemoteConfig() {
  // A request made during a fetch is dropped, not queued. After a success a new fetch is allowed.
  if (state_ == FetchState::Running) return;
  if (state_ == FetchState::Failed) {
    // The network works now: a fetch that failed over it gets one more go.
    if (retried_ || !platform::Platform::Current().RemoteConfig().FetchesOverNetwork()) return;
    // This flag is not cleared again, so a second failure ends fetching for the life of this
    // component.
    retried_ = true;
  }
  platform::Platform::Current().RemoteConfig().Fetch();
  state_ = FetchState::Running;
}

void RemoteConfigControl::Update() {
  if (state_ != FetchState::Running) return;
  platform::RemoteConfigDevice& remote = platform::Platform::Current().RemoteConfig();
  const platform::Progress progress = remote.PollFetch();
  if (progress == platform::Progress::Pending) return;
  if (progress != platform::Progress::Done) {
    state_ = FetchState::Failed;
    engine::Log::Error("Fetch encountered an error: " + remote.FetchError());
    return;
  }
  state_ = FetchState::Succeeded;
  Activate();
}

void RemoteConfigControl::Activate() {
  platform::RemoteConfigDevice& remote = platform::Platform::Current().RemoteConfig();
  platform::RemoteValues accepted;
  for (const auto& [key, text] : remote.Fetched()) {
    const RemoteKey* entry = keys_.Find(key);
    if (!entry) {
      engine::Log::Warning("[RemoteConfigControl] unknown remote value " + key + " ignored");
      continue;
    }
    const std::string fault = keys_.Check(*entry, text);
    if (!fault.empty()) {
      engine::Log::Warning("[RemoteConfigControl] refused " + key + " = " + text.substr(0, 200) + ": " + fault +
                           "; keeping " + remote.Value(key).value_or(entry->defaultText));
      continue;
    }
    accepted[key] = text;
  }
  const bool changed = remote.Activate(accepted);
  engine::Log::Info(std::string("Fetch config was activated. ") + (changed ? "True" : "False"));
  // Fired after activation so that listeners read the values now in force. It fires even when
  // nothing changed or every value was refused, so handlers must bear being called again with the
  // same values.
  EventManager::RemoteConfigFetched();
}

}  // namespace thunk
