#pragma once
// The local event log of the analytics, attribution and social services: one JSON line per
// event in "events.jsonl" in the data folder (UTC time, kind, name or token, typed
// parameters), moved to "events.1.jsonl" when it reaches 4 MiB. With our server set and
// upload allowed (the player's consent), lines logged from then on are also posted to
// /events in batches of at most 64 KiB; a failed batch waits and is tried again, and at
// most 1 MiB of lines waits in all (the oldest go first). The log also keeps this install's
// ids: the install id the server knows it by and the advertising id.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"

namespace thunk::platform {

class HttpDevice;
struct OnlineSettings;

class EventLog {
 public:
  static constexpr size_t kRotateBytes = 4u << 20;
  static constexpr size_t kBatchBytes = 64u << 10;
  static constexpr size_t kWaitingCapBytes = 1u << 20;

  // The folder holds the log and the ids; created when first written.
  explicit EventLog(std::string folder);
  ~EventLog();

  // kind "analytics", "attribution" or "social"; `key` names the field of `name` ("name"
  // or "token"); parameters a JSON array of {"name","type","value"}.
  void Append(std::string_view kind, std::string_view key, std::string_view name, const engine::Json& parameters);
  void SetUploadAllowed(bool allowed);
  bool UploadAllowed() const { return uploadAllowed_; }
  // Posts the next batch when one waits and none is in flight; reads the answer. Once a frame.
  void Pump(HttpDevice& http, const OnlineSettings& online, double now);
  size_t WaitingLines() const { return waiting_.size(); }
  // At quit: gives the waiting batches (and a forget-me request) up to `seconds` to go out.
  void Flush(HttpDevice& http, const OnlineSettings& online, double seconds);

  // 32 hex digits, made once per install.
  std::string InstallId();
  // All zeros until tracking is authorized, then a random id kept for the install.
  std::string AdvertisingId(bool authorized);
  // The system prompt's remembered answer: "", "authorized" or "denied".
  std::string TrackingAnswer() const;
  void SetTrackingAnswer(const std::string& answer);

  // Deletes the local log and the ids at once, and asks our server to delete this install's
  // events; true once that is done (at once with no server).
  bool ForgetMe(HttpDevice& http, const OnlineSettings& online);

  std::string LogPath() const { return folder_ + "/events.jsonl"; }

 private:
  std::string ReadSmall(const std::string& name) const;
  void WriteSmall(const std::string& name, const std::string& text) const;
  void Queue(std::string line);
  std::string folder_;
  bool uploadAllowed_ = false;
  std::deque<std::string> waiting_;
  size_t waitingBytes_ = 0;
  bool warnedCap_ = false;
  int request_ = 0;       // the batch in flight
  size_t inFlight_ = 0;   // its lines, from the front of waiting_
  double retryAt_ = 0;
  double retryDelay_ = 0;
  int failures_ = 0;
  int forgetRequest_ = 0;
  std::string forgetInstall_;
  bool forgotten_ = false;
};

}  // namespace thunk::platform
