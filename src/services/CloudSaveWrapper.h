#pragma once
// The cloud-save state between the client and the player records: builds the cloud copy of
// the progress, votes between two profiles in a conflict, judges a downloaded state, restores
// an accepted one and grants the server's patch. A downloaded state is decoded strictly and
// clamped to the game's catalogue before anything is written; the restore writes every record
// in one step. While a restore waits for the player, cloud saves are held and the server's
// timestamp is not yet stored, so the waiting state cannot be overwritten unseen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/CloudSave.h"
#include "engine/object/Component.h"

namespace thunk {

class GameManager;
class CloudSaveService;
class CloudStorageControl;

class CloudSaveWrapper : public engine::Component {
 public:
  static constexpr size_t kKeptPatchIds = 32;

  void Awake() override;

  void SetIdfa(const std::string& idfa);
  void SetLoginId(const std::string& id);

  // The records as the cloud copy, and as its JSON.
  CloudSave BuildCloudSave() const;
  std::string GetStateData() const;
  int64_t CloudSaveTime() const;
  // Stores the server's timestamp and saves every record.
  void SaveCloudTimestamp(int64_t timestamp);

  // The conflict vote: the winning id, or empty when the cloud state cannot be read.
  std::string ResolveId(const std::string& primaryId, const std::string& cloudId, const std::string& state);
  void ResolvePatch(const std::string& patch);
  void DownloadFromCloudComplete(const std::string& state, int64_t timestamp);
  // The restore of the kept state, then the patch.
  virtual void SetStateData();
  // Writes a decoded state into the records in one step with the restore's rules (only
  // switching flags on, only opening weapons), then reloads the shop and achievements, ends
  // the onboarding, unlocks the modes and adds 1 coin.
  void WriteRecords(const CloudSave& save);
  // The restore pop-up closed without restoring: the offered timestamp is stored.
  void DeclineRestore();
  void ApplyPatch();
  void TryUseStorageCloudSave();
  void SetStorageCloudSave(std::optional<CloudSave> save);

  // The catalogue's and the achievement list's lengths for the decoder.
  CloudSaveLimits Limits() const;
  // True while a restore waits for the player; the save asked is sent once it is settled.
  bool HoldSave();
  bool RestorePending() const { return pendingTimestamp_.has_value(); }
  // The id of the patch whose receipt the next resolve confirms.
  const std::string& PatchReceipt() const { return patchReceipt_; }
  const std::optional<CloudSave>& KeptCloudSave() const { return cloudSave_; }
  const std::optional<CloudSaveStatePatch>& KeptPatch() const { return statePatch_; }
  bool Restored() const { return restored_; }
  // The ids of the last applied patches, oldest first (stored under "CloudPatchIds").
  std::vector<std::string> AppliedPatchIds() const;

  // Set on every completed request of the client.
  bool Ready() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }

  // Settings (the scene's).
  int achievementCount = 60;
  int patchGoldCap = 100'000;

  std::string loginId;
  std::string idfa;

 private:
  std::optional<CloudSave> Decode(const std::string& state) const;
  void MarkRestore();
  void SettleRestore();
  void RememberPatchId(const std::string& id);

  GameManager* gameManager_ = nullptr;
  CloudSaveService* cloudSaveService_ = nullptr;
  CloudStorageControl* cloudStorageControl_ = nullptr;
  std::optional<CloudSave> cloudSave_;
  std::optional<CloudSaveStatePatch> statePatch_;
  std::optional<int64_t> pendingTimestamp_;
  std::string patchReceipt_;
  bool heldSave_ = false;
  bool restored_ = false;
  bool ready_ = false;
};

}  // namespace thunk
