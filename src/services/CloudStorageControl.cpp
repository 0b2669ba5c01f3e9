/*
 * Signs the player in to backend storage, downloads their one progress copy and keeps it decoded
 * in memory for the pop-up or the cloud-save wrapper. Start finds a player id and Init starts the
 * sign-in, which yields the account id that the object path needs, so no download can run before
 * it. Both the sign-in and the read are polled once per frame from tasks, and DownloadTask tells
 * the pop-up how it ended through Report. The flag allowUpload in the player records marks that
 * the automatic download has had its turn.
 */
#include "services/CloudStorageControl.h"

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/compression/Gunzip.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "platform/GamesSession.h"
#include "platform/Platform.h"
#include "screens/GuiManager.h"
#include "services/CloudSaveService.h"
#include "services/CloudSaveWrapper.h"

namespace thunk {

namespace {

constexpr const char* kLocalUserKey = "localUserId";

// Polls at once, then once per frame while the answer is Pending, so a ready answer costs no
// frame. The poll is taken by value because the task outlives the call expression's temporaries in
// general; the answer is a reference, so the caller must keep it alive by awaiting this task.
// Failure is not handled here: callers check progress themselves.
template <class F>
engine::Task WaitForAnswer(F poll, platform::TextAnswer& answer) {
  answer = poll();
  while (answer.progress == platform::Progress::Pending) {
    co_await engine::NextFrame();
    answer = poll();
  }
}

}  // namespace

void CloudStorageControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  guiManager_ = ServiceProvider::GuiManager();
  cloudSaveWrapper_ = ServiceProvider::CloudSaveWrapper();
}

void CloudStorageControl::Start() {
  std::string stored = engine::Preferences::Main().GetString(kLocalUserKey);
  // A games-service sign-in of an earlier run names the account too.
  if (stored.empty())
    if (const auto session = platform::GamesSession::Load()) stored = session->player;
  if (!stored.empty()) Init(stored);
}

// Only the first call in a run counts; a later one is ignored, even with another id. The id is
// saved at once, so the next Start can sign in without the games service. authenticated_ means
// just that an id is known, while signed_ waits for the storage's answer.
void CloudStorageControl::Init(const std::string& gamesServiceId) {
  if (inited_) return;
  localUserId_ = gamesServiceId;
  engine::Preferences::Main().SetString(kLocalUserKey, gamesServiceId);
  engine::Preferences::Main().Save();
  authenticated_ = true;
  inited_ = true;
  StartTask(SignInTask());
}

// With the default folder, account "u1" and name "p9" this gives "storage/users/u1/p9". userId_ is
// empty until SignInTask fills it, so callers must check signed_ first.
std::string CloudStorageControl::ObjectPath(const std::string& name) const {
  return storageLocation + "users/" + userId_ + "/" + name;
}

engine::Task CloudStorageControl::SignInTask() {
  platform::CloudStorageDevice& device = platform::Platform::Current().CloudStorage();
  std::string token = session;
  // The saved session is used only when its player is the id being signed in, so one player's
  // token is never sent for another. With neither source the token stays empty and the storage's
  // answer decides.
  if (token.empty())
    if (const auto stored = platform::GamesSession::Load(); stored && stored->player == localUserId_) token = stored->token;
  device.SignIn(token);
  platform::TextAnswer answer;
  co_await WaitForAnswer([] { return platform::Platform::Current().CloudStorage().PollSignIn(); }, answer);
  if (answer.progress == platform::Progress::Failed) {
    engine::Log::Error("SignIn encountered an error: " + answer.value);
    co_return;
  }
  const auto account = engine::ParseJson(answer.value);
  // Gives an empty string when the answer is not an object or the field is missing or not a
  // string, so a malformed answer ends at the userId_ check below instead of signing in.
  const auto text = [&](const char* name) {
    const auto it = account && account->is_object() ? account->find(name) : engine::Json::const_iterator();
    return account && account->is_object() && it != account->end() && it->is_string() ? it->get<std::string>()
                                                                                       : std::string();
  };
  userId_ = text("userId");
  displayName_ = text("displayName");
  const bool firstUse = account && account->is_object() && account->value("firstUse", false) == true;
  if (userId_.empty()) {
    engine::Log::Error("SignIn encountered an error: the storage named no account");
    co_return;
  }
  // Set only after a non-empty account id is stored, because DownloadTask takes this flag as proof
  // that ObjectPath is complete.
  signed_ = true;
  if (gameManager_) gameManager_->IsCloudUserSigned = true;
  if (firstUse) {
    // A new account has no copy to download.
    engine::Log::Info("Create User successfully: " + displayName_ + " (" + platform::MaskedId(userId_) + ")");
    if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->playerDataU3.allowUpload = true;
    co_return;
  }
  engine::Log::Info("User signed in successfully: " + displayName_ + " (" + platform::MaskedId(userId_) + ")");
  SignInCompletion();
}

void CloudStorageControl::SignInCompletion() {
  // False until a download attempt or a first use has set it, so the automatic download runs while
  // it is false and later sign-ins skip it. The player can still ask through DownloadFromCloud.
  const bool allowUpload = gameManager_ && gameManager_->pdCollector && gameManager_->pdCollector->playerDataU3.allowUpload;
  if (!allowUpload) StartTask(DownloadTask());
  // The sibling exchange is off in this build: nothing is asked of the sibling's object.
  synced_ = true;
}

