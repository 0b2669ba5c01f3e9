/*
 * Turns storage sign-ins and reads into HTTP GETs, and their outcomes into text answers. SignIn
 * and Read only send; the matching poll asks the HTTP device, keeps the first final answer and
 * forgets the request, so later polls repeat the kept one. The session given to SignIn goes with
 * the reads sent after it.
 */
#include "platform/ServerCloudStorageDevice.h"

#include "platform/Platform.h"

namespace thunk::platform {

namespace {

int Get(const std::string& path, const std::string& session, size_t maxBytes) {
  const std::string url = Platform::Current().online.Endpoint(path);
  HttpRequest request{.method = HttpRequest::Method::Get, .url = url, .maxBodyBytes = maxBytes};
  request.timeoutMs = 30000;
  if (!session.empty()) request.headers.emplace_back("Authorization", "Bearer " + session);
  return Platform::Current().Http().Send(request);
}

}  // namespace

void ServerCloudStorageDevice::SignIn(const std::string& session) {
  session_ = session;
  // Back to Pending, else Poll would return the former answer and not ask about the new request.
  signInAnswer_ = {};
  signIn_ = Get("/storage/whoami", session_, 4096);
}

TextAnswer ServerCloudStorageDevice::Poll(int request, TextAnswer& kept) {
  if (kept.progress != Progress::Pending) return kept;
  HttpDevice& http = Platform::Current().Http();
  const HttpAnswer answer = http.Poll(request);
  switch (answer.state) {
    case HttpAnswer::State::Pending:
      // Returns before the Forget below, which would drop a request still running.
      return kept;
    case HttpAnswer::State::Answered:
      // Only 200 is a success: a 404 gives Failed with "the storage answered 404".
      kept = answer.status == 200 ? TextAnswer{Progress::Done, answer.body}
                                  : TextAnswer{Progress::Failed, "the storage answered " + std::to_string(answer.status)};
      break;
    case HttpAnswer::State::TooLarge:
      kept = {Progress::Failed, "the object is larger than the read's limit"};
      break;
    case HttpAnswer::State::TimedOut:
      kept = {Progress::Failed, "the storage did not answer in time"};
      break;
    case HttpAnswer::State::NoNetwork:
      kept = {Progress::Failed, "the storage cannot be reached"};
      break;
  }
  http.Forget(request);
  return kept;
}

TextAnswer ServerCloudStorageDevice::PollSignIn() {
  if (signIn_ == 0) return signInAnswer_;
  return Poll(signIn_, signInAnswer_);
}

int ServerCloudStorageDevice::Read(const std::string& path, size_t maxBytes) {
  const int request = Get("/" + path, session_, maxBytes);
  // The HTTP request id doubles as the read's id.
  reads_[request] = {};
  return request;
}

TextAnswer ServerCloudStorageDevice::PollRead(int read) {
  const auto it = reads_.find(read);
  if (it == reads_.end()) return {Progress::Failed, "unknown read"};
  return Poll(read, it->second);
}

}  // namespace thunk::platform
