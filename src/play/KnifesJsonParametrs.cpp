/*
 * Keeps one shared list of weapon settings and refreshes it from a text resource and then from a
 * server. Awake does both and subscribes to the menu event, which starts the download again. Both
 * sources go through Parse, and the list is replaced only when parsing succeeds, so a bad source
 * leaves the earlier settings in place.
 */
#include "play/KnifesJsonParametrs.h"

#include "core/EventManager.h"
#include "engine/base/Statics.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/Platform.h"

namespace thunk {

namespace {

KnifesJson& Shared() {
  static KnifesJson params;
  // The comma expression turns the call into a static initialiser, so the callback that empties
  // the list is registered once, on first use.
  static const bool registered = (engine::Statics::Register([] { params = KnifesJson(); }), true);
  (void)registered;
  return params;
}

std::optional<KnifesJson> Parse(const std::string& text) {
  auto json = engine::ParseJson(text);
  return json ? KnifesJson::FromJson(*json) : std::nullopt;
}

}  // namespace

KnifesJson& KnifesJsonParametrs::Params() { return Shared(); }

// Returns a copy, so a later reload does not change a record already handed out.
KnifeParametrs KnifesJsonParametrs::Get(const std::string& name) {
  for (const KnifeParametrs& k : Shared().knifes)
    if (k.name == name) return k;
  return KnifeParametrs();
}

void KnifesJsonParametrs::Awake() {
  if (!enabled) return;
  EventManager::onMenu.Add(this, &KnifesJsonParametrs::OnMenu);
  subscribed_ = true;
  // The resource is read before the download starts, so there are settings to use while the
  // request is pending or if it fails.
  if (auto text = engine::Resources::LoadText("KnifesParametrs"))
    if (auto parsed = Parse(*text)) Shared() = std::move(*parsed);
  LoadFromServer();
}

void KnifesJsonParametrs::OnDestroy() {
  // subscribed_ is set only in an enabled Awake, so a handler that was never added is not removed.
  if (subscribed_) EventManager::onMenu.Remove(this, &KnifesJsonParametrs::OnMenu);
}

void KnifesJsonParametrs::OnMenu() { LoadFromServer(); }

void KnifesJsonParametrs::LoadFromServer() {
  // A return to the menu during a download does not start a second one.
  if (download_.IsRunning()) return;
  download_ = StartTask(Download());
}

// A failed download keeps the settings there were.
engine::Task KnifesJsonParametrs::Download() {
  platform::HttpDevice& http = platform::Platform::Current().Http();
  const int request = http.Send({.method = platform::HttpRequest::Method::Get, .url = serverAddress + kServerPath});
  platform::HttpAnswer answer = http.Poll(request);
  while (answer.state == platform::HttpAnswer::State::Pending) {
    co_await engine::NextFrame();
    answer = http.Poll(request);
  }
  http.Forget(request);
  // Bodies outside the 2xx range are not parsed, so a 404 page leaves the settings alone without a
  // warning.
  if (answer.state == platform::HttpAnswer::State::Answered && answer.status >= 200 && answer.status < 300) {
    if (auto parsed = Parse(answer.body))
      Shared() = std::move(*parsed);
    else
      engine::Log::Warning("[KnifesJsonParametrs] the server's settings do not parse");
  }
}

}  // namespace thunk
