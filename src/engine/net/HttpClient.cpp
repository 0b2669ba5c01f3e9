/*
 * Runs HTTP requests side by side on the thread that calls in. Start files a transfer under a new
 * id and hands it to curl's multi handle; Poll moves the transfers on and passes ended ones to
 * Finish, which settles the state and frees the curl handles. Results stay in the map until
 * Forget, so each id needs a Forget in the end. Nothing here is locked, so one client must not be
 * used from two threads at once.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace engine::net {

// curl holds this object's address as write target and private pointer, so it must not move while
// the transfer runs; the map therefore holds it through a unique_ptr.
struct HttpClient::Transfer {
  int id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // the POST body, kept alive while curl reads it
  size_t maxBodyBytes = 0;
  bool tooLarge = false;
  HttpResult result;
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<HttpClient::Transfer*>(user);
  const size_t bytes = size * count;
  std::string& body = transfer->result.body;
  // Filling the cap exactly is allowed: with a cap of 1000 and 900 bytes held, a chunk of 100 is
  // kept and one of 101 ends the transfer. The flag lets Finish tell this from other write errors.
  if (body.size() + bytes > transfer->maxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // curl stops the transfer with a write error
  }
  body.append(data, bytes);
  return bytes;
}

bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  return host.rfind("127.", 0) == 0;
}

}  // namespace

HttpClient::HttpClient() {
  static std::once_flag once;
  // curl's global set-up is for the whole process, so all clients share one call, made before the
  // first handle.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& [id, transfer] : transfers_) {
    if (transfer->easy) {
      // An easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
      // last. Ended and refused transfers have a null easy handle.
      curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
      curl_easy_cleanup(transfer->easy);
    }
    curl_slist_free_all(transfer->headers);
  }
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string HttpClient::Refusal(const std::string& url) {
  CURLU* parts = curl_url();
  std::string reason;
  // With no flags curl doesn't guess a scheme, so "example.com/x" ends here as not an address.
  if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    reason = "not an address";
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parts, CURLUPART_HOST, &host, 0);
    const std::string s = scheme ? scheme : "";
    const std::string h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    if (s == "http") {
#ifdef NDEBUG
      if (!IsLoopback(h)) reason = "plain http:// only to this machine";
#endif
    } else if (s != "https") {
      reason = "only http:// and https:// addresses";
    }
  }
  curl_url_cleanup(parts);
  return reason;
}

int HttpClient::Start(const HttpCall& call) {
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  t.id = ++lastId_;
  t.maxBodyBytes = call.maxBodyBytes;
  // Filed before the check, so a refused call also has an id and a result to read. The reference t
  // stays good because only the pointer moves, not the object.
  transfers_[t.id] = std::move(transfer);

  if (std::string refusal = Refusal(call.url); !refusal.empty()) {
    t.result.state = HttpResult::State::Failed;
    t.result.error = "refused: " + refusal;
    return t.id;
  }
  t.easy = curl_easy_init();
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, call.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(call.connectTimeoutMs));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(call.timeoutMs));
  // Stops early when the server announces a larger body; WriteBody counts the bytes that really
  // arrive, for answers that announce no length.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(call.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  switch (call.method) {
    case HttpCall::Method::Head: curl_easy_setopt(e, CURLOPT_NOBODY, 1L); break;
    case HttpCall::Method::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
    case HttpCall::Method::Post:
      // curl keeps only a pointer to the POST data, and the caller's HttpCall may be gone once
      // Start returns. The explicit size lets a body contain zero bytes.
      t.body = call.body;
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.c_str());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
      if (!call.contentType.empty()) t.headers = curl_slist_append(t.headers, ("Content-Type: " + call.contentType).c_str());
      break;
  }
  // No "Expect: 100-continue" round trip for larger bodies.
  t.headers = curl_slist_append(t.headers, "Expect:");
  for (const auto& [name, value] : call.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  // curl doesn't copy the list, so it is freed only after the easy handle.
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  ++running_;
  return t.id;
}

void HttpClient::Finish(Transfer& t, int code) {
  const auto result = static_cast<CURLcode>(code);
  if (result == CURLE_OK) {
    t.result.state = HttpResult::State::Answered;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.result.status);
  } else if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    t.result.state = HttpResult::State::TooLarge;
    t.result.body.clear();
    t.result.error = "the answer passed " + std::to_string(t.maxBodyBytes) + " bytes";
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    t.result.state = HttpResult::State::TimedOut;
    t.result.error = curl_easy_strerror(result);
  } else {
    t.result.state = HttpResult::State::Failed;
    t.result.error = curl_easy_strerror(result);
  }
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  // Null marks the transfer as ended: Forget and the destructor then leave the handle and the
  // count alone.
  t.easy = nullptr;
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
  t.body.clear();
  --running_;
}

void HttpClient::Poll() {
  if (running_ == 0) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int stillRunning = 0;
  curl_multi_perform(multi, &stillRunning);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
    // Finish removes the handle, which may invalidate the message, so the code goes over by value
    // and the message isn't read again.
    if (transfer) Finish(*transfer, message->data.result);
  }
}

// The pointer leads into the stored transfer: later Polls update what it shows, and it dangles
// after Forget or the client's end.
const HttpResult* HttpClient::Result(int id) const {
  auto it = transfers_.find(id);
  return it == transfers_.end() ? nullptr : &it->second->result;
}

void HttpClient::Forget(int id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  Transfer& t = *it->second;
  // Only a running call still has a handle, so only then does the count drop.
  if (t.easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    --running_;
  }
  curl_slist_free_all(t.headers);
  transfers_.erase(it);
}

}  // namespace engine::net
