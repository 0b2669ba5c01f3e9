// A withdrawn consent outlives the run: the forget-me request waits in the records through a
// killed run and goes out at the next start, once, and at quit when the run ends normally.
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "core/hub/GameManager.h"
#include "core/records/PlayerDataU6.h"
#include "core/hub/SceneLoader.h"
#include "core/hub/ServiceProvider.h"
#include "doubles/SceneDoubles.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/World.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "engine/ui/Toggle.h"
#include "platform/Platform.h"
#include "platform/RecordingAttributionDevice.h"
#include "scene/Scenes.h"
#include "screens/GuiManager.h"

namespace {

class ForgetMeAcrossStarts : public ::testing::Test {
 protected:
  ForgetMeAcrossStarts() {
    engine::Log::SetConsole(false);
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    engine::Statics::ResetAll();
    engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 3, 2, 12, 0, 0));
    Open();
    Store("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}});
    Store("save7", {{"policyAgree", true}});
    Store("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
  }
  ~ForgetMeAcrossStarts() override {
    End(false);
    engine::Preferences::Main().Close();
    engine::Log::SetConsole(true);
  }

  void Open() { ASSERT_TRUE(engine::Preferences::Main().Open(dir.File("prefs.sqlite"))); }
  void Store(const char* key, const engine::Json& value) {
    engine::Preferences::Main().SetString(key, engine::ToPrettyJson(value));
    engine::Preferences::Main().Save();
  }

  // One start of the game on the profile; the attribution double reports delivered or not.
  void Start(bool delivers) {
    test::UseSceneDoubles();
    world = std::make_unique<engine::World>();
    auto device = std::make_unique<thunk::platform::RecordingAttributionDevice>();
    device->forgetMeDelivered = delivers;
    attribution = device.get();
    thunk::platform::Platform::Of(*world).Set(std::move(device));
    world->AddSystem<engine::Input>();
    thunk::scene::RegisterScenes(*world);
    world->LoadScene(thunk::SceneLoader::kMainScene);
    Frames(3);
  }
  // Ends the run: through the quit path, or as a killed process (whatever was not saved is
  // gone with it).
  void End(bool quit) {
    if (!world) return;
    if (quit) world->SendApplicationQuit();
    world.reset();
    engine::Preferences::Main().Close();
    // Statics go as with the process; the store opens again on the same file.
    engine::Statics::ResetAll();
    engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 3, 2, 12, 0, 0));
    Open();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0 / 59.0);
  }
  thunk::GuiManager& Gui() { return *thunk::ServiceProvider::GameManager()->guiManager; }
  void CancelConsent() {
    Gui().ButtonSettings();
    Frames(20);
    Gui().CancelConsent();
    Frames(2);
  }

  test::TempDir dir;
  std::unique_ptr<engine::World> world;
  thunk::platform::RecordingAttributionDevice* attribution = nullptr;
};

TEST_F(ForgetMeAcrossStarts, AKilledRunLeavesItForTheNextStartWhichSendsItOnce) {
  Start(false);
  CancelConsent();
  EXPECT_EQ(attribution->forgetMeRequests, 0) << "nothing goes out before quit or the next start";
  End(false);

  // A start whose request is not delivered keeps it.
  Start(false);
  EXPECT_EQ(attribution->forgetMeRequests, 1);
  End(false);

  Start(true);
  EXPECT_EQ(attribution->forgetMeRequests, 1);
  Frames(30);
  EXPECT_EQ(attribution->forgetMeRequests, 1) << "once per start";
  End(false);

  Start(true);
  EXPECT_EQ(attribution->forgetMeRequests, 0) << "delivered: nothing left to send";
}

TEST_F(ForgetMeAcrossStarts, TogglingTheAgreementOnAndOffKeepsItAndQuitSendsIt) {
  Start(true);
  CancelConsent();
  ASSERT_TRUE(Gui().ConsentWindowShown());
  engine::Toggle* toggle = Gui().agreePrivacyToggle.Get();
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  Frames(2);
  EXPECT_EQ(attribution->forgetMeRequests, 0);
  End(true);
  // The quit sent it (delivered), so the next start has nothing to send.
  Start(true);
  EXPECT_EQ(attribution->forgetMeRequests, 0);
  EXPECT_TRUE(Gui().ConsentWindowShown()) << "consent is still withdrawn";
}

}  // namespace
