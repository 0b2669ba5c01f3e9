#pragma once
// The cloud-save client. One request at a time to our server's "/load", "/check", "/save"
// and "/resolve"; operations asked while one is in flight wait in a queue that holds each
// at most once. Every request carries the profile's secret as "Authorization: Bearer" (kept
// under "CloudSecret", never in the form, a log or on screen) and, with the login id, the
// games-service session that proves it. A request that the server does not answer within
// `requestTimeoutMs` ends as ERROR, so the queue goes on.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace thunk {

class CloudSaveWrapper;

enum class CloudSaveStatus { REGISTERED = 0, LOADED, SAVED, UNKNOW_USER, RESOLVED, ERROR, DENIED, CHECKED };
const char* CloudSaveStatusName(int status);

// One answer of the server; members by name, unknown ones ignored.
struct CloudSaveResponseData {
  int status = static_cast<int>(CloudSaveStatus::ERROR);
  std::string id;
  std::string secret;  // REGISTERED, and LOADED for another profile of a proven login
  std::string state;
  std::string statePatch;
  std::string message;
  int64_t timestamp = 0;
};

class CloudSaveService : public engine::Component {
 public:
  enum class Operation { Load, Check, Save, Resolve };

  void Awake() override;
  void OnDestroy() override;

  // Clears `synced`, reads the stored id and secret, keeps the two ids and loads.
  virtual void Init(const std::string& loginId, const std::string& idfa);
  virtual void DownloadFromCloud();
  // Nothing without a primary id.
  virtual void CheckFromCloud();
  // A load instead while no load was answered since Init; held while a restore waits.
  virtual void SaveInCloud();
  void ResolveInCloud();

  const std::string& PrimaryId() const { return primaryId_; }
  bool Synced() const { return synced_; }
  bool Busy() const { return activeRequest_ != 0; }
  bool NeedPatchResolve() const { return needPatchResolve_; }
  const std::string& OldId() const { return oldId_; }
  // Operations waiting, first to run first.
  const std::deque<Operation>& Tasks() const { return tasks_; }

  // "/load" and the others under the online settings' server.
  std::string GetLoadEndpoint() const;
  std::string GetCheckEndpoint() const;
  std::string GetSaveEndpoint() const;
  std::string GetResolveEndpoint() const;

  // Settings (the scene's).
  int requestTimeoutMs = 30000;
  // The games-service session that proves `loginId`; empty: "login" is not proven.
  std::string loginSession;

  // Handles one answer text as the request task does (tests drive the protocol with it).
  void DeserializeResponseData(const std::string& text);

 protected:
  std::string primaryId_;

 private:
  void Run(Operation operation);
  void RegisterTask(Operation operation);
  void ContinueProcess();
  void Request(Operation operation, std::vector<std::pair<std::string, std::string>> form, std::string url);
  engine::Task RequestTask(int request);
  void RequestComplete(CloudSaveStatus status, const CloudSaveResponseData* answer);
  void HandleAnswer(CloudSaveStatus status, const CloudSaveResponseData* answer);
  void Unauthorized();
  std::vector<std::pair<std::string, std::string>> GetBaseRequestForm() const;
  void SavePrimaryId(const std::string& id);
  void SaveSecret(const std::string& secret);
  void ResolveId(const CloudSaveResponseData& answer);
  void ResolvePatch(const std::string& patch);

  CloudSaveWrapper* cloudSaveWrapper_ = nullptr;
  std::string loginId_, idfa_, oldId_, secret_;
  bool synced_ = false;
  bool needPatchResolve_ = false;
  int activeRequest_ = 0;
  engine::TaskHandle requestTask_;
  std::deque<Operation> tasks_;
};

}  // namespace thunk
