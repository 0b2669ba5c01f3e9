/*
 * Holds the player record in the shape that goes to and from stored text, and names each member
 * for whatever reads or writes that text. For saving, a PlayerData goes through the constructor or
 * Assign, and Fields then hands out each name with its value; for loading, Fields gives access to
 * the members of a blank object and GetPlayerData turns the result into a PlayerData. The
 * declarations, Fields and the two conversions are separate lists, so a new member has to be added
 * to all of them.
 */
#pragma once
// The stored form of PlayerData: the same 60 fields in the same order, with the dates as
// JsonDateTime and prevPosEndless as JsonNullableFloat. It has no defaults of its own: a
// member absent from a stored text reads as zero, false or empty (so an old profile without
// "swipeTutor" reads it as false).
#include <string>
#include <vector>

#include "core/records/JsonDateTime.h"
#include "core/records/JsonNullableFloat.h"
#include "core/records/PlayerData.h"
#include "core/records/SerializableVector3.h"

namespace thunk {

// A default object is a blank for loading, not a new player: it has 0 coins and saveVersion 0,
// where a default PlayerData has 100 and 1. To get a new player's values in this form, convert a
// default PlayerData.
struct JsonPlayerData {
  int saveVersion = 0;
  int coins = 0;
  int purchasedCoins = 0;
  float treesMaxHeight = 0;
  float treesFlagHeight = 0;
  int endlessTotalObjects = 0;
  int meditationMaxThrust = 0;
  int targetMaxCombo = 0;
  // A default JsonDateTime is file time 0, the start of 1601, so a date left unset here is not the
  // 2000-01-01 that PlayerData starts with.
  JsonDateTime lastGachaSpinDate;
  JsonDateTime lastBeesFalling;
  JsonDateTime lastShopGetCoins;
  JsonDateTime lastNewSale;
  JsonDateTime lastEndlessNewRecordShare;
  int gachaOpenCount = 0;
  int gachaWeaponsCount = 0;
  std::vector<int> basicWeapons;
  std::vector<int> allWeapons;
  int throws = 0;
  int meditationThrows = 0;
  int treesThrows = 0;
  int endleesThrows = 0;
  int targetThrows = 0;
  int rowThrows = 0;
  int gameVisit = 0;
  std::vector<ItemState> weaponStates;
  // std::vector<bool> packs its elements as bits and yields proxies, so code that visits the list
  // cannot take a bool& to an element.
  std::vector<bool> weaponsNovelty;
  std::vector<bool> weaponsSale;
  std::vector<float> weaponsAdsPrice;
  std::vector<AchivmentState> achivmentStates;
  bool noAds = false;
  bool starterPack = false;
  bool weaponsPack1 = false;
  bool weaponsPack2 = false;
  bool weaponsPack3 = false;
  bool weaponsPack4 = false;
  bool weaponsPack5 = false;
  bool weaponsPack6 = false;
  int genCountEndless = 0;
  int endlessThrustCountFromGoldenBag = 0;
  // Its default is the value 0, not the marker, so an unset member turns into a present 0 and only
  // -999 turns into no value.
  JsonNullableFloat prevPosEndless;
  std::string lastEndlessThrustedPlatformName;
  std::vector<SerializableVector3> activePoolEndlessPos;
  std::vector<std::string> activePoolEndlessName;
  std::vector<std::string> endlessGoldenBagPlatformsName;
  // These 15 flags, down to swipeTutor, start as false, the opposite of their PlayerData defaults.
  bool mediationTutor = false;
  bool endlessTutor = false;
  bool treesTutor = false;
  bool targetTutor = false;
  bool buyNewKnifeTutor = false;
  bool collectComboTutor = false;
  bool nextTapTutor = false;
  bool shopFirstTutor = false;
  bool shopSecondTutor = false;
  bool shopThirdTutor = false;
  bool newModsTutor = false;
  bool gotoNextModsTutor = false;
  bool fullTutor = false;
  bool firstSwipeKnife = false;
  bool swipeTutor = false;
  std::string language;

