/*
 * Turns the player's records into the state sent to the server and decides when a state coming
 * back may replace them. SetIdfa or SetLoginId starts the service; its answers arrive through
 * ResolveId, ResolvePatch and DownloadFromCloudComplete, which keep the downloaded save and patch
 * and may ask for a restore. The player's choice then ends in SetStateData or DeclineRestore.
 * While pendingTimestamp_ is set a restore is open, so saves are held; SettleRestore closes it,
 * stores the time and lets a held save go. A save from storage uses the same restore but sets no
 * pending time.
 */
#include "services/CloudSaveWrapper.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "platform/GamesSession.h"
#include "engine/time/Clock.h"
#include "play/ModesManager.h"
#include "progression/AchivmentsManager.h"
#include "progression/RewardWindow.h"
#include "progression/ShopManager.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/CloudSaveService.h"
#include "services/CloudStorageControl.h"

namespace thunk {

namespace {

constexpr const char* kLoginKey = "LoginId";
constexpr const char* kPatchIdsKey = "CloudPatchIds";

// The device culture's default form: "3/2/2026 12:00:00 PM".
std::string CultureDateTime(const engine::DateTime& t) {
  // Hour 0 and hour 12 both read 12 on a 12-hour clock: 00:05 is 12:05 AM and 13:05 is 1:05 PM.
  const int hour = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", t.Month(), t.Day(), t.Year(), hour, t.Minute(),
                t.Second(), t.Hour() < 12 ? "AM" : "PM");
  return text;
}

int Clamp16(float value) {
  // Written as a negated test so that NaN also gives 0. 2.9 becomes 2, and 70000 becomes 65535.
  if (!(value > 0)) return 0;
  return value >= 65535.0f ? 65535 : static_cast<int>(value);
}

int NonNegative(int value) { return value < 0 ? 0 : value; }

// Weapon numbers from `lowest` to the catalogue length, each once, in their order.
std::vector<int> WeaponNumbers(const std::vector<int>& numbers, int lowest, int count) {
  // With lowest 1 and count 50, the list 3, 1, 3, 99 gives 3, 1: the repeat and the number past
  // the end are dropped.
  std::vector<int> out;
  std::set<int> seen;
  for (int n : numbers)
    if (n >= lowest && n <= count && seen.insert(n).second) out.push_back(n);
  return out;
}

}  // namespace

void CloudSaveWrapper::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  cloudSaveService_ = ServiceProvider::CloudSaveService();
  cloudStorageControl_ = ServiceProvider::CloudStorageControl();
}

void CloudSaveWrapper::SetIdfa(const std::string& id) {
  // The login is taken from the first source that has one: the value already set, the stored key,
  // then the games session. If none has, Init still runs, with an empty login.
  if (loginId.empty()) loginId = engine::Preferences::Main().GetString(kLoginKey);
  // The games-service player of a stored sign-in is the login.
  if (loginId.empty())
    if (const auto session = platform::GamesSession::Load()) loginId = session->player;
  idfa = id;
  if (cloudSaveService_) cloudSaveService_->Init(loginId, idfa);
}

void CloudSaveWrapper::SetLoginId(const std::string& id) {
  engine::Log::Info("[CloudSaveWrapper] set login id " + platform::MaskedId(id));
  if (id.empty()) return;
  // Only the first login restarts the service. Replacing one that was already set stores it, and
  // the service gets it when SetIdfa next runs.
  const bool hadNone = loginId.empty();
  loginId = id;
  engine::Preferences::Main().SetString(kLoginKey, id);
  engine::Preferences::Main().Save();
  if (hadNone && cloudSaveService_) cloudSaveService_->Init(loginId, idfa);
}

CloudSaveLimits CloudSaveWrapper::Limits() const {
  // A catalogue count of 0 falls back to the default limit, as a limit of 0 would drop all the
  // weapons of a save.
  const int weapons = gameManager_ ? gameManager_->GetAllWeaponsCount() : 0;
  return {.weapons = weapons > 0 ? weapons : CloudSaveLimits{}.weapons, .achievements = achievementCount};
}

