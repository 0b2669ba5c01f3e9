/*
 * Numbers the onboarding's steps in playing order, with Skip (32) placed after the arcade steps.
 * Other code tests ranges such as 24 to 31 and bounds such as "above 33", so inserting or
 * renumbering a state changes those tests and the meaning of numbers already saved.
 */
#pragma once

namespace thunk {

// The onboarding's states, stored and compared as their numbers. None is never set.
enum class FirstDateState {
  Start = 0,
  Greeting = 1,
  AutoThrow = 2,
  ThrowKnife = 3,
  PrepareComboFreeGame = 4,
  ComboFreeGame = 5,
  ComboFreeGameSuccess = 6,
  Congrats = 7,
  NewKnife = 8,
  ShopFirstOpen = 9,
  ShopScrollFinished = 10,
  ShopToggleChange = 11,
  ShopGotNewKnife = 12,
  PlayWithNewKnife = 13,
  ComboPrepareGoldRushGame = 14,
  ComboGoldRushGame = 15,
  ComboGoldRushSuccess = 16,
  ComboGoldRushCongrats = 17,
  GoldRushIdea = 18,
  GoToModes = 19,
  ModesFirstOpen = 20,
  ModesScrollFinished = 21,
  ModesUnlocked = 22,
  ModesWaitPlay = 23,
  ArcadeFreeGame = 24,
  ArcadePrepare = 25,
  ArcadeStartGame = 26,
  ArcadePlay = 27,
  ArcadeFinished = 28,
  ArcadeFinishedCollect = 29,
  ArcadeFinishedBye = 30,
  ArcadeEnd = 31,
  Skip = 32,
  Prize = 33,
  PrizeFinish = 34,
  WaitDailyQuests = 35,
  DailyQuests = 36,
  DailyQuestsFinish = 37,
  Finished = 38,
  None = 39,
};

}  // namespace thunk
