/*
 * Two tasks share notLag_: MeasureFrames keeps updating it, and Splash polls ServicesReady, which
 * combines it with the cloud and ad state. Awake must have fetched the services first, since both
 * tasks read or lead to those references. Any reference may be null, and then its step is skipped
 * or its service counts as not ready.
 */
#include "core/hub/SplashScreenController.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/runtime/Time.h"
#include "engine/object/GameObject.h"
#include "progression/DailyQuestsControl.h"
#include "screens/GuiManager.h"
#include "services/AdsManager.h"
#include "services/CloudSaveWrapper.h"
#include "services/InternetConnectionModule.h"
#include "services/RequestIdfaModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

void SplashScreenController::Awake() {
  adsManager = ServiceProvider::AdsManager();
  gameManager = ServiceProvider::GameManager();
  guiManager = ServiceProvider::GuiManager();
  cloudSaveWrapper = ServiceProvider::CloudSaveWrapper();
  if (engine::GameObject* splash = splashScreenGo.Get()) splash->SetActive(true);
}

void SplashScreenController::Start() {
  frameTimeTask_ = StartTask(MeasureFrames());
  StartTask(Splash());
}

// Mean frame time over blocks of 120 frames; notLag holds the last block's verdict.
engine::Task SplashScreenController::MeasureFrames() {
  double sum = 0;
  int count = 0;
  for (;;) {
    sum += engine::Time::UnscaledDeltaTime();
    if (++count == kFrameBlock) {
      // A block passes when its 120 frames took at most 2.4 s together (2.4 / 120 = 0.02). The
      // verdict starts false, so readiness needs at least one full block.
      notLag_ = sum / kFrameBlock <= kSteadyMeanFrameTime;
      sum = 0;
      count = 0;
    }
    co_await engine::NextFrame();
  }
}

bool SplashScreenController::ServicesReady() const {
  const bool cloudReady = cloudSaveWrapper && cloudSaveWrapper->Ready();
  // Without a GameManager the onboarding exemption cannot apply, so the ad service must be up.
  const bool adsReady = (gameManager && gameManager->FirstDateState() <= first_date_gates::kGameOpenAbove) || (adsManager && adsManager->Inited());
  return cloudReady && adsReady && notLag_;
}

engine::Task SplashScreenController::Splash() {
  co_await engine::WaitForSeconds(1);
  if (gameManager && gameManager->internetConnectionModule)
    gameManager->internetConnectionModule->CheckInternetAvailability(false);

  // The clock starts after the one-second wait, so a limit of 10 lifts the splash about 11 s after
  // Start.
  const double start = engine::Time::UnscaledTime();
  const double limit = maxSplashScreenTime;
  co_await engine::WaitUntil([this, start, limit] {
    return ServicesReady() || engine::Time::UnscaledTime() - start >= limit - 1e-6;
  });
  // MeasureFrames never ends by itself; once stopped, notLag_ keeps its last verdict.
  frameTimeTask_.Stop();

  if (gameManager && gameManager->NeedCloudRestore) {
    gameManager->NeedCloudRestore = false;
    if (cloudSaveWrapper) cloudSaveWrapper->SetStateData();
    if (guiManager) guiManager->ButtonHome();
  }
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->SetQuests();
  if (gameManager && gameManager->requestIdfaModule) gameManager->requestIdfaModule->CheckNeedRequestIdfa();
  if (engine::GameObject* splash = splashScreenGo.Get()) splash->SetActive(false);
  completed_ = true;
}

}  // namespace thunk
