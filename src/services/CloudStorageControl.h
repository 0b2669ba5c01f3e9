#pragma once
// The read-only copy of the progress in backend storage. Signing in is the games-service
// session, checked by the storage; an account's first use has no copy (nothing to download).
// At the first sign-in on the device, or when the player asks in the cloud pop-up, the copy
// (the compact cloud state, at most 1 MiB) is downloaded, decoded strictly at once and the
// result reported to the pop-up; the cloud-save wrapper takes the record when the server does
// not know the player. The game never writes the copy. The sibling game's sync object is
// gunzipped (capped at 64 KiB) and decoded strictly; this build never asks for it.
#include <functional>
#include <optional>
#include <string>

#include "core/records/CloudSave.h"
#include "engine/object/Component.h"
#include "services/CloudResult.h"

namespace thunk {

class GameManager;
class GuiManager;
class CloudSaveWrapper;

// The sibling game's side of the exchange.
struct DorvexFriendsSyncData {
  bool isDorvexFriendsPlayed = false;
};
// This game's side: built, never sent in this build.
struct DorvexKnifeSyncData {
  bool isCrossPromoTaskCompleted = false;
  bool isDorvexKnifePlayed = true;
};

class CloudStorageControl : public engine::Component {
 public:
  static constexpr size_t kMaxCopyBytes = 1 << 20;
  static constexpr size_t kMaxSyncBytes = 64 * 1024;

  void Awake() override;
  void Start() override;

  // Once per run: keeps the games-service id and signs in with the session.
  void Init(const std::string& gamesServiceId);
  virtual void DownloadFromCloud();
  // The copy is never uploaded: the pop-up hears Unavailable.
  virtual void SaveInCloud();
  // Waits for the download (at most ten 1 s checks), then hands over the record or nothing.
  void TryGetCloudSaveData(std::function<void(std::optional<CloudSave>)> handler);
  // The downloaded record, or nothing.
  std::optional<CloudSave> GetCloudSaveData() const { return cloudSave_; }
  // Writes the downloaded record into the records with the restore's rules.
  void RestoreFromCloud();

  // The sibling game's sync object: gzip of a JSON object {"isDorvexFriendsPlayed": bool}.
  static std::optional<DorvexFriendsSyncData> DecodeFriendsSyncData(const std::string& bytes, std::string* error);
  DorvexKnifeSyncData GetSyncData() const;

  bool Synced() const { return synced_; }
  bool Downloaded() const { return downloaded_; }
  bool Authenticated() const { return authenticated_; }
  bool Signed() const { return signed_; }
  // The games-service id the account belongs to, and the storage's account id once signed in.
  const std::string& UserId() const { return localUserId_; }
  const std::string& AccountId() const { return userId_; }

  // Settings: the copies' folder in the storage, ending in "/".
  std::string storageLocation = "storage/";
  // The games-service session the storage checks; set by the games service's sign-in.
  std::string session;

 private:
  engine::Task SignInTask();
  engine::Task DownloadTask();
  engine::Task TryGetTask(std::function<void(std::optional<CloudSave>)> handler);
  void SignInCompletion();
  void Report(CloudResult result);
  std::string ObjectPath(const std::string& name) const;

  GameManager* gameManager_ = nullptr;
  GuiManager* guiManager_ = nullptr;
  CloudSaveWrapper* cloudSaveWrapper_ = nullptr;
  std::string localUserId_, userId_, displayName_;
  std::optional<CloudSave> cloudSave_;
  bool signed_ = false;
  bool inited_ = false;
  bool synced_ = false;
  bool downloaded_ = false;
  bool authenticated_ = false;
  bool downloading_ = false;
};

}  // namespace thunk