// Copies the records into a save cut to the limits: negative counters become 0, the weapon lists
// lose repeats and numbers out of range, and the state lists stop at the limit. Without records
// the default save is returned.
CloudSave CloudSaveWrapper::BuildCloudSave() const {
  CloudSave s;
  if (!gameManager_ || !gameManager_->pdCollector) return s;
  const PlayerDataCollectorModule& records = *gameManager_->pdCollector;
  const PlayerData& d = records.playerData;
  const PlayerDataU2& u2 = records.playerDataU2;
  const CloudSaveLimits limits = Limits();
  s.coins = NonNegative(d.coins);
  s.treesMaxHeight = std::max(0.0f, d.treesMaxHeight);
  s.treesFlagHeight = std::max(0.0f, d.treesFlagHeight);
  s.endlessTotalObjects = NonNegative(d.endlessTotalObjects);
  s.meditationMaxThrust = NonNegative(d.meditationMaxThrust);
  s.targetMaxCombo = NonNegative(d.targetMaxCombo);
  s.gachaOpenCount = NonNegative(d.gachaOpenCount);
  s.gachaWeaponsCount = NonNegative(d.gachaWeaponsCount);
  s.basicWeapons = WeaponNumbers(d.basicWeapons, 1, limits.weapons);
  s.allWeapons = WeaponNumbers(d.allWeapons, 1, limits.weapons);
  for (size_t i = 0; i < d.weaponStates.size() && i < static_cast<size_t>(limits.weapons); ++i)
    s.weaponStates.push_back(static_cast<int>(d.weaponStates[i]));
  for (size_t i = 0; i < d.weaponsAdsPrice.size() && i < static_cast<size_t>(limits.weapons); ++i)
    s.weaponsAdsPrice.push_back(Clamp16(d.weaponsAdsPrice[i]));
  for (size_t i = 0; i < d.achivmentStates.size() && i < static_cast<size_t>(limits.achievements); ++i)
    s.achivmentStates.push_back(static_cast<int>(d.achivmentStates[i]));
  s.dailyPrizeDay = NonNegative(records.playerDataU4.dailyPrizeDay);
  s.throws = NonNegative(d.throws);
  s.allEarnedCoins = NonNegative(u2.allEarnedCoins);
  s.droneKickedCount = NonNegative(u2.droneKickedCount);
  s.goldenBagCount = NonNegative(u2.goldenBagCount);
  s.raceTotalObjects = NonNegative(u2.raceTotalObjects);
  s.raceTotalWeapons = NonNegative(u2.raceTotalWeapons);
  s.noAds = d.noAds;
  s.raceWeaponsIndex = NonNegative(u2.raceWeaponsIndex);
  s.raceLives = NonNegative(u2.raceLives);
  s.raceWeaponSaveIndex = NonNegative(u2.raceWeaponSaveIndex);
  s.subscriptionWeapons = WeaponNumbers(records.playerDataU5.subscriptionWeapons, 1, limits.weapons);
  s.anySubscriptionWasActivated = records.playerDataU5.anySubscriptionWasActivated;
  s.fightLevel = NonNegative(records.playerDataU4.fightLevel);
  s.maxFightLevel = NonNegative(records.playerDataU4.maxFightLevel);
  s.boomLevel = NonNegative(records.playerDataU7.boomLevel);
  s.maxBoomLevel = NonNegative(records.playerDataU7.maxBoomLevel);
  s.boomRocketsCount = NonNegative(records.playerDataU7.boomRocketsCount);
  s.premiumWasActivated = records.playerDataU8.premiumWasActivated;
  // Held to 0 to 39, so 45 is sent as 39.
  s.firstDateState = std::clamp(records.playerDataU11.firstDateState, 0, 39);
  s.raceScissors = NonNegative(records.playerDataU5.raceScissors);
  s.attemptsPower = records.playerDataU7.attemptsPower;
  // One reading of the clock gives both fields, so the number and the text name the same moment.
  const engine::DateTime now = engine::Clock::Main().UtcNow();
  s.saveTime = now.FileTimeTicks();
  s.saveTimeString = CultureDateTime(now);
  return s;
}

std::string CloudSaveWrapper::GetStateData() const { return CloudSaveJson(BuildCloudSave()); }

int64_t CloudSaveWrapper::CloudSaveTime() const {
  return gameManager_ && gameManager_->pdCollector ? gameManager_->pdCollector->playerDataU11.cloudSaveTime : 0;
}

void CloudSaveWrapper::SaveCloudTimestamp(int64_t timestamp) {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  gameManager_->pdCollector->playerDataU11.cloudSaveTime = timestamp;
  gameManager_->pdCollector->SavePlayerData();
}

std::optional<CloudSave> CloudSaveWrapper::Decode(const std::string& state) const {
  std::string error;
  auto save = DecodeCloudSave(state, Limits(), &error);
  if (!save) engine::Log::Warning("Failed to deserialize cloudsave. Reason: " + error);
  return save;
}

