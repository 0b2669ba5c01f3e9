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
  // Lets the event log upload only while the player's consent stands.
  void Update() override;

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
  // A mode outside the table has no event name: nothing is sent, with a warning.
  void ModeClickBadges(GameMode mode) { SendModeClick(mode, "ModeClickBadges"); }
  void ModeClickKnifes(GameMode mode) { SendModeClick(mode, "ModeClickKnifes"); }
  void ModeClickShop(GameMode mode) { SendModeClick(mode, "ModeClickShop"); }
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

  // The onboarding funnel, sent as the onboarding enters each state (no parameters).
  void NewTutorialDKTutorAppears() { SendFunnel("NewTutorialDKTutorAppears"); }
  void NewTutorialDKKnifeAppears() { SendFunnel("NewTutorialDKKnifeAppears"); }
  void NewTutorialDKTutorFirstStageEnds() { SendFunnel("NewTutorialDKTutorFirstStageEnds"); }
  void NewTutorialDKNewKnife() { SendFunnel("NewTutorialDKNewKnife"); }
  void NewTutorialDKNewKnifeIconClick() { SendFunnel("NewTutorialDKNewKnifeIconClick"); }
  void NewTutorialDKNewKnifeGiftClick() { SendFunnel("NewTutorialDKNewKnifeGiftClick"); }
  void NewTutorialDKNewKnifeGetClick() { SendFunnel("NewTutorialDKNewKnifeGetClick"); }
  void NewTutorialDKNewKnifePlayClick() { SendFunnel("NewTutorialDKNewKnifePlayClick"); }
  void NewTutorialDKNewKnifeFirstThrow() { SendFunnel("NewTutorialDKNewKnifeFirstThrow"); }
  void NewTutorialDKGoldRush() { SendFunnel("NewTutorialDKGoldRush"); }
  void NewTutorialDKTutorSecondStageEnds() { SendFunnel("NewTutorialDKTutorSecondStageEnds"); }
  void NewTutorialDKNewModeIconClick() { SendFunnel("NewTutorialDKNewModeIconClick"); }
  void NewTutorialDKNewModeUnlockClick() { SendFunnel("NewTutorialDKNewModeUnlockClick"); }
  void NewTutorialDKNewModePlayClick() { SendFunnel("NewTutorialDKNewModePlayClick"); }
  void NewTutorialDKNewModeFirstThrow() { SendFunnel("NewTutorialDKNewModeFirstThrow"); }
  void NewTutorialDKNewModeFinishPlatform() { SendFunnel("NewTutorialDKNewModeFinishPlatform"); }
  void NewTutorialDKTutorChest() { SendFunnel("NewTutorialDKTutorChest"); }
  void NewTutorialDKChestOpens() { SendFunnel("NewTutorialDKChestOpens"); }
  void NewTutorialDKTutorDailyQuest() { SendFunnel("NewTutorialDKTutorDailyQuest"); }
  void NewTutorialDKDailyQuestOpens() { SendFunnel("NewTutorialDKDailyQuestOpens"); }
  // A free-combo throw of the onboarding, numbered 0 to 9 ("NewTutorialDKFirstThrow" to
  // "NewTutorialDKTenthThrow") with "Successful"; any other number sends nothing.
  void NewTutorialDKThrow(int number, bool successful);
  void NewTutorialDKGoldRushFirstThrow(bool successful);
  static std::string_view GetThrowEventName(int number);

  // The tracking-permission windows.
  void FirstGameRequestWindowGrant() { SendFunnel("FirstGameRequestWindowGrant"); }
  void FirstGameRequestWindowLater() { SendFunnel("FirstGameRequestWindowLater"); }
  void NativeRequestWindowAuthorized() { SendFunnel("NativeRequestWindowAuthorized"); }
  void NativeRequestWindowDenied() { SendFunnel("NativeRequestWindowDenied"); }
  void FirstNativeRequestWindowAuthorized() { SendFunnel("FirstNativeRequestWindowAuthorized"); }
  void FirstNativeRequestWindowDenied() { SendFunnel("FirstNativeRequestWindowDenied"); }
  void SecondNativeRequestWindowAuthorized() { SendFunnel("SecondNativeRequestWindowAuthorized"); }
  void SecondNativeRequestWindowDenied() { SendFunnel("SecondNativeRequestWindowDenied"); }

  // Economy and progress.
  // The day's total daily-quest reward taken (no parameters).
  void GetDailyQuestsFinalReward() { SendPlain("GetDailyQuestsFinalReward"); }
  void RewardedVideoSessionTarget() { SendPlain("RewardedVideoSessionTarget"); }
  void PredictedRewardedVideoSessionTarget() { SendPlain("PredictedRewardedVideoSessionTarget"); }
  // 10 s into a counted visit past onboarding state 32: "UnlokedKnifeNumber" with the owned count.
  void UnlokedKnifeNumber();
  // Only the step tutorial: "Tutorial" with "Stage", then "tutorial_stage_<stage>".
  void TutorialEvent(int stage);

  // The base values, refreshed from the records.
  const BasicUserProperties& GetBasicUserProperties();

  // Master switch: while off every operation does nothing.
  bool send = false;
  // Set on the scene: the onboarding, window, owned-weapon and Boom events also log a line.
  bool debug = false;

 private:
  void SendWithBase(std::string_view name);
  void SendPlain(std::string_view name);
  void SendModeClick(GameMode mode, std::string_view suffix);
  // No parameters, and a debug line.
  void SendFunnel(std::string_view name);
  void DebugLine(std::string_view text) const;
  std::array<platform::EventParameter, 5> BaseParameters();
  BasicUserProperties basicUserProperties_;
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