  // Declared because the constructor below would otherwise suppress it, and loading needs a blank
  // object to fill.
  JsonPlayerData() = default;
  // Every field copied; the dates and the optional float converted to their stored forms.
  explicit JsonPlayerData(const PlayerData& data);
  // The same conversion over this one.
  void Assign(const PlayerData& data);
  // A new PlayerData with every field taken from this one (dates back as UTC); the rvalue
  // form moves the lists over.
  PlayerData GetPlayerData() const&;
  PlayerData GetPlayerData() &&;

  // Compares the stored forms member by member; a NaN in a float makes a record unequal even to
  // its own copy.
  bool operator==(const JsonPlayerData&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    // Self is deduced as const or non-const, so one list serves both writing out of a record and
    // reading into it. The visitor is called as an lvalue each time and may keep state between
    // calls. The strings are the stored names: renaming one makes a value saved under the old name
    // read as absent.
    field("saveVersion", s.saveVersion);
    field("coins", s.coins);
    field("purchasedCoins", s.purchasedCoins);
    field("treesMaxHeight", s.treesMaxHeight);
    field("treesFlagHeight", s.treesFlagHeight);
    field("endlessTotalObjects", s.endlessTotalObjects);
    field("meditationMaxThrust", s.meditationMaxThrust);
    field("targetMaxCombo", s.targetMaxCombo);
    field("lastGachaSpinDate", s.lastGachaSpinDate);
    field("lastBeesFalling", s.lastBeesFalling);
    field("lastShopGetCoins", s.lastShopGetCoins);
    field("lastNewSale", s.lastNewSale);
    field("lastEndlessNewRecordShare", s.lastEndlessNewRecordShare);
    field("gachaOpenCount", s.gachaOpenCount);
    field("gachaWeaponsCount", s.gachaWeaponsCount);
    field("basicWeapons", s.basicWeapons);
    field("allWeapons", s.allWeapons);
    field("throws", s.throws);
    field("meditationThrows", s.meditationThrows);
    field("treesThrows", s.treesThrows);
    field("endleesThrows", s.endleesThrows);
    field("targetThrows", s.targetThrows);
    field("rowThrows", s.rowThrows);
    field("gameVisit", s.gameVisit);
    field("weaponStates", s.weaponStates);
    field("weaponsNovelty", s.weaponsNovelty);
    field("weaponsSale", s.weaponsSale);
    field("weaponsAdsPrice", s.weaponsAdsPrice);
    field("achivmentStates", s.achivmentStates);
    field("noAds", s.noAds);
    field("starterPack", s.starterPack);
    field("weaponsPack1", s.weaponsPack1);
    field("weaponsPack2", s.weaponsPack2);
    field("weaponsPack3", s.weaponsPack3);
    field("weaponsPack4", s.weaponsPack4);
    field("weaponsPack5", s.weaponsPack5);
    field("weaponsPack6", s.weaponsPack6);
    field("genCountEndless", s.genCountEndless);
    field("endlessThrustCountFromGoldenBag", s.endlessThrustCountFromGoldenBag);
    field("prevPosEndless", s.prevPosEndless);
    field("lastEndlessThrustedPlatformName", s.lastEndlessThrustedPlatformName);
    field("activePoolEndlessPos", s.activePoolEndlessPos);
    field("activePoolEndlessName", s.activePoolEndlessName);
    field("endlessGoldenBagPlatformsName", s.endlessGoldenBagPlatformsName);
    field("mediationTutor", s.mediationTutor);
    field("endlessTutor", s.endlessTutor);
    field("treesTutor", s.treesTutor);
    field("targetTutor", s.targetTutor);
    field("buyNewKnifeTutor", s.buyNewKnifeTutor);
    field("collectComboTutor", s.collectComboTutor);
    field("nextTapTutor", s.nextTapTutor);
    field("shopFirstTutor", s.shopFirstTutor);
    field("shopSecondTutor", s.shopSecondTutor);
    field("shopThirdTutor", s.shopThirdTutor);
    field("newModsTutor", s.newModsTutor);
    field("gotoNextModsTutor", s.gotoNextModsTutor);
    field("fullTutor", s.fullTutor);
    field("firstSwipeKnife", s.firstSwipeKnife);
    field("swipeTutor", s.swipeTutor);
    field("language", s.language);
  }
};

}  // namespace thunk
