#pragma once
// Answers in JSON, and the fields of a JSON body read by their type.
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace thunk::server {

inline void Json(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

inline void Error(httplib::Response& res, int status, const char* reason) { Json(res, status, {{"error", reason}}); }

// The body as a JSON object, or a discarded value.
inline nlohmann::json JsonBody(const httplib::Request& req) {
  auto body = nlohmann::json::parse(req.body, nullptr, false);
  return body.is_object() ? body : nlohmann::json(nlohmann::json::value_t::discarded);
}

// The field when it is a text.
inline std::optional<std::string> TextField(const nlohmann::json& body, const char* key) {
  if (!body.is_object()) return std::nullopt;
  const auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace thunk::server
