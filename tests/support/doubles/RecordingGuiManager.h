/*
 * Runs the real screen controller and notes the calls beside it: each override passes its
 * arguments to the base first and records afterwards. Pop-up flags and texts hold the last value
 * given, counters add up over the life of the object, and the tutorial hints are kept as a list.
 */
#pragma once
// The screen controller of tests: does what the game's does and keeps what each pop-up and
// read-out was last asked to show.
#include <string>
#include <utility>
#include <vector>

#include "core/types/GameMode.h"
#include "screens/GuiManager.h"

namespace test {

class RecordingGuiManager : public thunk::GuiManager {
 public:
  void SetPause() override {
    GuiManager::SetPause();
    // Only ever set here: nothing in this class puts it back to false, so it tells that the pause
    // was asked for, not that it is still showing.
    pausePopUpOpen = true;
  }
  void SetNewVersionPopUp() override {
    GuiManager::SetNewVersionPopUp();
    newVersionPopUpOpen = true;
  }
  void CloudSaveRestorePopUp() override {
    GuiManager::CloudSaveRestorePopUp();
    ++cloudRestorePopUps;
  }
  void ShowCloudMessagingPopUp(int coins) override {
    GuiManager::ShowCloudMessagingPopUp(coins);
    cloudMessagingCoins = coins;
  }
  void SetPopUpRevive(bool value) override {
    GuiManager::SetPopUpRevive(value);
    // Follows the argument both ways, so a call with false marks the pop-up closed again.
    revivePopUpOpen = value;
  }
  void SetNewRecord() override {
    GuiManager::SetNewRecord();
    ++newRecordAsks;
  }
  void ShowDailyPrize() override {
    GuiManager::ShowDailyPrize();
    ++dailyPrizeAsks;
  }
  void SetCoins(int coins) override {
    GuiManager::SetCoins(coins);
    shownCoins = coins;
    // Counts calls, not changes: SetCoins(50) twice leaves shownCoins at 50 and coinEffects at 2.
    ++coinEffects;
  }
  void SetSmile(const std::string& sprite) override {
    GuiManager::SetSmile(sprite);
    smileSprite = sprite;
    ++smilesShown;
  }
  void ResetSmile() override {
    GuiManager::ResetSmile();
    // Clears the sprite but leaves smilesShown alone: two SetSmile calls and a ResetSmile give an
    // empty sprite and a count of 2.
    smileSprite.clear();
  }
  void SetRecordText(int points, bool isNewRecord) override {
    GuiManager::SetRecordText(points, isNewRecord);
    recordText = points;
    recordIsNew = isNewRecord;
  }
  void SetBestText(thunk::GameMode mode) override {
    GuiManager::SetBestText(mode);
    bestTextMode = mode;
  }
  void FightModeBossMessageActivate(bool value) override {
    GuiManager::FightModeBossMessageActivate(value);
    fightBossMessageShown = value;
  }
  void FightModeActivate() override {
    GuiManager::FightModeActivate();
    ++fightActivations;
  }
  void InitAdsButtons() override {
    GuiManager::InitAdsButtons();
    ++adsButtonsRefreshes;
  }
  void SetTutor(const std::string& trigger, bool value) override {
    GuiManager::SetTutor(trigger, value);
    tutorCalls.push_back({trigger, value});
  }
  void ButtonShowDailyQuests() override {
    GuiManager::ButtonShowDailyQuests();
    ++dailyQuestsAsks;
  }

  bool pausePopUpOpen = false;
  bool newVersionPopUpOpen = false;
  int cloudRestorePopUps = 0;
  // Zero both before the first call and after a call with 0 coins; the two cannot be told apart
  // from this field.
  int cloudMessagingCoins = 0;
  bool revivePopUpOpen = false;
  int newRecordAsks = 0;
  int dailyPrizeAsks = 0;
  int shownCoins = 0;
  int coinEffects = 0;
  std::string smileSprite;  // empty: no reaction shown
  int smilesShown = 0;
  int recordText = 0;
  bool recordIsNew = false;
  thunk::GameMode bestTextMode = thunk::GameMode::None;
  bool fightBossMessageShown = false;
  int fightActivations = 0;
  int adsButtonsRefreshes = 0;
  int dailyQuestsAsks = 0;
  std::vector<std::pair<std::string, bool>> tutorCalls;  // the step tutorial's hints, in order
};

}  // namespace test
