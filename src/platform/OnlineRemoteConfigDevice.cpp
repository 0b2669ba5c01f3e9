/*
 * Fetches remote values as text and turns them into a map of strings. Fetch picks the source: a
 * file or the shipped values are finished within the call, while a server request stays Pending
 * until PollFetch sees its answer. Both ways end in Finish, which sets the progress together with
 * the values or the error. Fetched values stay apart from the store until Activate is called.
 */
#include "platform/OnlineRemoteConfigDevice.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "platform/Platform.h"

namespace thunk::platform {

namespace {

std::optional<std::string> ReadFile(const std::string& path, std::string& failure) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    failure = "cannot read " + path;
    return std::nullopt;
  }
  // The size is checked before reading, so an oversized file is never loaded into memory.
  if (size > kMaxRemoteConfigBytes) {
    failure = path + " is larger than 64 KiB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open shows here, as it leaves the fail bit set on the input. An empty file sets it on
  // the output stream only and is returned as empty text.
  if (!in) {
    failure = "cannot read " + path;
    return std::nullopt;
  }
  return text.str();
}

}  // namespace

// A request still running goes with the HTTP device, which the platform destroys too.
OnlineRemoteConfigDevice::~OnlineRemoteConfigDevice() = default;

std::optional<RemoteValues> OnlineRemoteConfigDevice::ParseValues(const std::string& text, std::string& error) {
  const auto json = engine::ParseJson(text, &error);
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    error = "the remote values are not a JSON object";
    return std::nullopt;
  }
  RemoteValues values;
  // Strings are taken unquoted, since dump would keep their quotes: {"a":1,"b":"x","c":null} gives
  // "1", "x" and "null".
  for (const auto& [key, value] : json->items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

// Must follow the order of sources in Fetch, where a file wins over the server.
bool OnlineRemoteConfigDevice::FetchesOverNetwork() const {
  const OnlineSettings& settings = Platform::Current().online;
  return settings.remoteConfigFile.empty() && !settings.server.empty();
}

void OnlineRemoteConfigDevice::Fetch() {
  // One fetch at a time: a second call while one is pending would overwrite request_ and lose the
  // running request.
  if (progress_ == Progress::Pending) return;
  const OnlineSettings& settings = Platform::Current().online;
  fetched_.clear();
  error_.clear();
  if (!settings.remoteConfigFile.empty()) {
    std::string failure;
    const auto text = ReadFile(settings.remoteConfigFile, failure);
    Finish(text, failure);
  } else if (!settings.server.empty()) {
    progress_ = Progress::Pending;
    request_ = Platform::Current().Http().Send({.method = HttpRequest::Method::Get,
                                                .url = settings.Endpoint("/config"),
                                                .headers = {{"X-Bundle-Id", settings.bundleId}},
                                                .timeoutMs = 30000,
                                                .maxBodyBytes = kMaxRemoteConfigBytes});
  } else {
    const auto text = engine::Resources::LoadText("RemoteConfig/RemoteConfig");
    // The failure text is chosen by whether anything was loaded, and Finish ignores it when the
    // text is passed on.
    Finish(text && text->size() <= kMaxRemoteConfigBytes ? text : std::nullopt,
           text ? "the shipped remote values are larger than 64 KiB" : "no shipped remote values");
  }
}

Progress OnlineRemoteConfigDevice::PollFetch() {
  // A zero request_ means there is no request to ask about.
  if (progress_ != Progress::Pending || !request_) return progress_;
  HttpDevice& http = Platform::Current().Http();
  const HttpAnswer answer = http.Poll(request_);
  if (answer.state == HttpAnswer::State::Pending) return progress_;
  // The request is released before finishing, whatever its outcome, so the next Fetch starts with
  // no old id.
  http.Forget(request_);
  request_ = 0;
  // Only status 200 carries values; a 404 fails with "the server answered 404", and so would a
  // 204.
  if (answer.state == HttpAnswer::State::Answered && answer.status == 200)
    Finish(answer.body, "");
  else if (answer.state == HttpAnswer::State::Answered)
    Finish(std::nullopt, "the server answered " + std::to_string(answer.status));
  else if (answer.state == HttpAnswer::State::TooLarge)
    Finish(std::nullopt, "the server's values are larger than 64 KiB");
  else
    Finish(std::nullopt, answer.state == HttpAnswer::State::TimedOut ? "the server did not answer in time"
                                                                     : "no connection to the server");
  return progress_;
}

void OnlineRemoteConfigDevice::Finish(const std::optional<std::string>& text, const std::string& failure) {
  if (!text) {
    progress_ = Progress::Failed;
    error_ = failure;
    return;
  }
  std::string error;
  // Parsed into a local first, so on failure fetched_ stays empty, as Fetch left it.
  auto values = ParseValues(*text, error);
  if (!values) {
    progress_ = Progress::Failed;
    error_ = error;
    return;
  }
  fetched_ = std::move(*values);
  progress_ = Progress::Done;
}

}  // namespace thunk::platform
