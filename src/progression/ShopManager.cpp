// Weapon shop: start, load and save, the list rebuild, the grants.
#include "progression/ShopManager.h"

#include <string>

#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "play/ParticlesManager.h"
#include "progression/AchivmentsControl.h"
#include "progression/ShopCardLook.h"
#include "progression/ShopRecords.h"
#include "progression/ShopSale.h"
#include "progression/ShopSets.h"
#include "screens/GuiManager.h"

namespace thunk {

// GuiManager and ParticlesManager are fetched only here, while LoadShopData looks up GameManager
// again if it is still null. Later code tests each of them before use, so a missing service means
// no records, a balance of 0 or no particles.
void ShopManager::Awake() {
  gameManager = ServiceProvider::GameManager();
  guiManager = ServiceProvider::GuiManager();
  particlesManager = ServiceProvider::ParticlesManager();
}

void ShopManager::Start() {
  InitShop(true);
  StartTask(CheckSavedAchievements());
}

// Five seconds in: the basic-weapons and all-weapons achievements of a profile that already
// owns them.
engine::Task ShopManager::CheckSavedAchievements() {
  co_await engine::WaitForSeconds(5);
  // Tested after the wait, so a catalogue that loads within the five seconds still counts.
  if (!shopData) co_return;
  AchivmentsControl* achievements = AchivmentsControl::Instance();
  // The first closed weapon ends the task, so reaching index i means weapons 0 to i are all owned.
  // Achievement 14 is therefore set once the first kBasicMaxNumber weapons are open, even if a
  // later one is closed, while 19 needs the whole list.
  for (int i = 0; i < shopData->Length(); ++i) {
    if (shopData->Item(i).IsClosed()) co_return;
    if (i == ShopRecords::kBasicMaxNumber - 1 && achievements) achievements->SetAchievment(14);
  }
  if (achievements) achievements->SetAchievment(19);
}

PlayerData* ShopManager::Data() const {
  return gameManager && gameManager->pdCollector ? &gameManager->pdCollector->playerData : nullptr;
}

int ShopManager::Coins() const { return gameManager && gameManager->pdCollector ? gameManager->Coins() : 0; }

int ShopManager::FirstDateState() const { return gameManager ? gameManager->FirstDateState() : 0; }

bool ShopManager::WeaponsScreenShown() const {
  return guiManager && guiManager->GetCurrentGuiState() == GuiState::Weapons;
}

// The loaded flag is raised only at the very end, so after a failed first load the next unforced
// call tries again. A forced reload that fails returns before anything is replaced, and the
// previous catalogue stays in use.
void ShopManager::LoadShopData(bool force) {
  if (shopDataLoaded && !force) return;
  if (!gameManager) gameManager = ServiceProvider::GameManager();
  PlayerData* data = Data();
  if (!data) {
    engine::Log::Error("[ShopManager] LoadShopData: no player records");
    return;
  }
  std::optional<ShopItems> loaded = ShopItems::Load();
  if (!loaded) return;  // logged; the records stay as saved
  // Both pointers refer to weapons inside the old catalogue and would dangle once it is replaced,
  // so they are cleared before the move.
  curItem = nullptr;
  videoItem_ = nullptr;
  shopData = std::move(loaded);
  // The records go in before the cards are bound, because BindCards writes price texts from the
  // items and a video weapon's price comes from its saved count.
  if (ShopRecords::Load(*shopData, *data))
    engine::Log::Info("[ShopManager] video prices rebuilt for " + std::to_string(data->weaponsAdsPrice.size()) +
                      " video weapons");
  BindCards();
  shopDataLoaded = true;
}

// Copies the catalogue state into the in-memory records every time; the two flags decide whether
// those records also go to storage and to the cloud. With both false, as in ShowWeapon, a later
// call has to write them out.
void ShopManager::SaveShopData(bool savePlayerData, bool saveInCloud) {
  PlayerData* data = Data();
  if (!shopData || !data) return;
  ShopRecords::Save(*shopData, *data);
  // A non-null Data() already proves that gameManager and pdCollector exist.
  PlayerDataCollectorModule* store = gameManager->pdCollector.Get();
  if (savePlayerData) store->SavePlayerData();
  if (saveInCloud) store->SaveInCloud();
}

void ShopManager::InitShop(bool isOnSelected) {
  PlayerData* data = Data();
  if (!shopData || !data) return;
  // Reset on each rebuild, since the loop below only ever lowers it and an old value could hide a
  // new, higher minimum.
  minCost = kNoMinCost;
  // The draw comes before the card loop so that every card is styled with the sale flags already
  // settled. The weapon that just left the sale gets its plain price text back first.
  const ShopSale::Draw draw =
      ShopSale::Run(*shopData, data->lastNewSale, engine::Clock::Main().UtcNow(), engine::Random::Main());
  if (draw.previous) ShopCardLook::WritePlainPrice(*draw.previous);
  ShopCardLook::WriteOwnedCount(*this);
  if (giftGo) giftGo->SetActive(false);

  // A save without a Selected weapon plays the first one.
  if (!shopData->GetSelected() && shopData->Length() > 0) shopData->Item(0).state = ItemState::Selected;

  const int coins = Coins();
  for (ShopItem& item : shopData->list) {
    ShopCardLook::Apply(*this, item, coins);
    // Reached for the single Selected weapon, which the fallback above guarantees in a catalogue
    // that is not empty. ShowWeapon also saves the state into the records, and it doesn't call
    // InitShop, so there is no recursion.
    if (item.state == ItemState::Selected) {
      curItem = &item;
      if (isOnSelected) {
        ShowWeapon(item, false);
        ShopCardLook::ScrollTo(*this, item.number);
      }
    }
    if (item.priceType != PriceType::InGame) continue;
    // Keeps the lowest coin price among closed weapons that the balance can't cover. With 100
    // coins and closed weapons at 80, 250 and 150, the 80 is skipped, 250 is taken first and 150
    // replaces it.
    if (item.price > static_cast<float>(coins) && (minCost == 0 || (item.IsClosed() && item.price < minCost))) {
      minCost = item.price;
      RecalcAvailable(coins);
    }
  }
}

void ShopManager::NeedInitShop(bool isOnSelected) {
  if (WeaponsScreenShown() && FirstDateState() > kShopOpenState) InitShop(isOnSelected);
}

// Compares a balance with the minCost of the last InitShop: at minCost 150, a call with 120 does
// nothing and one with 150 starts the mark.
void ShopManager::RecalcAvailable(int coins) {
  if (minCost == 0 || minCost > static_cast<float>(coins)) return;
  // Stopping the pending task first keeps a single mark running; repeated calls restart its
  // one-second wait.
  StopTask(markTask_);
  markTask_ = StartTask(MarkWeaponsButton());
}

void ShopManager::WeaponsShopButtonNotify() {
  StopTask(markTask_);
  markTask_ = StartTask(MarkWeaponsButton());
}

engine::Task ShopManager::MarkWeaponsButton() {
  co_await engine::WaitForSeconds(1);
  weaponsButtonMarked = true;
}

// --- grants -----------------------------------------------------------------------------

ShopGrants ShopManager::Grants() {
  // Dereferences the catalogue and the record store unchecked, so callers must have established
  // both, as ReadyGrants does.
  PlayerDataCollectorModule* store = gameManager->pdCollector.Get();
  return ShopGrants(*shopData, store->playerData, store->playerDataU5, store->playerDataU8, *this);
}

// Gives the grants below a common entry: it loads the catalogue on first use, so a grant may
// arrive before the shop was opened.
std::optional<ShopGrants> ShopManager::ReadyGrants(const char* operation) {
  LoadShopData(false);
  if (!shopData || !gameManager || !gameManager->pdCollector) {
    engine::Log::Error(std::string("[ShopManager] ") + operation + ": no catalogue loaded");
    return std::nullopt;
  }
  return Grants();
}

// Like the wrappers that follow, this falls back to a harmless result when the grants aren't
// ready: false here, nothing for the void ones.
bool ShopManager::GetWeapon(int index, bool setSelected, bool isNew) {
  std::optional<ShopGrants> grants = ReadyGrants("GetWeapon");
  return grants ? grants->GetWeapon(index, setSelected, isNew) : false;
}
void ShopManager::SetNew(int index) {
  if (std::optional<ShopGrants> grants = ReadyGrants("SetNew")) grants->SetNew(index);
}
bool ShopManager::Exists(int index) {
  std::optional<ShopGrants> grants = ReadyGrants("Exists");
  return grants ? grants->Exists(index) : false;
}
void ShopManager::GetWeaponsPack(std::span<const int> indexes) {
  if (std::optional<ShopGrants> grants = ReadyGrants("GetWeaponsPack")) grants->GetWeaponsPack(indexes);
}
void ShopManager::GetAllWeapons() {
  if (std::optional<ShopGrants> grants = ReadyGrants("GetAllWeapons")) grants->GetAllWeapons();
}
void ShopManager::GetDailyPrizePack() {
  if (std::optional<ShopGrants> grants = ReadyGrants("GetDailyPrizePack")) grants->GetDailyPrizePack();
}
void ShopManager::GetAchievementPack() {
  if (std::optional<ShopGrants> grants = ReadyGrants("GetAchievementPack")) grants->GetAchievementPack();
}
void ShopManager::LockDailyPrizePack() {
  if (std::optional<ShopGrants> grants = ReadyGrants("LockDailyPrizePack")) grants->LockDailyPrizePack();
}
void ShopManager::LockAllWeapons() {
  if (std::optional<ShopGrants> grants = ReadyGrants("LockAllWeapons")) grants->LockAllWeapons();
}
void ShopManager::GetVideoCostWeapons() {
  if (std::optional<ShopGrants> grants = ReadyGrants("GetVideoCostWeapons")) grants->GetVideoCostWeapons();
}
void ShopManager::GetGrantWeapons() {
  if (std::optional<ShopGrants> grants = ReadyGrants("GetGrantWeapons")) grants->GetGrantWeapons();
}
void ShopManager::GetProfessionalClubWeapons() {
  if (std::optional<ShopGrants> grants = ReadyGrants("GetProfessionalClubWeapons")) grants->GetProfessionalClubWeapons();
}
void ShopManager::LockProfessionalClubWeapons() {
  if (std::optional<ShopGrants> grants = ReadyGrants("LockProfessionalClubWeapons")) grants->LockProfessionalClubWeapons();
}
void ShopManager::GetPremiumWeapons() {
  if (std::optional<ShopGrants> grants = ReadyGrants("GetPremiumWeapons")) grants->GetPremiumWeapons();
}
void ShopManager::LockPremiumWeapons() {
  if (std::optional<ShopGrants> grants = ReadyGrants("LockPremiumWeapons")) grants->LockPremiumWeapons();
}
void ShopManager::UpdateAvailableIndex() {
  if (std::optional<ShopGrants> grants = ReadyGrants("UpdateAvailableIndex")) grants->UpdateAvailableIndex();
}
bool ShopManager::IsAvailableRewardWeapons() {
  std::optional<ShopGrants> grants = ReadyGrants("IsAvailableRewardWeapons");
  return grants ? grants->IsAvailableRewardWeapons() : false;
}
bool ShopManager::IsAvailableAnyRewardWeapons() {
  std::optional<ShopGrants> grants = ReadyGrants("IsAvailableAnyRewardWeapons");
  return grants ? grants->IsAvailableAnyRewardWeapons() : false;
}
// Without a catalogue the result is -1, which is no valid index, so callers must check it before
// use.
int ShopManager::TakeFightRewardIndex() {
  std::optional<ShopGrants> grants = ReadyGrants("TakeFightRewardIndex");
  return grants ? grants->TakeFightRewardIndex(engine::Random::Main()) : -1;
}
int ShopManager::TakeBoomRewardIndex() {
  std::optional<ShopGrants> grants = ReadyGrants("TakeBoomRewardIndex");
  return grants ? grants->TakeBoomRewardIndex(engine::Random::Main()) : -1;
}
std::vector<ShopItem*> ShopManager::GetAllClosedVideoCostWeapons() {
  LoadShopData(false);
  return shopData ? shopData->GetAllClosedVideoCostWeapons() : std::vector<ShopItem*>{};
}

int ShopManager::OwnedCount() const {
  PlayerData* data = Data();
  return data ? ShopRecords::OwnedCount(*data, AllWeaponsCount()) : 1;
}

void ShopManager::UnlockFirstDateKnife(bool fullUnlock) {
  LoadShopData(false);
  if (!shopData || !shopData->HasIndex(shop_sets::kFirstDateKnife)) {
    engine::Log::Error("[ShopManager] UnlockFirstDateKnife: no catalogue loaded");
    return;
  }
  ShopItem& item = shopData->Item(shop_sets::kFirstDateKnife);
  // An already owned knife is not granted again, but a full unlock still refreshes its card,
  // announces it and saves.
  if (item.IsClosed()) Grants().GetWeapon(item, true, false);
  if (!fullUnlock) return;
  if (giftGo) giftGo->SetActive(false);
  ShopCardLook::Apply(*this, item, Coins());
  AnnounceWeapon(item);
  ShopCardLook::WriteOwnedCount(*this);
  SaveShopData(true, false);
}

void ShopManager::GrantWeapon(int id) {
  LoadShopData(false);
  if (!shopData) {
    engine::Log::Error("[ShopManager] GrantWeapon: no catalogue loaded");
    return;
  }
  // The "none" id is filtered out before the lookup, so weapons that carry it can never be matched
  // by it.
  ShopItem* item = id == ShopItem::kNoGrantId ? nullptr : shopData->GetByGrantId(id);
  if (!item) {
    engine::Log::Warning("[ShopManager] GrantWeapon: no weapon carries grant id " + std::to_string(id));
    return;
  }
  // With the Weapons screen open the grant takes the buy path, which selects the weapon, plays the
  // effects and rebuilds the list. Elsewhere it is unlocked without being selected, and only the
  // in-memory records are updated.
  if (WeaponsScreenShown() && FirstDateState() > kShopOpenState) {
    curItem = item;
    Buy(*item, BuyRoad::Grant);
  } else {
    Grants().GetWeapon(*item, false, false);
    SaveShopData(false, false);
  }
}

// The achievements object takes the ownership report when it exists; otherwise the number goes
// straight into the owned lists, where duplicates are ignored.
void ShopManager::CheckWeapon(int number) {
  if (AchivmentsControl* achievements = AchivmentsControl::Instance())
    achievements->CheckWeapon(number);
  else if (PlayerData* data = Data())
    ShopRecords::AddOwned(*data, number);
}

void ShopManager::AnnounceWeapon(const ShopItem& item) {
  // Numbers start at 1 and the event takes an index from 0, so weapon number 5 is announced as 4.
  EventManager::ChangeWeapon(item.number - 1, item.coinsRatio, item.weight);
}

}  // namespace thunk