void CloudStorageControl::DownloadFromCloud() { StartTask(DownloadTask()); }

void CloudStorageControl::SaveInCloud() { Report(CloudResult::Unavailable); }

void CloudStorageControl::Report(CloudResult result) {
  if (guiManager_) guiManager_->CloudCallback(result);
}

engine::Task CloudStorageControl::DownloadTask() {
  if (!signed_) {
    Report(CloudResult::Unavailable);
    co_return;
  }
  // A request made while a read is running ends without a report of its own; the running read
  // reports for both.
  if (downloading_) co_return;
  downloading_ = true;
  platform::CloudStorageDevice& device = platform::Platform::Current().CloudStorage();
  const int read = device.Read(ObjectPath(localUserId_), kMaxCopyBytes);
  platform::TextAnswer answer;
  co_await WaitForAnswer([read] { return platform::Platform::Current().CloudStorage().PollRead(read); }, answer);
  // Cleared before the outcome is examined, so every return below leaves the next request free to
  // start.
  downloading_ = false;
  if (gameManager_ && gameManager_->pdCollector) {
    // Set and saved even when the read failed or the copy will not decode: the automatic attempt
    // is used up either way, and a further one has to be asked for.
    gameManager_->pdCollector->playerDataU3.allowUpload = true;
    gameManager_->pdCollector->SavePlayerData();
  }
  if (answer.progress == platform::Progress::Failed) {
    engine::Log::Warning(answer.value);
    Report(CloudResult::Unavailable);
    co_return;
  }
  engine::Log::Info("Finished downloading..." + std::to_string(answer.value.size()) + " bytes");
  std::string error;
  // Without the wrapper the decoder works with default limits instead of the catalogue's lengths.
  const CloudSaveLimits limits = cloudSaveWrapper_ ? cloudSaveWrapper_->Limits() : CloudSaveLimits{};
  std::optional<CloudSave> save = DecodeCloudSave(answer.value, limits, &error);
  if (!save) {
    engine::Log::Error("Failed to deserialize CloudSaveBinary. Reason: " + error);
    Report(CloudResult::Error);
    co_return;
  }
  // Reached only by a fully decoded copy. A failed read or decode returns earlier and leaves the
  // record of a previous download in place.
  cloudSave_ = std::move(save);
  downloaded_ = true;
  Report(CloudResult::Downloaded);
}

void CloudStorageControl::TryGetCloudSaveData(std::function<void(std::optional<CloudSave>)> handler) {
  StartTask(TryGetTask(std::move(handler)));
}

// Unsigned, it waits 1 s first and then makes ten checks 1 s apart, so the handler hears after
// about 11 s at the latest; signed, after about 10 s. Once downloaded_ is set, the first check
// answers. The handler is called once on either path, with nothing if no copy arrived.
engine::Task CloudStorageControl::TryGetTask(std::function<void(std::optional<CloudSave>)> handler) {
  if (!signed_) co_await engine::WaitForSeconds(1);
  for (int check = 0; check < 10; ++check) {
    if (downloaded_) {
      handler(GetCloudSaveData());
      co_return;
    }
    co_await engine::WaitForSeconds(1);
  }
  handler(GetCloudSaveData());
}

void CloudStorageControl::RestoreFromCloud() {
  if (!cloudSave_ || !cloudSaveWrapper_) return;
  cloudSaveWrapper_->WriteRecords(*cloudSave_);
}

// Any failure is logged, copied to error when that is not null, and returned as nothing. A missing
// field is accepted and keeps its default: {} decodes to false, while {"isDorvexFriendsPlayed": 1}
// is refused because 1 is not a boolean.
std::optional<DorvexFriendsSyncData> CloudStorageControl::DecodeFriendsSyncData(const std::string& bytes,
                                                                               std::string* error) {
  std::string why;
  const auto text = engine::Gunzip(bytes, kMaxSyncBytes, &why);
  const auto fail = [&](const std::string& reason) -> std::optional<DorvexFriendsSyncData> {
    engine::Log::Error("Failed to deserialize DorvexFriendsSyncData. Reason: " + reason);
    if (error) *error = reason;
    return std::nullopt;
  };
  if (!text) return fail(why);
  const auto json = engine::ParseJson(*text);
  if (!json || !json->is_object()) return fail("not a JSON object");
  DorvexFriendsSyncData data;
  const auto played = json->find("isDorvexFriendsPlayed");
  if (played != json->end()) {
    if (!played->is_boolean()) return fail("\"isDorvexFriendsPlayed\": expected true or false");
    data.isDorvexFriendsPlayed = played->get<bool>();
  }
  return data;
}

DorvexKnifeSyncData CloudStorageControl::GetSyncData() const {
  DorvexKnifeSyncData data;
  if (gameManager_ && gameManager_->pdCollector)
    data.isCrossPromoTaskCompleted = gameManager_->pdCollector->playerDataU7.isMarrowindReceived;
  return data;
}

}  // namespace thunk
