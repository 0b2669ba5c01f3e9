#pragma once
// The game-over interstitial pacing: after a remotely set number of counted lost attempts
// an interstitial is shown ("GameOverVideo"); it waits while none is ready, while no-ads is
// owned or while the weapon offer is open, and is pre-loaded over the last few attempts.
#include "engine/object/Component.h"

namespace thunk {

class GameManager;
class GuiManager;

// The "InterstitialGameOverData" record; a field missing from the remote text reads as 0.
struct InterstitialGameOverData {
  int androidFirstCall = 0;
  int androidNextCall = 0;
  int iosFirstCall = 0;
  int iosNextCall = 0;
  int GetFirstCall() const { return androidFirstCall; }
  int GetNextCall() const { return androidNextCall; }
};

class GameOverInterstitialModule : public engine::Component {
 public:
  static constexpr int CACHE_COUNT_DIF = 5;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Counts a lost attempt (through the common gate) and shows the interstitial when due.
  void GameOver();
  void CheckNeedShowInterstitial();
  void ShowInterstitial();
  void TargetComplete();
  void UpdateInterstitialGameOverData();

  InterstitialGameOverData interstitialGameOverData;
  int gameOverCount = 0;
  int needCallCount = 0;
  bool alreadyFirstCall = false;

 private:
  GameManager* gameManager_ = nullptr;
};

// A lost throw that may pace the game-over ads: outside Race, Fight and Boom, outside a golden
// rush, from onboarding state 31 on, and not while the onboarding's prize condition is pending.
bool GameOverPacesAds();

}  // namespace thunk
