/*
 * Append writes each event as a JSON line to a local file and, if uploading is allowed, also
 * queues it in waiting_. Pump, driven by the caller, sends the front of that queue in batches, one
 * at a time; the first inFlight_ entries are the batch under way and leave the queue only when the
 * server has taken or refused it. Flush drives the same steps in a blocking loop at quit. ForgetMe
 * erases the local traces and then asks the server to do likewise, with Pump collecting the reply.
 */
#include "platform/EventLog.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/random/SecureRandom.h"
#include "engine/time/Clock.h"
#include "platform/HttpDevice.h"
#include "platform/OnlineSettings.h"

namespace thunk::platform {

namespace {

constexpr double kFirstRetry = 5;
constexpr double kLongestRetry = 300;
const std::string kZeroId = "00000000-0000-0000-0000-000000000000";

// 32 hex digits as a UUID's 8-4-4-4-12.
std::string AsUuid(const std::string& hex) {
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

}  // namespace

EventLog::EventLog(std::string folder) : folder_(std::move(folder)) {}
EventLog::~EventLog() = default;

std::string EventLog::ReadSmall(const std::string& name) const {
  // A missing file simply yields an empty string, which the callers treat as no stored value.
  std::ifstream in(folder_ + "/" + name);
  std::string text;
  std::getline(in, text);
  return text;
}

void EventLog::WriteSmall(const std::string& name, const std::string& text) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::string path = folder_ + "/" + name;
  std::ofstream out(path + ".tmp", std::ios::trunc);
  out << text << '\n';
  out.close();
  // Closing first flushes the text, so a full disk shows up in the stream state. The rename then
  // swaps the file in whole, and a failed write leaves the old one in place.
  if (out) std::filesystem::rename(path + ".tmp", path, error);
  if (!out || error) engine::Log::Error("[EventLog] cannot write " + path);
}

void EventLog::Append(std::string_view kind, std::string_view key, std::string_view name,
                      const engine::Json& parameters) {
  engine::Json line = engine::Json::object();
  line["time"] = engine::Clock::Main().UtcNow().ToIso8601();
  line["kind"] = kind;
  line[std::string(key)] = name;
  line["parameters"] = parameters;
  std::string text = line.dump();

  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::string path = LogPath();
  // For a file that does not exist yet this sets error, which skips the rotation. Rotating
  // replaces the previous events.1.jsonl, so one older file is kept; the + 1 is the newline.
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size + text.size() + 1 > kRotateBytes)
    std::filesystem::rename(path, folder_ + "/events.1.jsonl", error);
  std::ofstream out(path, std::ios::app);
  out << text << '\n';
  if (!out) engine::Log::Error("[EventLog] cannot write " + path);
  if (uploadAllowed_) Queue(std::move(text));
}

void EventLog::Queue(std::string line) {
  if (line.size() > kBatchBytes) {
    engine::Log::Warning("[EventLog] an event line longer than 64 KiB is kept only locally");
    return;
  }
  // Counts each line with the newline it is sent with; every removal of single lines has to
  // subtract the same amount.
  waitingBytes_ += line.size() + 1;
  waiting_.push_back(std::move(line));
  // The lines of a batch in flight stay; older waiting lines make room.
  while (waitingBytes_ > kWaitingCapBytes && waiting_.size() > inFlight_ + 1) {
    if (!warnedCap_) engine::Log::Warning("[EventLog] upload backlog full: the oldest waiting events are dropped");
    warnedCap_ = true;
    // With 3 lines in flight, index 3 is the oldest line that may go. The + 1 in the loop
    // condition spares the newest line, even when it alone exceeds the cap.
    waitingBytes_ -= waiting_[inFlight_].size() + 1;
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
  }
}

void EventLog::SetUploadAllowed(bool allowed) {
  uploadAllowed_ = allowed;
  // Without consent nothing waits to go out.
  if (!allowed && !request_) {
    // Put off while a batch is under way, because Pump still needs those entries to settle its
    // count; Pump calls this again with false once the answer is in.
    waiting_.clear();
    waitingBytes_ = 0;
  }
}