// Picks the profile to keep. noAds decides first, then the longer weapon list; only when both are
// equal do ten counters vote. A cloud state that does not decode gives an empty answer, which
// leaves the service with the local id.
std::string CloudSaveWrapper::ResolveId(const std::string& primaryId, const std::string& cloudId,
                                        const std::string& state) {
  const std::optional<CloudSave> cloud = Decode(state);
  if (!cloud) return {};
  const CloudSave local = BuildCloudSave();
  if (cloud->noAds != local.noAds) return cloud->noAds ? cloudId : primaryId;
  if (cloud->allWeapons.size() != local.allWeapons.size())
    return cloud->allWeapons.size() > local.allWeapons.size() ? cloudId : primaryId;
  int vote = 0;
  // Each counter adds 1 when the cloud is ahead and takes 1 when it is behind, whatever the
  // distance. Ahead in 4, behind in 3 and equal in 3 makes 1, so the cloud wins; a sum of 0 keeps
  // the local profile.
  const auto count = [&vote](auto c, auto l) { vote += c > l ? 1 : (c < l ? -1 : 0); };
  count(cloud->treesMaxHeight, local.treesMaxHeight);
  count(cloud->treesFlagHeight, local.treesFlagHeight);
  count(cloud->endlessTotalObjects, local.endlessTotalObjects);
  count(cloud->meditationMaxThrust, local.meditationMaxThrust);
  count(cloud->targetMaxCombo, local.targetMaxCombo);
  count(cloud->allEarnedCoins, local.allEarnedCoins);
  count(cloud->raceWeaponsIndex, local.raceWeaponsIndex);
  count(cloud->fightLevel, local.fightLevel);
  count(cloud->boomLevel, local.boomLevel);
  count(cloud->boomRocketsCount, local.boomRocketsCount);
  return vote > 0 ? cloudId : primaryId;
}

void CloudSaveWrapper::ResolvePatch(const std::string& patch) {
  std::string error;
  auto parsed = DecodeCloudSaveStatePatch(patch, &error);
  if (!parsed) {
    engine::Log::Warning("Failed to deserialize cloudsave. Reason: " + error);
    return;
  }
  patchReceipt_ = parsed->id;
  statePatch_ = std::move(parsed);
}

void CloudSaveWrapper::DownloadFromCloudComplete(const std::string& state, int64_t timestamp) {
  std::optional<CloudSave> save = Decode(state);
  // A state that does not decode changes nothing: an earlier cloudSave_ and a waiting patch stay.
  if (!save) return;
  cloudSave_ = std::move(save);
  // A forced load matters only if the times are equal, since a differing time asks for a restore
  // anyway. With 100 on both sides and no force, nothing is restored and the patch is applied
  // right away.
  const bool force = statePatch_ && statePatch_->hasStateParams && statePatch_->forceLoad;
  if (timestamp != CloudSaveTime()) {
    // Stored once the player has applied or declined the restore.
    pendingTimestamp_ = timestamp;
    engine::Log::Info("[CloudSaveWrapper] NeedCloudRestorePopUp");
    MarkRestore();
    return;
  }
  engine::Log::Info("[CloudSaveWrapper] cloud save time are equal or local is newer");
  if (force) {
    pendingTimestamp_ = timestamp;
    engine::Log::Info("[CloudSaveWrapper] NeedCloudRestorePopUp");
    MarkRestore();
    return;
  }
  engine::Log::Info("[CloudSaveWrapper] abort restoring");
  ApplyPatch();
}

void CloudSaveWrapper::MarkRestore() {
  if (gameManager_) gameManager_->NeedCloudRestorePopUp();
}

bool CloudSaveWrapper::HoldSave() {
  if (!pendingTimestamp_) return false;
  // Logged once per hold, however many saves are asked for meanwhile; they become one save when
  // the restore is settled.
  if (!heldSave_) engine::Log::Info("[CloudSaveWrapper] cloud save held while a restore waits");
  heldSave_ = true;
  return true;
}

// The restore is settled: the server's timestamp is stored, and a held save goes out.
void CloudSaveWrapper::SettleRestore() {
  if (!pendingTimestamp_) return;
  const int64_t timestamp = *pendingTimestamp_;
  // The mark is cleared before SaveInCloud, whose HoldSave test would otherwise hold the save
  // again. The time is stored before it too, as the outgoing form reads it.
  pendingTimestamp_.reset();
  SaveCloudTimestamp(timestamp);
  if (heldSave_) {
    heldSave_ = false;
    if (cloudSaveService_) cloudSaveService_->SaveInCloud();
  }
}

void CloudSaveWrapper::DeclineRestore() { SettleRestore(); }

