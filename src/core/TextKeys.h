#pragma once
// Every text key the code looks up, in one place. Keys that only scene objects name (the
// labels' stringID) live in the scene data instead. A test checks both lists against the
// text table.
#include <array>
#include <string_view>

namespace thunk::TextKeys {

inline constexpr std::string_view kCoins = "p_coins";
inline constexpr std::string_view kBestScore = "g_bestscrore";
inline constexpr std::string_view kBoomBest = "bo_st";

// Mode names and descriptions, Meditation 1 to Boom 7.
inline constexpr std::string_view kModeMeditation = "g_mod1";
inline constexpr std::string_view kModeMeditationText = "g_mod1text";
inline constexpr std::string_view kModeEndless = "g_mod2";
inline constexpr std::string_view kModeEndlessText = "g_mod2text";
inline constexpr std::string_view kModeTrees = "g_mod3";
inline constexpr std::string_view kModeTreesText = "g_mod3text";
inline constexpr std::string_view kModeTarget = "g_mod4";
inline constexpr std::string_view kModeTargetText = "g_mod4text";
inline constexpr std::string_view kModeRace = "g_mod5";
inline constexpr std::string_view kModeRaceText = "g_mod5text";
inline constexpr std::string_view kModeFight = "g_mod6";
inline constexpr std::string_view kModeFightText = "g_mod6text";
inline constexpr std::string_view kModeBoom = "g_mod7";
inline constexpr std::string_view kModeBoomText = "g_mod7text";
// Mode unlock conditions; {0} is the price.
inline constexpr std::string_view kUnlockByWeapons = "g_ifknives";
inline constexpr std::string_view kUnlockByPlatforms = "g_ifarcade";
inline constexpr std::string_view kModeUnlocked = "u_munlck";

// Prizes and the daily calendar.
inline constexpr std::string_view kNewWeapon = "dp_newknife";
inline constexpr std::string_view kPrizeCoins = "dp_coins";
inline constexpr std::string_view kDayClaimed = "dp_claimed";
inline constexpr std::string_view kDayToday = "dp_td";
inline constexpr std::string_view kDay = "dp_day";

// Unit words of the count-downs.
inline constexpr std::string_view kUnitDays = "u_days";
inline constexpr std::string_view kUnitHours = "u_hours";
inline constexpr std::string_view kUnitMinutes = "u_minutes";
inline constexpr std::string_view kUnitSeconds = "u_seconds";

// Cloud-save results.
inline constexpr std::string_view kCloudComplete = "cs_complete";
inline constexpr std::string_view kCloudUnavailable = "cs_unavailable";
inline constexpr std::string_view kCloudError = "cs_error";

// Share texts.
inline constexpr std::string_view kShareNewRecord = "sh_nrdescr";
inline constexpr std::string_view kShareMenu = "sh_mdescr";
inline constexpr std::string_view kShareAchivments = "sh_bdescr";
inline constexpr std::string_view kShareWeapons = "sh_kdescr";
// The notices of a shared record picture; {0} is the file's name.
inline constexpr std::string_view kSharePictureSaved = "sh_saved";
inline constexpr std::string_view kSharePictureFailed = "sh_failed";

inline constexpr std::array kAll = {
    kCoins,           kBestScore,        kBoomBest,          kModeMeditation,   kModeMeditationText,
    kModeEndless,     kModeEndlessText,  kModeTrees,         kModeTreesText,    kModeTarget,
    kModeTargetText,  kModeRace,         kModeRaceText,      kModeFight,        kModeFightText,
    kModeBoom,        kModeBoomText,     kUnlockByWeapons,   kUnlockByPlatforms, kModeUnlocked,
    kNewWeapon,       kPrizeCoins,       kDayClaimed,        kDayToday,         kDay,
    kUnitDays,        kUnitHours,        kUnitMinutes,       kUnitSeconds,      kCloudComplete,
    kCloudUnavailable, kCloudError,      kShareNewRecord,    kShareMenu,        kShareAchivments,
    kShareWeapons,    kSharePictureSaved, kSharePictureFailed};

}  // namespace thunk::TextKeys
