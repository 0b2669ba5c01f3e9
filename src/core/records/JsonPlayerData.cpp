/*
 * Converts between the in-memory player record and its stored form, in both directions. Assign
 * copies a PlayerData into this struct and GetPlayerData builds a fresh PlayerData back; the dates
 * and the optional float pass through their wrapper types and the rest goes over as it is. The two
 * member lists mirror each other by hand, so a new field needs a line in both: one left out of
 * Assign keeps its earlier value here, and one left out of GetPlayerData comes back as the
 * PlayerData default, with no compile error in either case.
 */
#include "core/records/JsonPlayerData.h"

#include <utility>

namespace thunk {

// The members first take their initializers from the header, then Assign overwrites them, so
// construction and reuse share one conversion.
JsonPlayerData::JsonPlayerData(const PlayerData& data) { Assign(data); }

// Assigned member by member, so the lists keep their buffers.
void JsonPlayerData::Assign(const PlayerData& data) {
  saveVersion = data.saveVersion;
  coins = data.coins;
  purchasedCoins = data.purchasedCoins;
  treesMaxHeight = data.treesMaxHeight;
  treesFlagHeight = data.treesFlagHeight;
  endlessTotalObjects = data.endlessTotalObjects;
  meditationMaxThrust = data.meditationMaxThrust;
  targetMaxCombo = data.targetMaxCombo;
  lastGachaSpinDate = JsonDateTime(data.lastGachaSpinDate);
  lastBeesFalling = JsonDateTime(data.lastBeesFalling);
  lastShopGetCoins = JsonDateTime(data.lastShopGetCoins);
  lastNewSale = JsonDateTime(data.lastNewSale);
  lastEndlessNewRecordShare = JsonDateTime(data.lastEndlessNewRecordShare);
  gachaOpenCount = data.gachaOpenCount;
  gachaWeaponsCount = data.gachaWeaponsCount;
  basicWeapons = data.basicWeapons;
  allWeapons = data.allWeapons;
  throws = data.throws;
  meditationThrows = data.meditationThrows;
  treesThrows = data.treesThrows;
  endleesThrows = data.endleesThrows;
  targetThrows = data.targetThrows;
  rowThrows = data.rowThrows;
  gameVisit = data.gameVisit;
  weaponStates = data.weaponStates;
  weaponsNovelty = data.weaponsNovelty;
  weaponsSale = data.weaponsSale;
  weaponsAdsPrice = data.weaponsAdsPrice;
  achivmentStates = data.achivmentStates;
  noAds = data.noAds;
  starterPack = data.starterPack;
  weaponsPack1 = data.weaponsPack1;
  weaponsPack2 = data.weaponsPack2;
  weaponsPack3 = data.weaponsPack3;
  weaponsPack4 = data.weaponsPack4;
  weaponsPack5 = data.weaponsPack5;
  weaponsPack6 = data.weaponsPack6;
  genCountEndless = data.genCountEndless;
  endlessThrustCountFromGoldenBag = data.endlessThrustCountFromGoldenBag;
  // No value becomes the marker -999 and 12.5 stays 12.5, so the stored member is a plain float
  // with no separate flag.
  prevPosEndless = JsonNullableFloat(data.prevPosEndless);
  lastEndlessThrustedPlatformName = data.lastEndlessThrustedPlatformName;
  activePoolEndlessPos = data.activePoolEndlessPos;
  activePoolEndlessName = data.activePoolEndlessName;
  endlessGoldenBagPlatformsName = data.endlessGoldenBagPlatformsName;
  mediationTutor = data.mediationTutor;
  endlessTutor = data.endlessTutor;
  treesTutor = data.treesTutor;
  targetTutor = data.targetTutor;
  buyNewKnifeTutor = data.buyNewKnifeTutor;
  collectComboTutor = data.collectComboTutor;
  nextTapTutor = data.nextTapTutor;
  shopFirstTutor = data.shopFirstTutor;
  shopSecondTutor = data.shopSecondTutor;
  shopThirdTutor = data.shopThirdTutor;
  newModsTutor = data.newModsTutor;
  gotoNextModsTutor = data.gotoNextModsTutor;
  fullTutor = data.fullTutor;
  firstSwipeKnife = data.firstSwipeKnife;
  swipeTutor = data.swipeTutor;
  language = data.language;
}

// A copy of the lists, then the same conversion as a temporary's.
PlayerData JsonPlayerData::GetPlayerData() const& { return JsonPlayerData(*this).GetPlayerData(); }

// Callable only on an rvalue, because it gives away the lists and strings: afterwards this object
// can be destroyed or refilled by Assign, but the contents of its moved members are unspecified.
// The const overload reaches this body through its temporary copy, which is why that call does not
// recurse.
PlayerData JsonPlayerData::GetPlayerData() && {
  PlayerData data;
  data.saveVersion = saveVersion;
  // Overwrites the 100 that PlayerData gives itself, so a stored 0 stays 0 rather than turning
  // into a new player's coins.
  data.coins = coins;
  data.purchasedCoins = purchasedCoins;
  data.treesMaxHeight = treesMaxHeight;
  data.treesFlagHeight = treesFlagHeight;
  data.endlessTotalObjects = endlessTotalObjects;
  data.meditationMaxThrust = meditationMaxThrust;
  data.targetMaxCombo = targetMaxCombo;
  data.lastGachaSpinDate = lastGachaSpinDate.ToDateTime();
  data.lastBeesFalling = lastBeesFalling.ToDateTime();
  data.lastShopGetCoins = lastShopGetCoins.ToDateTime();
  data.lastNewSale = lastNewSale.ToDateTime();
  data.lastEndlessNewRecordShare = lastEndlessNewRecordShare.ToDateTime();
  data.gachaOpenCount = gachaOpenCount;
  data.gachaWeaponsCount = gachaWeaponsCount;
  // A named member is an lvalue even in an rvalue-qualified method, so without std::move these
  // lists would be copied.
  data.basicWeapons = std::move(basicWeapons);
  data.allWeapons = std::move(allWeapons);
  data.throws = throws;
  data.meditationThrows = meditationThrows;
  data.treesThrows = treesThrows;
  data.endleesThrows = endleesThrows;
  data.targetThrows = targetThrows;
  data.rowThrows = rowThrows;
  data.gameVisit = gameVisit;
  // PlayerData starts with one Selected entry here; the assignment replaces the whole list, so an
  // empty stored list comes back empty.
  data.weaponStates = std::move(weaponStates);
  data.weaponsNovelty = std::move(weaponsNovelty);
  data.weaponsSale = std::move(weaponsSale);
  data.weaponsAdsPrice = std::move(weaponsAdsPrice);
  data.achivmentStates = std::move(achivmentStates);
  data.noAds = noAds;
  data.starterPack = starterPack;
  data.weaponsPack1 = weaponsPack1;
  data.weaponsPack2 = weaponsPack2;
  data.weaponsPack3 = weaponsPack3;
  data.weaponsPack4 = weaponsPack4;
  data.weaponsPack5 = weaponsPack5;
  data.weaponsPack6 = weaponsPack6;
  data.genCountEndless = genCountEndless;
  data.endlessThrustCountFromGoldenBag = endlessThrustCountFromGoldenBag;
  // The test is for exactly -999: that gives no value, while 0 gives a present 0.
  data.prevPosEndless = prevPosEndless.ToOptional();
  data.lastEndlessThrustedPlatformName = std::move(lastEndlessThrustedPlatformName);
  data.activePoolEndlessPos = std::move(activePoolEndlessPos);
  data.activePoolEndlessName = std::move(activePoolEndlessName);
  data.endlessGoldenBagPlatformsName = std::move(endlessGoldenBagPlatformsName);
  // The tutorial flags start true in PlayerData, so a false from the stored form has to be written
  // over them.
  data.mediationTutor = mediationTutor;
  data.endlessTutor = endlessTutor;
  data.treesTutor = treesTutor;
  data.targetTutor = targetTutor;
  data.buyNewKnifeTutor = buyNewKnifeTutor;
  data.collectComboTutor = collectComboTutor;
  data.nextTapTutor = nextTapTutor;
  data.shopFirstTutor = shopFirstTutor;
  data.shopSecondTutor = shopSecondTutor;
  data.shopThirdTutor = shopThirdTutor;
  data.newModsTutor = newModsTutor;
  data.gotoNextModsTutor = gotoNextModsTutor;
  data.fullTutor = fullTutor;
  data.firstSwipeKnife = firstSwipeKnife;
  data.swipeTutor = swipeTutor;
  data.language = std::move(language);
  return data;
}

}  // namespace thunk