void CloudSaveWrapper::SetStateData() {
  // Even with nothing to write, the restore is settled, or saves would stay held.
  if (!cloudSave_ || !gameManager_ || !gameManager_->pdCollector) {
    SettleRestore();
    return;
  }
  // Stored with the restored records: the next save goes from the server's state.
  if (pendingTimestamp_) gameManager_->pdCollector->playerDataU11.cloudSaveTime = *pendingTimestamp_;
  WriteRecords(*cloudSave_);
  // The patch comes after the records, which could otherwise overwrite what it grants.
  ApplyPatch();
  restored_ = true;
  engine::Log::Info("[CloudSaveWrapper] restored");
  SettleRestore();
}

void CloudSaveWrapper::WriteRecords(const CloudSave& c) {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  const CloudSaveLimits limits = Limits();
  PlayerDataCollectorModule& records = *gameManager_->pdCollector;
  // Every change is made on copies and written at once, so nothing is half restored.
  PlayerData d = records.playerData;
  PlayerDataU2 u2 = records.playerDataU2;
  PlayerDataU4 u4 = records.playerDataU4;
  PlayerDataU5 u5 = records.playerDataU5;
  PlayerDataU7 u7 = records.playerDataU7;
  PlayerDataU8 u8 = records.playerDataU8;

  d.coins = c.coins;
  d.treesMaxHeight = c.treesMaxHeight;
  d.treesFlagHeight = c.treesFlagHeight;
  d.endlessTotalObjects = c.endlessTotalObjects;
  d.meditationMaxThrust = c.meditationMaxThrust;
  d.targetMaxCombo = c.targetMaxCombo;
  d.gachaOpenCount = c.gachaOpenCount;
  d.gachaWeaponsCount = c.gachaWeaponsCount;
  d.throws = c.throws;
  u4.dailyPrizeDay = c.dailyPrizeDay;
  u4.fightLevel = c.fightLevel;
  u4.maxFightLevel = c.maxFightLevel;
  u2.allEarnedCoins = c.allEarnedCoins;
  u2.droneKickedCount = c.droneKickedCount;
  u2.goldenBagCount = c.goldenBagCount;
  u2.raceTotalObjects = c.raceTotalObjects;
  u2.raceTotalWeapons = c.raceTotalWeapons;
  u2.raceWeaponsIndex = c.raceWeaponsIndex;
  u2.raceLives = c.raceLives;
  u2.raceWeaponSaveIndex = c.raceWeaponSaveIndex;
  u5.anySubscriptionWasActivated = c.anySubscriptionWasActivated;
  u5.raceScissors = c.raceScissors;
  u7.boomLevel = c.boomLevel;
  u7.maxBoomLevel = c.maxBoomLevel;
  u7.boomRocketsCount = c.boomRocketsCount;
  u8.premiumWasActivated = c.premiumWasActivated;
  // attemptsPower and noAds can be turned on by a restore but not off: a local true outlasts a
  // false in the save.
  if (!u7.attemptsPower) u7.attemptsPower = c.attemptsPower;
  if (!d.noAds) d.noAds = c.noAds;

  d.basicWeapons = WeaponNumbers(c.basicWeapons, 2, limits.weapons);
  // The all-weapons grant also lists number 1 here.
  d.allWeapons = WeaponNumbers(c.allWeapons, 1, limits.weapons);
  d.achivmentStates.clear();
  for (int state : c.achivmentStates) d.achivmentStates.push_back(static_cast<AchivmentState>(state));
  // A save without this list leaves the local one as it is.
  if (c.hasSubscriptionWeapons) u5.subscriptionWeapons = WeaponNumbers(c.subscriptionWeapons, 1, limits.weapons);
  for (size_t i = 0; i < std::min(d.weaponStates.size(), c.weaponStates.size()); ++i) {
    // Only slots closed here take the cloud's state, so an open weapon is not closed again.
    // Selected comes in as Open, so a restore adds no second selected weapon.
    if (d.weaponStates[i] != ItemState::Closed) continue;
    const auto state = static_cast<ItemState>(c.weaponStates[i]);
    d.weaponStates[i] = state == ItemState::Selected ? ItemState::Open : state;
  }
  for (size_t i = 0; i < std::min(d.weaponsAdsPrice.size(), c.weaponsAdsPrice.size()); ++i)
    d.weaponsAdsPrice[i] = static_cast<float>(c.weaponsAdsPrice[i]);

  records.playerData = std::move(d);
  records.playerDataU2 = std::move(u2);
  records.playerDataU4 = std::move(u4);
  records.playerDataU5 = std::move(u5);
  records.playerDataU7 = std::move(u7);
  records.playerDataU8 = std::move(u8);

  // The refreshes come after the records are in place, so whatever they read there is the restored
  // state. A missing manager is skipped.
  if (ShopManager* shop = ServiceProvider::ShopManager()) shop->LoadShopData(true);
  if (AchivmentsManager* achievements = ServiceProvider::AchivmentsManager()) achievements->LoadAchivmentsData();
  if (gameManager_->firstDateModule) gameManager_->firstDateModule->SetFinished();
  if (ModesManager* modes = ServiceProvider::ModesManager()) modes->UnlockOnlyPlayableModes();
  gameManager_->SetMoney(1);
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->InitAdsButtons();
}

