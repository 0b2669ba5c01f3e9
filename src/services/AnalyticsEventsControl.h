#pragma once
// The analytics events, one operation per event. Each hands its event, with the five base
// parameters of the player's state, to the platform's analytics device.
#include <array>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/types/GameMode.h"
#include "engine/object/Component.h"
#include "platform/AnalyticsDevice.h"

namespace thunk {

class GameManager;

// The base values, read from the records on every event.
struct BasicUserProperties {
  int goldAmount = 0;
  std::string_view noAdsStatus = "false";
  int knivesAvailable = 0;
  int throws = 0;
  int succesfullSticks = 0;
};

class AnalyticsEventsControl : public engine::Component, public Singleton<AnalyticsEventsControl> {
 public:
  void Awake() override;

  void ArcadeModeThrowKnife() { SendWithBase("ArcadeModeThrowKnife"); }
  void ComboModeThrowKnife() { SendWithBase("ComboModeThrowKnife"); }
  void ClimbModeThrowKnife() { SendWithBase("ClimbModeThrowKnife"); }
  void TargetModeThrowKnife() { SendWithBase("TargetModeThrowKnife"); }
  void RaceModeThrowKnife() { SendWithBase("RaceModeThrowKnife"); }
  void FightModeThrowKnife() { SendWithBase("FightModeThrowKnife"); }
  void BoomModeThrowKnife() { SendWithBase("BoomModeThrowKnife"); }
  void ArcadeModeThrowKnifeStickedSuccesfull() { SendWithBase("ArcadeModeThrowKnifeStickedSuccesfull"); }
  void ComboModeThrowKnifeStickedSuccesfull() { SendWithBase("ComboModeThrowKnifeStickedSuccesfull"); }
  void ClimbModeThrowKnifeStickedSuccesfull() { SendWithBase("ClimbModeThrowKnifeStickedSuccesfull"); }
  void TargetModeThrowKnifeStickedSuccesfull() { SendWithBase("TargetModeThrowKnifeStickedSuccesfull"); }
  void RaceModeThrowKnifeStickedSuccesfull() { SendWithBase("RaceModeThrowKnifeStickedSuccesfull"); }
  void FightModeThrowKnifeStickedSuccesfull() { SendWithBase("FightModeThrowKnifeStickedSuccesfull"); }
  void BoomModeThrowKnifeStickedSuccesfull() { SendWithBase("BoomModeThrowKnifeStickedSuccesfull"); }
  // A won Boom level moved on to the next: "DKBoomModeWinLevels" with the level number as text.
  void BoomModeWinLevel(int level);
  // The skill check: the mean of the modes' skill ratios above 0.01 picks "SkillCheckLow"
  // (below 0.35), "SkillCheckMedium" (0.35 to 0.65) or "SkillCheckHigh"; nothing when no
  // ratio is above 0.01.
  void ComplexityEvent();
  // The screen buttons pressed in play, named by the mode ("ArcadeModeClickBadges", ...).
  void ModeClickBadges(GameMode mode) { SendWithBase(ModeClickName(mode, "ModeClickBadges")); }
  void ModeClickKnifes(GameMode mode) { SendWithBase(ModeClickName(mode, "ModeClickKnifes")); }
  void ModeClickShop(GameMode mode) { SendWithBase(ModeClickName(mode, "ModeClickShop")); }
  void FightModeBannerClick() { SendWithBase("FightModeBannerClickBanner"); }
  // The mode's event prefix and the suffix; empty for modes outside the table.
  static std::string ModeClickName(GameMode mode, std::string_view suffix);
  // A watched video paid towards a weapon in the shop: "WeaponAds" with its name, then
  // "weaponAds_<name>".
  void WeaponAdsEvent(std::string_view name);
  // A watched video paid towards a weapon, in the shop or the game-over offer.
  void RewardedVideoWeaponsTarget();
  // A weapon pack granted: "WeaponPack" with its number, then "weaponPack_<number>".
  void WeaponPackEvent(int number);
  // A step of the step tutorial: "Tutorial" with its stage, then "tutorial_stage_<stage>".
  void TutorialEvent(int stage);
  // The day's total daily-quest reward taken.
  void GetDailyQuestsFinalReward() { SendWithBase("GetDailyQuestsFinalReward"); }

  // The base values, refreshed from the records.
  const BasicUserProperties& GetBasicUserProperties();

  // Master switch: while off every operation does nothing.
  bool send = false;

 private:
  void SendWithBase(std::string_view name);
  std::array<platform::EventParameter, 5> BaseParameters();
  BasicUserProperties basicUserProperties_;
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
