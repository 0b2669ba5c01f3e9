#pragma once
// The splash screen shown while the game comes up. It stays over everything until the cloud
// save is ready, the ad service is up (for players past the early onboarding) and the frame
// rate has settled, or until maxSplashScreenTime; then it applies a waiting cloud restore,
// sets up the day's quests, lets the tracking-permission module decide, hides the splash and
// sets Completed. It runs once per run.
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class AdsManager;
class GameManager;
class GuiManager;
class CloudSaveWrapper;

class SplashScreenController : public engine::Component {
 public:
  // Frames per block of the frame-rate test, and the longest mean frame time that passes.
  static constexpr int kFrameBlock = 120;
  static constexpr double kSteadyMeanFrameTime = 0.02;

  void Awake() override;
  void Start() override;

  // True once the splash has been lifted.
  bool Completed() const { return completed_; }
  bool IsGameNotLag() const { return notLag_; }

  // Set in the scene.
  engine::Ref<engine::GameObject> splashScreenGo;
  float maxSplashScreenTime = 10;  // seconds

  engine::Ref<AdsManager> adsManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GuiManager> guiManager;
  engine::Ref<CloudSaveWrapper> cloudSaveWrapper;

 private:
  engine::Task MeasureFrames();
  engine::Task Splash();
  bool ServicesReady() const;

  engine::TaskHandle frameTimeTask_;
  bool notLag_ = false;
  bool completed_ = false;
};

}  // namespace thunk
