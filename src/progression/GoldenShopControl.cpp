/*
 * Runs the bank screen: coins for watching a video, bought coins, and bought weapon packs. Init
 * prepares the buttons and the reward amount, and Update keeps the video button in step with the
 * ad module while the screen shows. The video path goes from GetCoinsButtonReward through the ad
 * callback to GetCoinsReward, which pays, stamps the time and saves. GrantCoins and SetWeaponsPack
 * apply purchases and hold back their pop-ups until the first-date state has passed its gate.
 */
#include "progression/GoldenShopControl.h"

#include <string>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/BankOffers.h"
#include "progression/ShopManager.h"
#include "progression/ShopSets.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "screens/FirstDateGates.h"

namespace thunk {

namespace {

std::string CoinsLine(int coins) { return std::to_string(coins) + " " + LocalizationManager::GetTextByKey("p_coins"); }

}  // namespace

void GoldenShopControl::Awake() {
  gameManager = ServiceProvider::GameManager();
  shopManager = ServiceProvider::ShopManager();
  guiManager = ServiceProvider::GuiManager();
}

// The ad front reports no readiness changes: while the bank shows, the button follows it.
void GoldenShopControl::Update() {
  if (guiManager && guiManager->GetCurrentGuiState() == GuiState::GoldenShop && gameManager && gameManager->adsModule)
    SetButtonGetCoinsRewardInteractable(gameManager->adsModule->IsRewardedVideoLoaded());
}

int GoldenShopControl::FirstDateState() const { return gameManager ? gameManager->FirstDateState() : 0; }

void GoldenShopControl::Init() {
  CalcCoinsReward();
  // No offerwall exists: the video button always shows.
  if (buttonGetCoinsOfferwallGo) buttonGetCoinsOfferwallGo->SetActive(false);
  if (buttonGetCoinsRewardGo) buttonGetCoinsRewardGo->SetActive(true);
  SetButtonGetCoinsRewardInteractable(gameManager && gameManager->adsModule && gameManager->adsModule->IsRewardedVideoLoaded());
  if (auto* offers = GetGameObject().GetComponent<BankOffers>()) offers->Init();
}

// The pause is the time elapsed between two instants, taken on the UTC clock, so neither a
// restart nor another time zone changes it.
void GoldenShopControl::CalcCoinsReward() {
  coinsReward = kCoinsReward;
  if (gameManager && gameManager->pdCollector) {
    // The comparison is strict, so a pause of exactly kLongPauseHours still gives the normal
    // amount. Without player data the normal amount stands as well.
    const double hours =
        engine::DateTime::SecondsBetween(gameManager->Data().lastShopGetCoins, engine::Clock::Main().UtcNow()) / 3600;
    if (hours > kLongPauseHours) coinsReward = kLongPauseCoinsReward;
  }
  if (coinsRewardText) coinsRewardText->SetText(std::to_string(coinsReward));
}

// Update calls this on every frame the bank shows, so the button is touched only when the value
// differs.
void GoldenShopControl::SetButtonGetCoinsRewardInteractable(bool value) {
  if (buttonGetCoinsReward && buttonGetCoinsReward->Interactable() != value) buttonGetCoinsReward->SetInteractable(value);
}

void GoldenShopControl::GetCoinsButtonReward() {
  SoundManager::Play("guiTap");
  if (!gameManager || !gameManager->adsModule || !gameManager->adsModule->IsRewardedVideoLoaded()) return;
  // Payment happens only in the callback. It holds a Ref because the screen may be gone when the
  // video ends.
  gameManager->adsModule->ShowRewardedVideo([self = engine::Ref<GoldenShopControl>(this)] {
    if (self) self->GetCoinsReward();
  }, "CoinsVideo");
}

// The amount is worked out again before paying, since the long pause may have been reached after
// Init ran. It is copied to a local because the last call recalculates coinsReward from the new
// stamp, and the label then shows what the next video pays. The pop-up still names the coins just
// paid.
void GoldenShopControl::GetCoinsReward() {
  if (!gameManager || !gameManager->pdCollector) return;
  CalcCoinsReward();
  const int coins = coinsReward;
  gameManager->SetMoney(coins);
  gameManager->Data().lastShopGetCoins = engine::Clock::Main().UtcNow();
  gameManager->pdCollector->SavePlayerData();
  if (shopManager) shopManager->NeedInitShop(false);
  if (earnedGold) earnedGold->SetText(CoinsLine(coins));
  if (guiManager) guiManager->OpenPopUp(popupEarnedGold.Get());
  CalcCoinsReward();
}

void GoldenShopControl::ButtonEarnedGoldOk() {
  // A press is ignored unless its pop-up is live, which also covers a missing GuiManager. The two
  // handlers below follow the same rule.
  if (!guiManager || !guiManager->Live(popupEarnedGold.Get())) return;
  SoundManager::Play("guiTap");
  guiManager->ClosePopUp(popupEarnedGold.Get());
}

void GoldenShopControl::ButtonBuyGoldOk() {
  if (!guiManager || !guiManager->Live(popupBuyGold.Get())) return;
  SoundManager::Play("guiTap");
  guiManager->ClosePopUp(popupBuyGold.Get());
}

void GoldenShopControl::ButtonBuyComplete() {
  if (!guiManager || !guiManager->Live(popupComplete.Get())) return;
  SoundManager::Play("guiTap");
  guiManager->ClosePopUp(popupComplete.Get());
}

// The coins are handed over whatever the first-date state is; only the message depends on it.
void GoldenShopControl::GrantCoins(int coins) {
  if (!gameManager) return;
  gameManager->SetPurchasedCoins(coins);
  if (shopManager) shopManager->NeedInitShop(false);
  if (FirstDateState() > first_date_gates::kGameOpenAbove) SetPopupBuyGold(coins);
}

// A pop-up already showing only takes the new text: the screen stays dimmed once.
void GoldenShopControl::SetPopupBuyGold(int coins) {
  if (buyGold) buyGold->SetText(CoinsLine(coins));
  if (guiManager) guiManager->OpenPopUp(popupBuyGold.Get());
}

void GoldenShopControl::SetPopupBuyComplete() {
  if (guiManager) guiManager->OpenPopUp(popupComplete.Get());
}

// The pack number is the index into the table, and slot 0 is null because packs start at 1. The
// flags are spread over several records, so pack 8 sets playerDataU3.weaponsPack8. There are no
// checks here: the caller must have ruled out numbers outside 1 to 16 and a missing collector.
void GoldenShopControl::SetPackFlag(int pack) {
  PlayerDataCollectorModule& d = *gameManager->pdCollector;
  PlayerData& p = d.playerData;
  bool* flags[] = {nullptr,
                   &p.weaponsPack1, &p.weaponsPack2, &p.weaponsPack3, &p.weaponsPack4, &p.weaponsPack5, &p.weaponsPack6,
                   &d.playerDataU1.weaponsPack7, &d.playerDataU3.weaponsPack8, &d.playerDataU4.weaponsPack9,
                   &d.playerDataU1.weaponsPack10, &d.playerDataU1.weaponsPack11, &d.playerDataU1.weaponsPack12,
                   &d.playerDataU1.weaponsPack13, &d.playerDataU5.weaponsPack14, &d.playerDataU5.weaponsPack15,
                   &d.playerDataU10.weaponsPack16};
  *flags[pack] = true;
}

// Hands over a weapon pack and records it. The range test comes first because SetPackFlag indexes
// its table with the number unchecked.
void GoldenShopControl::SetWeaponsPack(int pack, bool needMessage) {
  if (pack < 1 || pack > 16) {
    engine::Log::Error("[GoldenShopControl] no weapon pack " + std::to_string(pack));
    return;
  }
  if (!gameManager || !gameManager->pdCollector || !shopManager) return;
  const bool message = needMessage && FirstDateState() > first_date_gates::kGameOpenAbove;
  // Pack 13 takes the whole collection through GetAllWeapons, while the other packs take the set
  // looked up by their number.
  if (pack == 13) {
    shopManager->GetAllWeapons();
    shopManager->NeedInitShop(true);
    SetPackFlag(pack);
  } else {
    SetPackFlag(pack);
    shopManager->GetWeaponsPack(shop_sets::WeaponPack(pack));
    shopManager->NeedInitShop(true);
  }
  // Saved once, after both the flag and the weapons are set, so the record does not hold one
  // without the other.
  gameManager->pdCollector->SavePlayerData();
  if (message) {
    SetPopupBuyComplete();
    if (pack != 13) shopManager->WeaponsShopButtonNotify();  // marks the button after 1 s
  }
  // The event is sent even when the message was not wanted or was held back.
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->WeaponPackEvent(pack);
}

}  // namespace thunk
