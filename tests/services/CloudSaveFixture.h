#pragma once
// The game scene with the real cloud-save client and wrapper, talking to a recording HTTP
// device: the test reads each request's form and headers and answers it.
#include <string>

#include "GameSceneFixture.h"
#include "core/records/CloudSave.h"
#include "engine/json/Json.h"
#include "platform/RecordingHttpDevice.h"
#include "scene/ComponentSubstitutes.h"
#include "services/CloudSaveService.h"
#include "services/CloudSaveWrapper.h"

namespace test {

class CloudSaveSceneTest : public GameSceneTest {
 protected:
  using Http = thunk::platform::RecordingHttpDevice;
  using HttpAnswer = thunk::platform::HttpAnswer;

  CloudSaveSceneTest() {
    thunk::scene::ComponentSubstitutes::Use<thunk::CloudSaveService, thunk::CloudSaveService>();
    thunk::scene::ComponentSubstitutes::Use<thunk::CloudSaveWrapper, thunk::CloudSaveWrapper>();
    http = &Platform().Install<Http>();
    Platform().online.server = "http://127.0.0.1:9";
  }

  thunk::CloudSaveService& Service() { return *Manager().cloudSaveService.Get(); }
  thunk::CloudSaveWrapper& Wrapper() { return *Manager().cloudSaveWrapper.Get(); }
  thunk::PlayerDataCollectorModule& Records() { return *Manager().pdCollector.Get(); }

  int Count() const { return static_cast<int>(http->Requests().size()); }
  const thunk::platform::HttpRequest& Sent(int id) const { return http->Requests().at(static_cast<size_t>(id - 1)).request; }
  // The endpoint of a request: "/load" and so on.
  std::string Path(int id) const {
    const std::string& url = Sent(id).url;
    return url.substr(url.rfind('/'));
  }
  // A form field, or "<absent>".
  std::string Field(int id, const std::string& name) const {
    for (const auto& [key, value] : Sent(id).form)
      if (key == name) return value;
    return "<absent>";
  }
  std::string Header(int id, const std::string& name) const {
    for (const auto& [key, value] : Sent(id).headers)
      if (key == name) return value;
    return "<absent>";
  }
  // Answers request `id` with the JSON and runs a frame, so the client handles it.
  void Answer(int id, const engine::Json& body, int status = 200) {
    http->Answer(id, {.state = HttpAnswer::State::Answered, .status = status, .body = body.dump()});
    Frames(1);
  }
  void Fail(int id, HttpAnswer::State state = HttpAnswer::State::NoNetwork) {
    http->Answer(id, {.state = state});
    Frames(1);
  }
  static engine::Json Status(thunk::CloudSaveStatus status, engine::Json extra = engine::Json::object()) {
    extra["status"] = static_cast<int>(status);
    return extra;
  }

  // A profile on the server: a state of `coins` with the weapons given.
  static thunk::CloudSave CloudState(int coins) {
    thunk::CloudSave s;
    s.coins = coins;
    s.allWeapons = {2, 3};
    s.basicWeapons = {2, 3};
    s.weaponStates = {1, 2, 0};
    return s;
  }

  Http* http = nullptr;
};

}  // namespace test