std::vector<std::string> CloudSaveWrapper::AppliedPatchIds() const {
  std::vector<std::string> ids;
  // A value that does not parse or is not an array counts as an empty list, and entries that are
  // not text are skipped.
  const auto parsed = engine::ParseJson(engine::Preferences::Main().GetString(kPatchIdsKey, "[]"));
  if (parsed && parsed->is_array())
    for (const auto& id : *parsed)
      if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

void CloudSaveWrapper::RememberPatchId(const std::string& id) {
  std::vector<std::string> ids = AppliedPatchIds();
  ids.push_back(id);
  // Ids are appended at the back, so the oldest are dropped: one over the limit removes the first.
  if (ids.size() > kKeptPatchIds) ids.erase(ids.begin(), ids.end() - kKeptPatchIds);
  engine::Preferences::Main().SetString(kPatchIdsKey, engine::Json(ids).dump());
}

void CloudSaveWrapper::ApplyPatch() {
  if (!statePatch_) return;
  // Copied and cleared first, so a second call finds no patch. One without custom resources is
  // dropped at this point.
  const CloudSaveStatePatch patch = *statePatch_;
  statePatch_.reset();
  if (!patch.hasCustomResources) return;
  if (!patch.id.empty()) {
    const std::vector<std::string> applied = AppliedPatchIds();
    if (std::find(applied.begin(), applied.end(), patch.id) != applied.end()) {
      engine::Log::Info("[CloudSaveWrapper] patch " + patch.id + " was applied before; not granted again");
      return;
    }
    // Remembered before the grant is shown, so a patch sent again is never granted twice.
    RememberPatchId(patch.id);
    if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->SavePlayerData();
    else engine::Preferences::Main().Save();
  }
  RewardWindow* rewards = ServiceProvider::RewardWindow();
  const int weapons = gameManager_ ? gameManager_->GetAllWeaponsCount() : 0;
  // At most one of the three is granted. Patch numbers start at 1 and indexes at 0: with 50
  // weapons, knife 1 to 49 gives index 0 to 48, and 50 falls through to the gold test.
  if (patch.knife >= 1 && patch.knife <= weapons - 1) {
    if (rewards) rewards->ButtonCollectGift({.prizeType = PrizeType::Knife, .knifeIndex = patch.knife - 1}, nullptr);
  } else if (patch.gold != 0) {
    // Any gold other than 0 ends the choice here, so -5 is only logged and the achievement is not
    // looked at.
    if (patch.gold >= 1 && patch.gold <= patchGoldCap && rewards)
      rewards->ButtonCollectGift({.prizeType = PrizeType::Money, .coinsAmount = patch.gold}, nullptr);
    else if (patch.gold < 1 || patch.gold > patchGoldCap)
      engine::Log::Warning("[CloudSaveWrapper] patch gold " + std::to_string(patch.gold) + " is outside 1 to " +
                           std::to_string(patchGoldCap) + "; not granted");
  } else if (patch.achievement >= 1 && patch.achievement <= achievementCount) {
    if (AchivmentsManager* achievements = ServiceProvider::AchivmentsManager())
      achievements->NewAchivment(patch.achievement - 1, true);
  }
}

void CloudSaveWrapper::TryUseStorageCloudSave() {
  if (cloudStorageControl_)
    cloudStorageControl_->TryGetCloudSaveData([this](std::optional<CloudSave> save) { SetStorageCloudSave(std::move(save)); });
}

void CloudSaveWrapper::SetStorageCloudSave(std::optional<CloudSave> save) {
  if (!save) return;
  // Kept even after an earlier restore, but the player is asked only if none was applied yet. No
  // pending time is set here, so this offer alone holds no saves.
  cloudSave_ = std::move(save);
  if (!restored_) MarkRestore();
}

}  // namespace thunk
