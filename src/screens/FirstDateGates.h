#pragma once
// Every threshold at which the onboarding's state opens a part of the game, in one place so
// that every reader uses the same number. Readers compare FirstDateModule::State (as an int,
// GameManager::FirstDateState()) at the moment they act; nothing is cached. "Above n" holds
// for a state greater than n, "from n" for n or greater.
#include "screens/FirstDateState.h"

namespace thunk::first_date_gates {

constexpr int Number(FirstDateState s) { return static_cast<int>(s); }

// 23 or less is a new player: records reset at creation, play starts at once after consent;
// above it the screen controller enters play one frame after start.
inline constexpr int kNewPlayerMaxState = Number(FirstDateState::ModesWaitPlay);
// The Meditation combo bar grows from 13 on.
inline constexpr int kComboBarsFrom = Number(FirstDateState::PlayWithNewKnife);
// The weapon list takes drags from 14 on; its page state changes only above 13.
inline constexpr int kShopDragFrom = Number(FirstDateState::ComboPrepareGoldRushGame);
inline constexpr int kShopPageStateAbove = Number(FirstDateState::PlayWithNewKnife);
// Meditation flying points for landings and turns above 14.
inline constexpr int kMeditationPointsAbove = Number(FirstDateState::ComboPrepareGoldRushGame);
// The mode list takes touches from 24 on.
inline constexpr int kModeScrollTouchFrom = Number(FirstDateState::ArcadeFreeGame);
// The ad service may start from 30 on.
inline constexpr int kAdsFrom = Number(FirstDateState::ArcadeFinishedBye);
// Above 30 the game opens: the back key, the down bar, the daily prize, the cloud restore
// pop-up, the splash's wait for ads, the no-ads and premium pop-ups, mode card controls and
// notices, Boom reloads, the Meditation record step, record notices, shop rebuilds and new
// marks, the golden shop's pop-ups, achievement counting, the quest button's wave, the
// game-over offers, the cross-promotion grant and the night variant of Meditation.
inline constexpr int kGameOpenAbove = Number(FirstDateState::ArcadeFinishedBye);
// The saved Endless level is restored from 31 on.
inline constexpr int kEndlessRestoreFrom = Number(FirstDateState::ArcadeEnd);
// From 32 the banner and the pause window; above 32 the emoji reactions, the new-version
// pop-up, the down bar's banner height and the owned-weapon event.
inline constexpr int kBannerFrom = Number(FirstDateState::Skip);
inline constexpr int kPastSkipAbove = Number(FirstDateState::Skip);
// Push messaging above 34.
inline constexpr int kPushAbove = Number(FirstDateState::PrizeFinish);
// The quest button shows from 36 on; a daily quest can complete from 37 on.
inline constexpr int kQuestButtonFrom = Number(FirstDateState::DailyQuests);
inline constexpr int kQuestsFinishFrom = Number(FirstDateState::DailyQuestsFinish);
// Only at 38: interstitial countdown, the daily quests opening by themselves, Meditation and
// Boom record notices.
inline constexpr int kFinished = Number(FirstDateState::Finished);

// The achievement notice: above 30, but silent during Prize and DailyQuests.
constexpr bool AchievementNoticeShows(int state) {
  return state > kGameOpenAbove && state != Number(FirstDateState::Prize) &&
         state != Number(FirstDateState::DailyQuests);
}

// The six states in which a swipe throw waits for a swipe that followed the hint.
constexpr bool ThrowNeedsFollowedDrag(int state) {
  switch (static_cast<FirstDateState>(state)) {
    case FirstDateState::ThrowKnife:
    case FirstDateState::ComboFreeGame:
    case FirstDateState::ComboPrepareGoldRushGame:
    case FirstDateState::ArcadePrepare:
    case FirstDateState::ArcadeStartGame:
    case FirstDateState::ArcadePlay: return true;
    default: return false;
  }
}

// Exact states read by the screens.
inline constexpr int kShopGuidedScrollState = Number(FirstDateState::ShopFirstOpen);
inline constexpr int kComboRushStartState = Number(FirstDateState::ComboPrepareGoldRushGame);
inline constexpr int kModesGuidedScrollState = Number(FirstDateState::ModesFirstOpen);
inline constexpr int kSkipState = Number(FirstDateState::Skip);
// The combo bars and ratio are kept across restarts in these two.
constexpr bool KeepsComboAcrossRestarts(int state) {
  return state == Number(FirstDateState::ComboGoldRushGame) || state == Number(FirstDateState::ComboGoldRushSuccess);
}

}  // namespace thunk::first_date_gates
