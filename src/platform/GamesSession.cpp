/*
 * Keeps the player's session as one JSON text in the preferences and builds the request header
 * from it. Load checks what it reads and clears an entry it cannot use; Store and Clear save the
 * preferences at once. AuthorizationHeader goes through Load each time, so a sign-in or sign-out
 * counts from the next request.
 */
#include "platform/GamesSession.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

namespace thunk::platform {

std::optional<GamesSession> GamesSession::Load() {
  auto& store = engine::Preferences::Main();
  if (!store.HasKey(kKey)) return std::nullopt;
  const auto json = nlohmann::json::parse(store.GetString(kKey), nullptr, false);
  GamesSession session;
  // A failed parse gives a discarded value instead of throwing, and is_object turns it away before
  // value(), which throws on anything but an object. A missing field reads as null and fails its
  // type test.
  if (json.is_object() && json.value("player", nlohmann::json()).is_string() &&
      json.value("token", nlohmann::json()).is_string() && json.value("name", nlohmann::json()).is_string() &&
      json.value("expires", nlohmann::json()).is_number_integer()) {
    session.player = json["player"].get<std::string>();
    session.name = json["name"].get<std::string>();
    session.token = json["token"].get<std::string>();
    session.expires = json["expires"].get<int64_t>();
    // An empty name is accepted, an empty player or token is not.
    if (!session.player.empty() && !session.token.empty()) return session;
  }
  engine::Log::Warning("The stored games-service session does not read; it is dropped");
  Clear();
  return std::nullopt;
}

void GamesSession::Store() const {
  auto& store = engine::Preferences::Main();
  store.SetString(kKey, nlohmann::json{{"player", player}, {"name", name}, {"token", token}, {"expires", expires}}.dump());
  store.Save();
}

void GamesSession::Clear() {
  auto& store = engine::Preferences::Main();
  if (!store.HasKey(kKey)) return;
  store.DeleteKey(kKey);
  store.Save();
}

std::optional<std::pair<std::string, std::string>> GamesSession::AuthorizationHeader() {
  const auto session = Load();
  if (!session) return std::nullopt;
  return std::pair<std::string, std::string>{"Authorization", "Bearer " + session->token};
}

// An id of four characters or fewer gives just "****", as its tail would be the whole id.
std::string MaskedId(const std::string& id) { return "****" + (id.size() > 4 ? id.substr(id.size() - 4) : std::string()); }

}  // namespace thunk::platform
