#pragma once
// The game against our server's games service: the server in its own process (cheap password
// hashes, no rate limit), the hosts' HTTP and games-service devices, and taps on the
// platform's windows at their screen points.
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "OnlineFixture.h"
#include "ScreenPoint.h"
#include "ServerProcess.h"
#include "engine/runtime/Application.h"
#include "platform/GamesSession.h"
#include "platform/ServerGamesServiceDevice.h"

namespace test {

class GamesSceneTest : public OnlineSceneTest {
 protected:
  GamesSceneTest()
      : server({"--password-cost", "minimal", "--rate", "100000", "--burst", "100000"}),
        games(Platform().Install<thunk::platform::ServerGamesServiceDevice>(Platform())) {
    Platform().online.server = server.Url();
    engine::Application::SetScreen(1080, 1920, 420);
  }
  void BootAt(int frames = 2) {
    Boot(frames);
    input->SetScreenHeight(1920);
  }
  // An account made on the server: its sign-in answer.
  nlohmann::json CreateAccount(const std::string& name, const std::string& password = "correct horse") {
    httplib::Client client("127.0.0.1", server.Port());
    auto res = client.Post("/games/account", {{"X-Bundle-Id", "net.thunk.game"}},
                           nlohmann::json{{"name", name}, {"password", password}}.dump(), "application/json");
    EXPECT_TRUE(res && res->status == 201);
    return res ? nlohmann::json::parse(res->body) : nlohmann::json();
  }
  // Keeps the account's session in the profile, as an earlier run would have.
  static void StoreSession(const nlohmann::json& account) {
    thunk::platform::GamesSession{.player = account["player"],
                                  .name = account["name"],
                                  .token = account["token"],
                                  .expires = account["expires"]}
        .Store();
  }
  void Tap(engine::GameObject& object) {
    const auto at = ScreenCentre(object, 1920);
    ASSERT_TRUE(at) << object.name;
    input->Queue({engine::InputEventType::Down, 0, *at, {}});
    Frames(1);
    input->Queue({engine::InputEventType::Up, 0, *at, {}});
    Frames(2);
  }

  ServerProcess server;
  thunk::platform::ServerGamesServiceDevice& games;
};

}  // namespace test