void EventLog::Pump(HttpDevice& http, const OnlineSettings& online, double now) {
  if (forgetRequest_) {
    const HttpAnswer answer = http.Poll(forgetRequest_);
    if (answer.state != HttpAnswer::State::Pending) {
      http.Forget(forgetRequest_);
      forgetRequest_ = 0;
      forgotten_ = answer.state == HttpAnswer::State::Answered && answer.status == 200;
      if (!forgotten_) engine::Log::Warning("[EventLog] the server did not take the forget-me request");
    }
  }
  if (request_) {
    const HttpAnswer answer = http.Poll(request_);
    if (answer.state == HttpAnswer::State::Pending) return;
    http.Forget(request_);
    request_ = 0;
    const bool delivered = answer.state == HttpAnswer::State::Answered && answer.status == 200;
    // A refusal that another try cannot change drops the batch; anything else waits.
    const bool refused = answer.state == HttpAnswer::State::Answered && answer.status >= 400 &&
                         answer.status < 500 && answer.status != 429;
    if (delivered || refused) {
      if (refused) engine::Log::Warning("[EventLog] the server refused a batch of events: " + std::to_string(answer.status));
      // The sizes are subtracted before the erase, while the lines still exist.
      for (size_t i = 0; i < inFlight_; ++i) waitingBytes_ -= waiting_[i].size() + 1;
      waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
      retryDelay_ = 0;
    } else {
      ++failures_;
      // Failures in a row wait 5, 10, 20, 40, 80, 160 and then 300 seconds each; a delivered or
      // refused batch resets the delay.
      retryDelay_ = retryDelay_ == 0 ? kFirstRetry : std::min(kLongestRetry, retryDelay_ * 2);
      retryAt_ = now + retryDelay_;
    }
    inFlight_ = 0;
    if (!uploadAllowed_) SetUploadAllowed(false);
  }
  if (!uploadAllowed_ || waiting_.empty() || online.server.empty() || now < retryAt_) return;
  std::string body;
  size_t lines = 0;
  // Takes whole lines from the front while they fit, newlines included. They are copied, not
  // removed, so a failed send loses nothing.
  while (lines < waiting_.size() && body.size() + waiting_[lines].size() + 1 <= kBatchBytes) {
    body += waiting_[lines];
    body += '\n';
    ++lines;
  }
  inFlight_ = lines;
  request_ = http.Send({.method = HttpRequest::Method::PostJson,
                        .url = online.Endpoint("/events"),
                        .headers = {{"X-Bundle-Id", online.bundleId}, {"X-Install-Id", InstallId()}},
                        .json = std::move(body),
                        .timeoutMs = 20000,
                        .maxBodyBytes = 4096});
}

void EventLog::Flush(HttpDevice& http, const OnlineSettings& online, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const int failuresBefore = failures_;
  while (std::chrono::steady_clock::now() < deadline) {
    http.Pump();
    // Together with the 0 passed as the time, this lets Pump send at once. If Pump finds a failed
    // batch it sets retryAt_ above 0 again, so the same call does not resend and the check below
    // can end the loop.
    retryAt_ = 0;  // no back-off at quit: one more try, then give up
    Pump(http, online, 0);
    const bool more = uploadAllowed_ && !waiting_.empty() && !online.server.empty();
    // Leaves only with no request open, and then either because nothing is left to send or because
    // an upload has failed since the flush began.
    if (!request_ && !forgetRequest_ && (!more || failures_ > failuresBefore)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string EventLog::InstallId() {
  std::string id = ReadSmall("install-id");
  // 16 random bytes make 32 hex digits; a stored value of any other length is replaced by a new
  // id.
  if (id.size() == 32) return id;
  id = engine::SecureRandomHex(16);
  WriteSmall("install-id", id);
  return id;
}

std::string EventLog::AdvertisingId(bool authorized) {
  if (!authorized) return kZeroId;
  std::string id = ReadSmall("advertising-id");
  if (id.size() == kZeroId.size() && id != kZeroId) return id;
  id = AsUuid(engine::SecureRandomHex(16));
  WriteSmall("advertising-id", id);
  return id;
}

std::string EventLog::TrackingAnswer() const { return ReadSmall("tracking"); }
void EventLog::SetTrackingAnswer(const std::string& answer) { WriteSmall("tracking", answer); }

// Meant to be called repeatedly: it returns true once the matter is settled and false while a
// request is open or was just sent. After a failed request the next call sends another.
bool EventLog::ForgetMe(HttpDevice& http, const OnlineSettings& online) {
  if (forgotten_) return true;
  if (forgetRequest_) return false;
  if (forgetInstall_.empty()) {
    // The install's id goes with the rest; the server is asked under the old one.
    forgetInstall_ = InstallId();
    // The batch under way is abandoned too; otherwise Pump would later try to remove its lines
    // from the emptied queue.
    if (request_) {
      http.Forget(request_);
      request_ = 0;
    }
    std::error_code error;
    // The "tracking" file is not listed, so the player's answer outlives the erasure.
    for (const char* name : {"events.jsonl", "events.1.jsonl", "install-id", "advertising-id"})
      std::filesystem::remove(folder_ + "/" + name, error);
    waiting_.clear();
    waitingBytes_ = 0;
    inFlight_ = 0;
  }
  // Without a server there is nobody to ask, and the local erasure completes the request.
  if (online.server.empty()) {
    forgotten_ = true;
    return true;
  }
  // Sent under the id saved in forgetInstall_, since InstallId() would by now create a new one.
  forgetRequest_ = http.Send({.method = HttpRequest::Method::PostForm,
                              .url = online.Endpoint("/events/forget"),
                              .headers = {{"X-Bundle-Id", online.bundleId}, {"X-Install-Id", forgetInstall_}},
                              .timeoutMs = 20000,
                              .maxBodyBytes = 4096});
  return false;
}

}  // namespace thunk::platform
