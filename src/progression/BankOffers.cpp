/*
 * Keeps one fixed list of offers whose index ties together the buttons, the labels and the pending
 * purchase. Init writes the tiles from the store's and the game manager's state, and Update calls
 * it again when premium or the club changes. ButtonOffer stores an index and opens the window;
 * ButtonConfirm takes that index, asks the store for the product and, once the store accepts,
 * hands the offer to Grant. ButtonCancel drops the index instead.
 */
#include "progression/BankOffers.h"

#include "screens/FirstDateGates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "progression/GoldenShopControl.h"
#include "progression/ShopItems.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"

namespace thunk {

namespace {

// Fills in the first "{0}" alone; a text without one comes back unchanged, so a translation may
// leave the number out.
std::string WithNumber(std::string text, int number) {
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

}  // namespace

// Built once, on the first call. The order is a contract with the scene: 0 to 3 are the coin
// packs, 4 to 7 no-ads, starter pack, premium and club, 8 to 23 the weapon packs, and weapon id 0
// stands at 24. An offer put in the middle shifts the buttons and labels after it.
const std::vector<BankOffers::Offer>& BankOffers::All() {
  static const std::vector<Offer> offers = [] {
    std::vector<Offer> all;
    for (int coins : {5000, 25000, 50000, 100000}) all.push_back({Kind::Coins, coins});
    for (Kind kind : {Kind::NoAds, Kind::StarterPack, Kind::Premium, Kind::Club}) all.push_back({kind, 0});
    for (int pack = 1; pack <= 16; ++pack) all.push_back({Kind::WeaponsPack, pack});
    for (int id = 0; id < ShopItem::kNoGrantId; ++id) all.push_back({Kind::Weapon, id});
    return all;
  }();
  return offers;
}

void BankOffers::Awake() {
  gameManager = ServiceProvider::GameManager();
  shopManager = ServiceProvider::ShopManager();
  guiManager = ServiceProvider::GuiManager();
  bank = ServiceProvider::GoldenShopControl();
}

void BankOffers::Update() {
  // Compares with the state the tiles were last written for. Init copies the new state into both
  // fields, so one change leads to one rewrite and not to one per frame.
  if (gameManager && (gameManager->PremiumActivated != shownPremium_ || gameManager->ProfessionalClubActivated != shownClub_))
    Init();
}

bool BankOffers::Selling() const { return platform::Platform::Current().Store().Sells(); }

// True just for a running premium or club. Product, Name and ButtonConfirm ask this to tell an
// offer to end from an offer to start.
bool BankOffers::Active(const Offer& offer) const {
  if (!gameManager) return false;
  if (offer.kind == Kind::Premium) return gameManager->PremiumActivated;
  if (offer.kind == Kind::Club) return gameManager->ProfessionalClubActivated;
  return false;
}

// The numbered ids are built from the offer's value: the 5000 coin pack is "coins_5000" and pack 3
// is "weapons_pack_3". ButtonConfirm passes the result to the store, so a change here changes what
// is asked for.
std::string BankOffers::Product(const Offer& offer) const {
  switch (offer.kind) {
    case Kind::Coins: return "coins_" + std::to_string(offer.value);
    case Kind::WeaponsPack: return "weapons_pack_" + std::to_string(offer.value);
    case Kind::Weapon: return "weapon_" + std::to_string(offer.value);
    case Kind::NoAds: return "no_ads";
    case Kind::StarterPack: return "starter_pack";
    case Kind::Premium: return Active(offer) ? "premium_end" : "premium";
    case Kind::Club: return Active(offer) ? "club_end" : "club";
  }
  return {};
}

std::string BankOffers::Name(const Offer& offer) const {
  using L = LocalizationManager;
  switch (offer.kind) {
    case Kind::Coins: return std::to_string(offer.value) + " " + L::GetTextByKey("p_coins");
    case Kind::WeaponsPack: return WithNumber(L::GetTextByKey("gs_offer_pack"), offer.value);
    case Kind::Weapon: {
      const ShopItem* item = shopManager && shopManager->shopData ? shopManager->shopData->GetByGrantId(offer.value) : nullptr;
      // Without shop data, or with no item for this grant id, the label shows the product id, such
      // as "weapon_7", rather than staying empty.
      return item ? item->name : Product(offer);
    }
    case Kind::NoAds: return L::GetTextByKey("gs_offer_noads");
    case Kind::StarterPack: return L::GetTextByKey("gs_offer_starter");
    case Kind::Premium: return L::GetTextByKey(Active(offer) ? "gs_offer_premium_end" : "gs_offer_premium");
    case Kind::Club: return L::GetTextByKey(Active(offer) ? "gs_offer_club_end" : "gs_offer_club");
  }
  return {};
}

void BankOffers::Init() {
  // Comes before the labels, because Name looks the weapons up in the shop data.
  if (shopManager) shopManager->LoadShopData(false);
  if (gameManager) {
    shownPremium_ = gameManager->PremiumActivated;
    shownClub_ = gameManager->ProfessionalClubActivated;
  }
  const bool selling = Selling();
  const auto& offers = All();
  for (size_t i = 0; i < offers.size(); ++i) {
    // The scene may hold fewer buttons or labels than there are offers; the bounds and null tests
    // skip the missing ones. SetInteractable is called just when the value differs.
    if (i < buttons.size() && buttons[i] && buttons[i]->Interactable() != selling) buttons[i]->SetInteractable(selling);
    if (i >= labels.size() || !labels[i]) continue;
    const Offer& offer = offers[i];
    // The tiles are small: a coin pack shows its amount, a weapon pack its number.
    if (offer.kind == Kind::Coins || offer.kind == Kind::WeaponsPack)
      labels[i]->SetText(std::to_string(offer.value));
    else
      labels[i]->SetText(Name(offer));
  }
  if (grid) grid->SetAlpha(selling ? 1.f : 0.5f);
  if (noteText) noteText->SetText(LocalizationManager::GetTextByKey(selling ? "gs_test_note" : "gs_not_sold"));
}

void BankOffers::ButtonOffer(int index) {
  if (index < 0 || index >= static_cast<int>(All().size())) {
    engine::Log::Error("[BankOffers] no offer " + std::to_string(index));
    return;
  }
  if (!Selling() || !guiManager) return;
  // While the window is open another tile must not replace pending_, or the confirm would buy
  // something other than the name on show.
  if (guiManager->Live(purchaseWindow.Get())) return;
  SoundManager::Play("guiTap");
  pending_ = index;
  if (purchaseName) purchaseName->SetText(Name(All()[static_cast<size_t>(index)]) + "\n\n" +
                                          LocalizationManager::GetTextByKey("gs_test_note"));
  guiManager->OpenPopUp(purchaseWindow.Get());
}

void BankOffers::ButtonCancel() {
  if (!guiManager || !guiManager->Live(purchaseWindow.Get())) return;
  SoundManager::Play("guiTap");
  pending_ = -1;
  guiManager->ClosePopUp(purchaseWindow.Get());
}

void BankOffers::ButtonConfirm() {
  if (!guiManager || !guiManager->Live(purchaseWindow.Get()) || pending_ < 0) return;
  SoundManager::Play("guiTap");
  // The offer is taken out before pending_ is cleared, and pending_ is cleared before the window
  // closes, so a second confirm finds -1 and stops.
  const Offer offer = All()[static_cast<size_t>(pending_)];
  pending_ = -1;
  guiManager->ClosePopUp(purchaseWindow.Get());
  const std::string product = Product(offer);
  // Nothing is granted until the store has accepted the product. A refusal leaves the window
  // closed and pending_ empty, so the player has to start from the tile again.
  if (!platform::Platform::Current().Store().Purchase(product)) {
    engine::Log::Error("[BankOffers] the store refused " + product + ": nothing granted");
    return;
  }
  // Active is read before Grant switches the state: if premium is running now, ending is true and
  // Grant calls Premium(false).
  Grant(offer, Active(offer));
  engine::Log::Info("[BankOffers] granted " + product);
  Init();
}

void BankOffers::Grant(const Offer& offer, bool ending) {
  if (!gameManager || !bank) return;
  switch (offer.kind) {
    case Kind::Coins:
      // The numbers of the SetCoins methods don't follow the amounts: 25000 is the first and 5000
      // the second. Whatever is not matched, in this list 100000, goes to the fourth, so a new
      // pack needs its own branch.
      if (offer.value == 25000) bank->SetCoins1();
      else if (offer.value == 5000) bank->SetCoins2();
      else if (offer.value == 50000) bank->SetCoins3();
      else bank->SetCoins4();
      break;
    case Kind::WeaponsPack: bank->SetWeaponsPack(offer.value, true); break;
    case Kind::Weapon:
      if (shopManager) shopManager->GrantWeapon(offer.value);
      break;
    case Kind::NoAds:
      gameManager->NoAdsPurchased();
      if (gameManager->FirstDateState() > first_date_gates::kGameOpenAbove) bank->SetPopupBuyComplete();
      break;
    case Kind::StarterPack: gameManager->StarterPackPurchased(); break;
    case Kind::Premium: gameManager->Premium(!ending); break;
    case Kind::Club: gameManager->ProfessionalClub(!ending); break;
  }
  // Some grants save nothing themselves (the starter pack, a single weapon off its screen).
  if (gameManager->pdCollector) gameManager->pdCollector->SavePlayerData();
}

}  // namespace thunk
