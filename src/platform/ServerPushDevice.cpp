/*
 * Registers the install with the push server and then fetches its messages, one HTTP request at a
 * time. Pump drives the work: once Start has run and a server is set, each call either checks the
 * running request or, when nextPoll_ is reached, sends a new one: a registration while token_ is
 * empty, a poll otherwise. Answered tells the two apart by registering_, keeps in Preferences what
 * must outlast the run, and queues messages for PollMessage. A poll's ids stay in acked_ until its
 * answer is compared with them.
 */
#include "platform/ServerPushDevice.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Preferences.h"
#include "platform/Platform.h"

namespace thunk::platform {

namespace {

using nlohmann::json;

}  // namespace

// request_ is 0 while no call is running, so there is something to forget only when it is set.
ServerPushDevice::~ServerPushDevice() {
  if (request_) platform_.Http().Forget(request_);
}

void ServerPushDevice::Start() {
  if (started_) return;
  started_ = true;
  // Parsed without exceptions: text that is not JSON gives a discarded value, the object test
  // fails, token_ stays empty and Pump registers anew.
  const auto kept = json::parse(engine::Preferences::Main().GetString(kRegistrationKey), nullptr, false);
  // The null default covers a missing key. Both strings must be there, so half a registration is
  // never taken over.
  if (kept.is_object() && kept.value("token", json()).is_string() && kept.value("secret", json()).is_string()) {
    token_ = kept["token"].get<std::string>();
    secret_ = kept["secret"].get<std::string>();
  }
  // Makes the first request due at the next Pump instead of one interval later.
  nextPoll_ = engine::Time::UnscaledTime();
}

// Hands a token out once per registration; a refusal by the server clears the flag, so the token
// that replaces it is handed out too.
std::optional<std::string> ServerPushDevice::PollToken() {
  if (token_.empty() || tokenHandedOut_) return std::nullopt;
  tokenHandedOut_ = true;
  return token_;
}

std::optional<PushMessage> ServerPushDevice::PollMessage() {
  if (messages_.empty()) return std::nullopt;
  PushMessage message = std::move(messages_.front());
  messages_.pop_front();
  return message;
}

std::optional<std::string> ServerPushDevice::PollIncomingLink() {
  auto link = std::move(link_);
  // A moved-from optional still counts as filled, so without the reset the next call would return
  // a link again.
  link_.reset();
  return link;
}

// Reads the stored ids afresh on each call. A value that is no array gives an empty list, and
// entries that are not integers are skipped.
std::vector<long long> ServerPushDevice::Handled() const {
  std::vector<long long> ids;
  const auto kept = json::parse(engine::Preferences::Main().GetString(kHandledKey, "[]"), nullptr, false);
  if (kept.is_array())
    for (const json& id : kept)
      if (id.is_number_integer()) ids.push_back(id.get<long long>());
  return ids;
}

void ServerPushDevice::SetHandled(const std::vector<long long>& ids) {
  auto& store = engine::Preferences::Main();
  store.SetString(kHandledKey, json(ids).dump());
  store.Save();
}

void ServerPushDevice::Pump() {
  if (!started_ || platform_.online.server.empty()) return;
  if (request_) {
    const HttpAnswer answer = platform_.Http().Poll(request_);
    if (answer.state == HttpAnswer::State::Pending) return;
    // The answer is a local copy, so it outlives Forget. request_ is cleared before Answered runs,
    // and the next request goes out in a later Pump at the earliest.
    platform_.Http().Forget(request_);
    request_ = 0;
    Answered(answer);
    return;
  }
  if (engine::Time::UnscaledTime() < nextPoll_) return;
  // Set before sending, so a failed request also waits its turn: with an interval of 30, a poll
  // sent at 100 is followed by one at 130, even if it failed at 105.
  nextPoll_ = engine::Time::UnscaledTime() + platform_.online.pushPollSeconds;
  if (token_.empty())
    Register();
  else
    Poll();
}

void ServerPushDevice::Register() {
  registering_ = true;
  request_ = platform_.Http().Send({.method = HttpRequest::Method::PostJson,
                                    .url = platform_.online.Endpoint("/push/register"),
                                    .headers = {{"X-Bundle-Id", platform_.online.bundleId}},
                                    .json = "{}",
                                    .timeoutMs = 15000,
                                    .maxBodyBytes = 4096});
}

void ServerPushDevice::Poll() {
  registering_ = false;
  // Kept as it was sent, because Answered must drop exactly the ids this request acknowledged.
  acked_ = Handled();
  request_ = platform_.Http().Send({.method = HttpRequest::Method::PostJson,
                                    .url = platform_.online.Endpoint("/push/poll"),
                                    .headers = {{"X-Bundle-Id", platform_.online.bundleId}},
                                    .json = json{{"token", token_}, {"secret", secret_}, {"ack", acked_}}.dump(),
                                    .timeoutMs = 15000,
                                    .maxBodyBytes = 256 * 1024});
}

void ServerPushDevice::Answered(const HttpAnswer& answer) {
  // Counts any status from 200 to 299 as success. Otherwise body stays null and fails the object
  // tests below.
  const bool ok = answer.state == HttpAnswer::State::Answered && answer.status / 100 == 2;
  const json body = ok ? json::parse(answer.body, nullptr, false) : json();
  if (registering_) {
    // On failure nextPoll_ keeps the time Pump gave it, so the next try comes after a normal
    // interval.
    if (!body.is_object() || !body.value("token", json()).is_string() || !body.value("secret", json()).is_string()) {
      engine::Log::Warning("Push messaging: the registration failed; trying again later");
      return;
    }
    token_ = body["token"].get<std::string>();
    secret_ = body["secret"].get<std::string>();
    auto& store = engine::Preferences::Main();
    store.SetString(kRegistrationKey, json{{"token", token_}, {"secret", secret_}}.dump());
    store.Save();
    nextPoll_ = engine::Time::UnscaledTime();  // the first poll at once
    return;
  }
  // Must come before the body test, which a 401 would fail as well, ending the call without a new
  // registration.
  if (answer.state == HttpAnswer::State::Answered && answer.status == 401) {
    // The server no longer knows this install: register anew.
    engine::Log::Warning("Push messaging: the server refused the registration; registering again");
    token_.clear();
    secret_.clear();
    tokenHandedOut_ = false;
    engine::Preferences::Main().DeleteKey(kRegistrationKey);
    // The handled ids go with the old registration, so the first poll under the new token
    // acknowledges nothing.
    SetHandled({});
    nextPoll_ = engine::Time::UnscaledTime();
    return;
  }
  // Leaves the stored ids untouched, so the next poll acknowledges the same ones again. Only a
  // successful answer that cannot be read is logged here.
  if (!body.is_object() || !body.value("messages", json()).is_array()) {
    if (ok) engine::Log::Warning("Push messaging: the server's answer does not read");
    return;
  }
  // The acknowledged ids are gone from the server; the rest of the handled ones stay to be sent again.
  std::vector<long long> handled = Handled();
  std::erase_if(handled, [&](long long id) { return std::find(acked_.begin(), acked_.end(), id) != acked_.end(); });
  for (const json& message : body["messages"]) {
    if (!message.is_object() || !message.value("id", json()).is_number_integer() ||
        !message.value("data", json()).is_object())
      continue;
    const long long id = message["id"].get<long long>();
    // Both lists are needed, as the acknowledged ids have just left handled. With 4 and 5
    // acknowledged and an answer bringing 5, 6 and 6, only the first 6 is queued.
    if (std::find(acked_.begin(), acked_.end(), id) != acked_.end() ||
        std::find(handled.begin(), handled.end(), id) != handled.end())
      continue;
    PushMessage push;
    // Values that are not strings are dropped; the message is still queued, even with no data
    // left.
    for (const auto& [key, value] : message["data"].items())
      if (value.is_string()) push.data[key] = value.get<std::string>();
    handled.push_back(id);
    messages_.push_back(std::move(push));
  }
  // Kept before the game sees them, so a quit now neither loses nor repeats one.
  SetHandled(handled);
}

}  // namespace thunk::platform
