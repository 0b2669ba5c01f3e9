/*
 * Pairs each component type of the game with the double derived from it, through the static
 * ComponentSubstitutes table. Some doubles still run their base, such as the screen controller and
 * the onboarding, while others only count.
 */
#include "doubles/SceneDoubles.h"

#include "doubles/RecordingAchivmentsControl.h"
#include "doubles/RecordingAchivmentsManager.h"
#include "doubles/RecordingCloudSaveService.h"
#include "doubles/RecordingCloudSaveWrapper.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "doubles/RecordingFirstDateModule.h"
#include "doubles/RecordingGuiManager.h"
#include "doubles/RecordingPremiumRewardControl.h"
#include "doubles/RecordingRequestIdfaModule.h"
#include "doubles/RecordingScreenShooter.h"
#include "doubles/RecordingShopManager.h"
#include "scene/ComponentSubstitutes.h"

namespace test {

// Call it after a static reset and before the scene is loaded. WorldTest resets in its
// constructor, so a derived fixture's constructor, its SetUp or the test body all come late
// enough.
void UseSceneDoubles() {
  using thunk::scene::ComponentSubstitutes;
  // The type the scene asks for comes first and its double second; a new double needs its header
  // included above and a line here.
  ComponentSubstitutes::Use<thunk::GuiManager, RecordingGuiManager>();
  ComponentSubstitutes::Use<thunk::ShopManager, RecordingShopManager>();
  ComponentSubstitutes::Use<thunk::AchivmentsControl, RecordingAchivmentsControl>();
  ComponentSubstitutes::Use<thunk::AchivmentsManager, RecordingAchivmentsManager>();
  ComponentSubstitutes::Use<thunk::DailyQuestsControl, RecordingDailyQuestsControl>();
  ComponentSubstitutes::Use<thunk::FirstDateModule, RecordingFirstDateModule>();
  ComponentSubstitutes::Use<thunk::PremiumRewardControl, RecordingPremiumRewardControl>();
  ComponentSubstitutes::Use<thunk::CloudSaveService, RecordingCloudSaveService>();
  ComponentSubstitutes::Use<thunk::CloudSaveWrapper, RecordingCloudSaveWrapper>();
  ComponentSubstitutes::Use<thunk::RequestIdfaModule, RecordingRequestIdfaModule>();
  ComponentSubstitutes::Use<thunk::ScreenShooter, RecordingScreenShooter>();
}

}  // namespace test
