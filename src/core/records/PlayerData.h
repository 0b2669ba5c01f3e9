#pragma once
// The main player record (key "save1"): coins, bests, dates, weapon lists and states,
// achievement states, granted packs, the Endless saved level, tutorial flags and language.
// In memory its dates are date-times and prevPosEndless is an optional float; the stored
// text goes through JsonPlayerData.
#include <optional>
#include <string>
#include <vector>

#include "core/records/SerializableVector3.h"
#include "engine/time/DateTime.h"
#include "core/types/AchivmentState.h"
#include "core/types/ItemState.h"

namespace thunk {

struct PlayerData {
  // 2000-01-01 00:00 with no time zone: the default of every date here.
  static constexpr engine::DateTime DefaultDate{630'822'816'000'000'000, engine::DateTimeKind::Unspecified};

  int saveVersion = 1;
  int coins = 100;
  int purchasedCoins = 0;
  float treesMaxHeight = 0;
  float treesFlagHeight = 0;
  int endlessTotalObjects = 0;
  int meditationMaxThrust = 0;
  int targetMaxCombo = 0;
  engine::DateTime lastGachaSpinDate = DefaultDate;
  engine::DateTime lastBeesFalling = DefaultDate;
  engine::DateTime lastShopGetCoins = DefaultDate;
  engine::DateTime lastNewSale = DefaultDate;
  engine::DateTime lastEndlessNewRecordShare = DefaultDate;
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
  std::vector<ItemState> weaponStates{ItemState::Selected};
  std::vector<bool> weaponsNovelty{false};
  std::vector<bool> weaponsSale{false};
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
  std::optional<float> prevPosEndless;
  std::string lastEndlessThrustedPlatformName;
  std::vector<SerializableVector3> activePoolEndlessPos;
  std::vector<std::string> activePoolEndlessName;
  std::vector<std::string> endlessGoldenBagPlatformsName;
  bool mediationTutor = true;
  bool endlessTutor = true;
  bool treesTutor = true;
  bool targetTutor = true;
  bool buyNewKnifeTutor = true;
  bool collectComboTutor = true;
  bool nextTapTutor = true;
  bool shopFirstTutor = true;
  bool shopSecondTutor = true;
  bool shopThirdTutor = true;
  bool newModsTutor = true;
  bool gotoNextModsTutor = true;
  bool fullTutor = true;
  bool firstSwipeKnife = true;
  bool swipeTutor = true;
  std::string language;

  bool operator==(const PlayerData&) const = default;
};

}  // namespace thunk
