/*
 * Turns the game's requests into calls of the engine's HTTP client and the client's results into
 * answers. Send returns the client's id, which Poll and Forget take. Pump gives the client its
 * turn to work, while Poll only reads the result the client holds, so a caller sees progress after
 * a Pump.
 */
#include "platform/NetHttpDevice.h"

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace thunk::platform {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Works byte by byte: a space (0x20) becomes %20 and a UTF-8 "é" becomes %C3%A9. The unsigned type
// keeps c >> 4 within 0 to 15 for bytes above 127.
void Encode(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

}  // namespace

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& form) {
  std::string out;
  for (const auto& [name, value] : form) {
    // Every pair adds at least '=', so a non-empty text means a pair came before. {"a b", "1&2"}
    // gives a%20b=1%262.
    if (!out.empty()) out += '&';
    Encode(out, name);
    out += '=';
    Encode(out, value);
  }
  return out;
}

NetHttpDevice::NetHttpDevice() : client_(std::make_unique<engine::net::HttpClient>()) {}
// Defined here because the unique_ptr needs the complete HttpClient to delete it.
NetHttpDevice::~NetHttpDevice() = default;

int NetHttpDevice::Send(const HttpRequest& request) {
  engine::net::HttpCall call;
  call.url = request.url;
  call.headers = request.headers;
  call.connectTimeoutMs = request.connectTimeoutMs;
  call.timeoutMs = request.timeoutMs;
  call.maxBodyBytes = request.maxBodyBytes;
  switch (request.method) {
    case HttpRequest::Method::Head: call.method = engine::net::HttpCall::Method::Head; break;
    case HttpRequest::Method::Get: call.method = engine::net::HttpCall::Method::Get; break;
    case HttpRequest::Method::PostForm:
      call.method = engine::net::HttpCall::Method::Post;
      call.body = FormEncode(request.form);
      call.contentType = "application/x-www-form-urlencoded";
      break;
    case HttpRequest::Method::PostJson:
      call.method = engine::net::HttpCall::Method::Post;
      call.body = request.json;
      call.contentType = "application/json";
      break;
  }
  const int id = client_->Start(call);
  // A call can have failed by the time Start returns; its reason is logged here, since Poll
  // answers NoNetwork without it.
  if (const auto* result = client_->Result(id); result && result->state == engine::net::HttpResult::State::Failed)
    engine::Log::Warning("[Http] " + result->error);
  return id;
}

HttpAnswer NetHttpDevice::Poll(int request) {
  const engine::net::HttpResult* result = client_->Result(request);
  // An id the client has no result for ends as NoNetwork, so its caller does not wait on it.
  if (!result) return {.state = HttpAnswer::State::NoNetwork};
  using S = engine::net::HttpResult::State;
  switch (result->state) {
    case S::Running: return {};
    case S::Answered:
      return {.state = HttpAnswer::State::Answered, .status = static_cast<int>(result->status), .body = result->body};
    case S::TimedOut: return {.state = HttpAnswer::State::TimedOut};
    case S::TooLarge: return {.state = HttpAnswer::State::TooLarge};
    case S::Failed: break;
  }
  return {.state = HttpAnswer::State::NoNetwork};
}

void NetHttpDevice::Forget(int request) { client_->Forget(request); }
void NetHttpDevice::Pump() { client_->Poll(); }
int NetHttpDevice::Running() const { return client_->Running(); }

}  // namespace thunk::platform
