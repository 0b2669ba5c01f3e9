/*
 * Turns game moments into named analytics events and logs them through the platform's analytics
 * device. Events sent through SendWithBase carry a snapshot of the player's state, read from the
 * records at that moment; the others carry just their own parameter or none. The send switch
 * starts off and Awake turns it on, so an event raised before Awake is dropped, not queued.
 */
#include "services/AnalyticsEventsControl.h"

#include <string>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU9.h"
#include "platform/Platform.h"
#include "play/ComplexityModule.h"

namespace thunk {

void AnalyticsEventsControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  send = true;
}

// Without the records the struct keeps its last values, which are the defaults until a first
// successful read. The returned reference is to a member that the next call overwrites.
const BasicUserProperties& AnalyticsEventsControl::GetBasicUserProperties() {
  if (gameManager_ && gameManager_->pdCollector) {
    const PlayerData& data = gameManager_->Data();
    basicUserProperties_.goldAmount = data.coins;
    // The field is a view, so it must point at text that outlives the call; string literals do.
    basicUserProperties_.noAdsStatus = data.noAds ? "true" : "false";
    // One more than the list holds: 4 entries are reported as 5.
    basicUserProperties_.knivesAvailable = static_cast<int>(data.allWeapons.size()) + 1;
    basicUserProperties_.throws = gameManager_->DataU9().allThrows;
    basicUserProperties_.succesfullSticks = gameManager_->DataU9().allSuccesfullSticks;
  }
  return basicUserProperties_;
}

std::array<platform::EventParameter, 5> AnalyticsEventsControl::BaseParameters() {
  const BasicUserProperties& p = GetBasicUserProperties();
  return {{{"GoldAmount", int64_t{p.goldAmount}},
           {"NoAdsStatus", p.noAdsStatus},
           {"KnifesAvalible", int64_t{p.knivesAvailable}},
           {"AllThrowKnife", int64_t{p.throws}},
           {"AllThrowKnifeStickedSuccesfull", int64_t{p.succesfullSticks}}}};
}

void AnalyticsEventsControl::SendWithBase(std::string_view name) {
  // Checked before the parameters are built, so a switched-off event does not touch the records
  // either.
  if (!send) return;
  const auto parameters = BaseParameters();
  platform::Platform::Current().Analytics().LogEvent(name, parameters);
}

// The prefixes differ from some enum names, so events must be looked up by prefix: Trees with
// "ModeClickShop" gives "ClimbModeClickShop".
std::string AnalyticsEventsControl::ModeClickName(GameMode mode, std::string_view suffix) {
  std::string_view prefix;
  switch (mode) {
    case GameMode::Endless: prefix = "Arcade"; break;
    case GameMode::Meditation: prefix = "Combo"; break;
    case GameMode::Trees: prefix = "Climb"; break;
    case GameMode::Target: prefix = "Target"; break;
    case GameMode::Race: prefix = "Race"; break;
    case GameMode::Fight: prefix = "Fight"; break;
    case GameMode::Boom: prefix = "Boom"; break;
    default: return {};
  }
  return std::string(prefix).append(suffix);
}

void AnalyticsEventsControl::WeaponPackEvent(int number) {
  if (!send) return;
  const platform::EventParameter parameters[] = {{"Number", number}};
  platform::Platform::Current().Analytics().LogEvent("WeaponPack", parameters);
  // The number is repeated in the event name, so each pack also has an event of its own: pack 7
  // logs "weaponPack_7" without parameters.
  platform::Platform::Current().Analytics().LogEvent("weaponPack_" + std::to_string(number), {});
}

void AnalyticsEventsControl::TutorialEvent(int stage) {
  if (!send) return;
  const platform::EventParameter parameters[] = {{"Stage", stage}};
  platform::Platform::Current().Analytics().LogEvent("Tutorial", parameters);
  platform::Platform::Current().Analytics().LogEvent("tutorial_stage_" + std::to_string(stage), {});
}

void AnalyticsEventsControl::WeaponAdsEvent(std::string_view name) {
  if (!send) return;
  const platform::EventParameter parameters[] = {{"Name", name}};
  platform::Platform::Current().Analytics().LogEvent("WeaponAds", parameters);
  platform::Platform::Current().Analytics().LogEvent("weaponAds_" + std::string(name), {});
}

void AnalyticsEventsControl::BoomModeWinLevel(int level) {
  if (!send) return;
  // Kept in a named local because the parameter is built from a view of it, which must stay valid
  // until LogEvent returns.
  const std::string text = std::to_string(level);
  const platform::EventParameter parameters[] = {{"level", std::string_view(text)}};
  platform::Platform::Current().Analytics().LogEvent("DKBoomModeWinLevels", parameters);
}

void AnalyticsEventsControl::RewardedVideoWeaponsTarget() {
  if (!send) return;
  platform::Platform::Current().Analytics().LogEvent("RewardedVideoWeaponsTarget", {});
}

void AnalyticsEventsControl::ComplexityEvent() {
  if (!send) return;
  const ComplexityModule* complexity = gameManager_ ? gameManager_->complexityModule.Get() : nullptr;
  if (!complexity) return;
  float sum = 0;
  int counted = 0;
  for (GameMode mode : {GameMode::Meditation, GameMode::Endless, GameMode::Trees, GameMode::Target, GameMode::Race,
                        GameMode::Fight, GameMode::Boom}) {
    const float ratio = complexity->GetModeComplexityRatio(mode);
    // Modes at or below 0.01 are left out of the divisor as well as the sum. Ratios of 0.2 and 0.6
    // with the rest at 0 give 0.8 / 2 = 0.4, "SkillCheckMedium"; dividing by all seven modes would
    // give about 0.11 and "SkillCheckLow".
    if (ratio > 0.01f) {
      sum += ratio;
      ++counted;
    }
  }
  // Prevents 0 / 0: the resulting NaN would fail both comparisons below and be sent as
  // "SkillCheckHigh".
  if (counted == 0) return;
  const float mean = sum / static_cast<float>(counted);
  SendWithBase(mean < 0.35f ? "SkillCheckLow" : mean <= 0.65f ? "SkillCheckMedium" : "SkillCheckHigh");
}

}  // namespace thunk
