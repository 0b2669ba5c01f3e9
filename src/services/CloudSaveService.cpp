/*
 * Keeps the player's profile in step with the server, one request at a time. Run either queues an
 * operation or builds its form; Request sends it, and RequestTask polls for the answer frame by
 * frame. The answer is parsed, HandleAnswer acts on its status through the wrapper and the stored
 * id and secret, and ContinueProcess then starts the next queued operation. Init must come first,
 * since it reads the id and secret and starts the load. A non-zero activeRequest_ marks the client
 * as busy, and synced_ decides whether a save may go out.
 */
#include "services/CloudSaveService.h"

#include <algorithm>
#include <stdexcept>

#include "core/hub/ServiceProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "platform/GamesSession.h"
#include "platform/HttpDevice.h"
#include "platform/Platform.h"
#include "services/CloudSaveWrapper.h"

namespace thunk {

namespace {

constexpr const char* kPrimaryKey = "PrimaryKey";
constexpr const char* kSecretKey = "CloudSecret";
// Answers are one small JSON object: a state of at most 32 KiB nested in it, and a patch.
constexpr size_t kMaxAnswerBytes = 96 * 1024;

// Indexed by the number of a CloudSaveStatus, so the order must follow that enum: 0 is REGISTERED,
// 7 is CHECKED.
const char* kStatusNames[] = {"REGISTERED", "LOADED", "SAVED", "UNKNOW_USER", "RESOLVED", "ERROR", "DENIED", "CHECKED"};

// Members by name; a member of the wrong type throws.
CloudSaveResponseData ParseResponse(const std::string& text) {
  std::string error;
  const auto json = engine::ParseJson(text, &error);
  if (!json) throw std::runtime_error("not JSON: " + error);
  if (!json->is_object()) throw std::runtime_error("the answer is not a JSON object");
  CloudSaveResponseData data;
  const auto text_member = [&](const char* name, std::string& field) {
    const auto it = json->find(name);
    if (it == json->end() || it->is_null()) return;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a string");
    field = it->get<std::string>();
  };
  const auto status = json->find("status");
  if (status == json->end() || !status->is_number_integer()) throw std::runtime_error("\"status\" is not a whole number");
  const int64_t value = status->get<int64_t>();
  // Numbers outside -1 to 1000 become -1 before the narrowing to int; 4294967298 would otherwise
  // wrap to 2, which is SAVED. One such as 42 is kept and falls to the default case of
  // HandleAnswer.
  data.status = value < -1 || value > 1000 ? -1 : static_cast<int>(value);
  text_member("id", data.id);
  text_member("secret", data.secret);
  text_member("state", data.state);
  text_member("statePatch", data.statePatch);
  text_member("message", data.message);
  const auto timestamp = json->find("timestamp");
  if (timestamp != json->end() && !timestamp->is_null()) {
    if (!timestamp->is_number_integer()) throw std::runtime_error("\"timestamp\" is not a whole number");
    data.timestamp = timestamp->get<int64_t>();
  }
  return data;
}

}  // namespace

const char* CloudSaveStatusName(int status) {
  return status >= 0 && status < static_cast<int>(std::size(kStatusNames)) ? kStatusNames[status] : "unknown";
}

void CloudSaveService::Awake() { cloudSaveWrapper_ = ServiceProvider::CloudSaveWrapper(); }

void CloudSaveService::OnDestroy() {
  if (activeRequest_) platform::Platform::Current().Http().Forget(activeRequest_);
  activeRequest_ = 0;
}

// A request already in flight still carries the earlier ids; the load asked for here then waits in
// the queue and takes the new ones, because a form is built only when its operation runs.
void CloudSaveService::Init(const std::string& loginId, const std::string& idfa) {
  synced_ = false;
  primaryId_ = engine::Preferences::Main().GetString(kPrimaryKey);
  secret_ = engine::Preferences::Main().GetString(kSecretKey);
  loginId_ = loginId;
  idfa_ = idfa;
  engine::Log::Info("[CloudSaveService] [" + platform::MaskedId(primaryId_) + "] [" + platform::MaskedId(loginId_) + "] [" + platform::MaskedId(idfa_) + "]");
  DownloadFromCloud();
}

void CloudSaveService::DownloadFromCloud() { Run(Operation::Load); }
void CloudSaveService::CheckFromCloud() { Run(Operation::Check); }
void CloudSaveService::SaveInCloud() { Run(Operation::Save); }
void CloudSaveService::ResolveInCloud() { Run(Operation::Resolve); }

std::string CloudSaveService::GetLoadEndpoint() const { return platform::Platform::Current().online.Endpoint("/load"); }
std::string CloudSaveService::GetCheckEndpoint() const { return platform::Platform::Current().online.Endpoint("/check"); }
std::string CloudSaveService::GetSaveEndpoint() const { return platform::Platform::Current().online.Endpoint("/save"); }
std::string CloudSaveService::GetResolveEndpoint() const {
  return platform::Platform::Current().online.Endpoint("/resolve");
}

std::vector<std::pair<std::string, std::string>> CloudSaveService::GetBaseRequestForm() const {
  return {{"id", primaryId_},
          {"login", loginId_},
          {"idfa", idfa_},
          {"bundleId", platform::Platform::Current().online.bundleId}};
}

// Each operation re-runs its own tests whenever it runs, from the queue too.
void CloudSaveService::Run(Operation operation) {
  if (activeRequest_) {
    RegisterTask(operation);
    return;
  }
  auto form = GetBaseRequestForm();
  switch (operation) {
    case Operation::Load:
      Request(operation, std::move(form), GetLoadEndpoint());
      break;
    case Operation::Check:
      if (primaryId_.empty()) return;
      Request(operation, std::move(form), GetCheckEndpoint());
      break;
    case Operation::Save:
      // Until synced_ is set, a save is replaced by a load, so the server's state is asked for
      // before it is written over. The save itself is not queued.
      if (!synced_) {
        DownloadFromCloud();
        return;
      }
      // The state the player has not yet seen must not be overwritten: the wrapper sends the
      // save once the restore is applied or declined.
      if (cloudSaveWrapper_ && cloudSaveWrapper_->HoldSave()) return;
      form.emplace_back("state", cloudSaveWrapper_ ? cloudSaveWrapper_->GetStateData() : std::string());
      form.emplace_back("timestamp", std::to_string(cloudSaveWrapper_ ? cloudSaveWrapper_->CloudSaveTime() : 0));
      Request(operation, std::move(form), GetSaveEndpoint());
      break;
    case Operation::Resolve:
      // The receipt mark and the old id stay until a RESOLVED answer, so the next resolve after a
      // failed one still carries them. One request can hold both.
      if (needPatchResolve_) form.emplace_back("statePatch", cloudSaveWrapper_ ? cloudSaveWrapper_->PatchReceipt() : "");
      if (!oldId_.empty()) form.emplace_back("oldId", oldId_);
      Request(operation, std::move(form), GetResolveEndpoint());
      break;
  }
}

// An operation already waiting is not added twice: Save, Check, Save leaves Save, Check. One entry
// is enough, as the state is read when the operation runs.
void CloudSaveService::RegisterTask(Operation operation) {
  if (std::find(tasks_.begin(), tasks_.end(), operation) == tasks_.end()) tasks_.push_back(operation);
}

// One queued operation a completed request; one that sends nothing (a check without an id,
// a held save) lets the next go, so nothing waits behind it.
void CloudSaveService::ContinueProcess() {
  // The loop ends as soon as Run sends something. With Check and Save queued and no primary id,
  // Check sends nothing and Save is tried in the same pass.
  while (!tasks_.empty() && !activeRequest_) {
    const Operation next = tasks_.front();
    tasks_.pop_front();
    Run(next);
  }
}

void CloudSaveService::Request(Operation, std::vector<std::pair<std::string, std::string>> form, std::string url) {
  platform::HttpRequest request{.method = platform::HttpRequest::Method::PostForm, .url = std::move(url)};
  request.form = std::move(form);
  if (!secret_.empty()) request.headers.emplace_back("Authorization", "Bearer " + secret_);
  // The login counts only with the games-service session that proves it.
  std::string session = loginSession;
  // A session set on the service comes first; a stored one is used only if it belongs to the same
  // player as the login.
  if (session.empty() && !loginId_.empty())
    if (const auto stored = platform::GamesSession::Load(); stored && stored->player == loginId_) session = stored->token;
  if (!loginId_.empty() && !session.empty()) request.headers.emplace_back("X-Games-Session", session);
  // The whole request gets at least 1 ms, and connecting may not outlast it: a setting of 0
  // becomes 1, and the connect limit is then at most 1.
  request.timeoutMs = std::max(1, requestTimeoutMs);
  request.connectTimeoutMs = std::min(request.connectTimeoutMs, request.timeoutMs);
  request.maxBodyBytes = kMaxAnswerBytes;
  activeRequest_ = platform::Platform::Current().Http().Send(request);
  requestTask_ = StartTask(RequestTask(activeRequest_));
}

engine::Task CloudSaveService::RequestTask(int request) {
  platform::HttpAnswer answer = platform::Platform::Current().Http().Poll(request);
  while (answer.state == platform::HttpAnswer::State::Pending) {
    co_await engine::NextFrame();
    answer = platform::Platform::Current().Http().Poll(request);
  }
  // The request is released and activeRequest_ cleared before the answer is handled, because
  // handling may start a new request at once. Left set, it would send every follow-up to the
  // queue, and ContinueProcess would not move on.
  platform::Platform::Current().Http().Forget(request);
  activeRequest_ = 0;
  // 401 comes first because it also drops the stored id and secret. Any other status outside 200
  // to 299, a timeout or a failed transfer ends as ERROR, and only a 2xx body is parsed.
  if (answer.state == platform::HttpAnswer::State::Answered && answer.status == 401) {
    Unauthorized();
  } else if (answer.state != platform::HttpAnswer::State::Answered || answer.status < 200 || answer.status >= 300) {
    if (answer.state == platform::HttpAnswer::State::TimedOut)
      engine::Log::Warning("[CloudSaveService] the server did not answer within " + std::to_string(requestTimeoutMs) +
                           " ms");
    RequestComplete(CloudSaveStatus::ERROR, nullptr);
  } else {
    DeserializeResponseData(answer.body);
  }
}

void CloudSaveService::DeserializeResponseData(const std::string& text) {
  CloudSaveResponseData data;
  try {
    data = ParseResponse(text);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[CloudSaveService] try get load data: ") + e.what());
    RequestComplete(CloudSaveStatus::ERROR, nullptr);
    return;
  }
  engine::Log::Info(std::string("[CloudSaveService] status: ") + CloudSaveStatusName(data.status));
  RequestComplete(static_cast<CloudSaveStatus>(data.status), &data);
}

// A missing or wrong secret: the id and secret are forgotten, the records kept; the next load
// registers a new profile.
void CloudSaveService::Unauthorized() {
  engine::Log::Warning("[CloudSaveService] error: unauthorized");
  // Cleared before RequestComplete, which may start the next queued request: it would otherwise go
  // out with the refused secret. A queued check now finds no id and sends nothing.
  primaryId_.clear();
  secret_.clear();
  engine::Preferences::Main().DeleteKey(kPrimaryKey);
  engine::Preferences::Main().DeleteKey(kSecretKey);
  engine::Preferences::Main().Save();
  RequestComplete(CloudSaveStatus::ERROR, nullptr);
}

void CloudSaveService::RequestComplete(CloudSaveStatus status, const CloudSaveResponseData* answer) {
  // Reached for failures as well, so the wrapper becomes ready whatever the outcome.
  if (cloudSaveWrapper_) cloudSaveWrapper_->SetReady(true);
  try {
    HandleAnswer(status, answer);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[CloudSaveService] try get load data: ") + e.what());
    HandleAnswer(CloudSaveStatus::ERROR, nullptr);
  }
  // If the handler has started a follow-up request, this returns at once and the queue waits
  // behind it.
  ContinueProcess();
}

// The answer is null only with ERROR, so the other cases read it without a test.
void CloudSaveService::HandleAnswer(CloudSaveStatus status, const CloudSaveResponseData* answer) {
  const std::string message = answer ? answer->message : std::string();
  switch (status) {
    case CloudSaveStatus::REGISTERED:
      engine::Log::Info("[CloudSaveService] registered: " + message);
      SaveSecret(answer->secret);
      SavePrimaryId(answer->id);
      if (cloudSaveWrapper_) cloudSaveWrapper_->SaveCloudTimestamp(answer->timestamp);
      break;
    case CloudSaveStatus::LOADED:
      engine::Log::Info("[CloudSaveService] loaded: " + message);
      synced_ = true;
      // An empty stored id takes the server's id directly; only two different known ids need a
      // vote.
      if (!primaryId_.empty() && primaryId_ != answer->id) {
        ResolveId(*answer);
        break;
      }
      SavePrimaryId(answer->id);
      if (!answer->secret.empty()) SaveSecret(answer->secret);
      // The patch is handed over before the state, because DownloadFromCloudComplete looks at its
      // forceLoad and may apply it right away.
      if (!answer->statePatch.empty()) ResolvePatch(answer->statePatch);
      if (cloudSaveWrapper_) cloudSaveWrapper_->DownloadFromCloudComplete(answer->state, answer->timestamp);
      break;
    case CloudSaveStatus::SAVED:
      engine::Log::Info("[CloudSaveService] saved: " + message);
      if (cloudSaveWrapper_) cloudSaveWrapper_->SaveCloudTimestamp(answer->timestamp);
      break;
    case CloudSaveStatus::UNKNOW_USER:
      synced_ = true;
      if (cloudSaveWrapper_) cloudSaveWrapper_->TryUseStorageCloudSave();
      break;
    case CloudSaveStatus::RESOLVED:
      needPatchResolve_ = false;
      oldId_.clear();
      break;
    case CloudSaveStatus::ERROR:
      engine::Log::Warning("[CloudSaveService] error: " + (answer ? message : std::string("unknow")));
      // Set on failure too, so the next save is sent rather than turned into another load.
      synced_ = true;
      break;
    case CloudSaveStatus::DENIED:
      engine::Log::Info("[CloudSaveService] denied: " + message);
      DownloadFromCloud();
      break;
    case CloudSaveStatus::CHECKED:
      engine::Log::Info("[CloudSaveService] checked: " + message);
      // Any difference loads, not only a newer server time: 90 on the server against 100 here does
      // too.
      if (cloudSaveWrapper_ && answer->timestamp != cloudSaveWrapper_->CloudSaveTime()) DownloadFromCloud();
      break;
    default:
      break;
  }
}

void CloudSaveService::SavePrimaryId(const std::string& id) {
  primaryId_ = id;
  engine::Preferences::Main().SetString(kPrimaryKey, id);
  engine::Preferences::Main().Save();
}

void CloudSaveService::SaveSecret(const std::string& secret) {
  secret_ = secret;
  engine::Preferences::Main().SetString(kSecretKey, secret);
  engine::Preferences::Main().Save();
}

// The server answered a load for another profile: the vote decides which one is kept.
void CloudSaveService::ResolveId(const CloudSaveResponseData& answer) {
  const std::string winner = cloudSaveWrapper_ ? cloudSaveWrapper_->ResolveId(primaryId_, answer.id, answer.state) : "";
  if (winner == answer.id) {
    // Taken before SavePrimaryId overwrites it. With "A" stored and "B" answered, a win for B
    // stores B and sends A as the old id; otherwise A stays, B is the old id and the cloud state
    // is not offered for a restore.
    oldId_ = primaryId_;
    SavePrimaryId(answer.id);
    // The cloud's profile comes with its own secret, sent only to a proven login.
    if (!answer.secret.empty()) SaveSecret(answer.secret);
    if (cloudSaveWrapper_) cloudSaveWrapper_->DownloadFromCloudComplete(answer.state, answer.timestamp);
  } else {
    oldId_ = answer.id;
  }
  ResolveInCloud();
}

void CloudSaveService::ResolvePatch(const std::string& patch) {
  if (cloudSaveWrapper_) cloudSaveWrapper_->ResolvePatch(patch);
  needPatchResolve_ = true;
  ResolveInCloud();
}

}  // namespace thunk
