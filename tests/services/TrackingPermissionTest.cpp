/*
 * Walks the tracking permission request from the remote RequestIdfaType value to the analytics
 * events and the stored advertising id. Ask activates a type and starts the request; Tap presses
 * the buttons of the game's window and of the system prompt through the input queue. In these
 * tests type 0 shows nothing, type 1 shows the window before the prompt, and type 2 goes straight
 * to the prompt. The answer is kept in the event log that the attribution device shares with the
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "ScreenPoint.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "platform/EventLog.h"
#include "platform/LoggingAttributionDevice.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "platform/TrackingPrompt.h"
#include "screens/GuiManager.h"
#include "services/CloudSaveWrapper.h"
#include "services/RequestIdfaModule.h"

namespace {

using thunk::RequestIdfaType;
using thunk::platform::TrackingPrompt;

constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

// The tracking request through the game's explanation window and the platform's system
// prompt, both tapped like a player would.
class TrackingPermissionTest : public test::GameSceneTest {
 protected:
  TrackingPermissionTest()
      : events(Platform().MakeEvents(dir.File("data"))),
        analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()),
        remote(Platform().Install<thunk::platform::RecordingRemoteConfigDevice>()) {
    // Installed in the body because the device takes the event log, which the initialiser list has
    // created by then.
    Platform().Install<thunk::platform::LoggingAttributionDevice>(events);
  }
  void SetUp() override {
    // The height 1920 appears again in the input's screen height and in Tap. The three must agree,
    // or taps miss their buttons.
    engine::Application::SetScreen(1080, 1920, 420);
    StoreReturningPlayer();
    Boot(2);
    input->SetScreenHeight(1920);
  }
  void Tap(engine::GameObject& object) {
    const auto at = test::ScreenCentre(object, 1920);
    // Reports an object without a point on the screen by name. The ASSERT returns from Tap only,
    // so the test itself carries on.
    ASSERT_TRUE(at) << object.name;
    input->Queue({engine::InputEventType::Down, 0, *at, {}});
    // Press and release need frames of their own, so that the interface sees a button go down
    // before it comes up.
    Frames(1);
    input->Queue({engine::InputEventType::Up, 0, *at, {}});
    Frames(2);
  }
  void Ask(int type, RequestIdfaType request) {
    // The type has to be in force before the module is asked. Clearing the analytics limits Names
    // to the events of this request.
    remote.SetActivated("RequestIdfaType", std::to_string(type));
    analytics.Clear();
    Module().ShowIdfaPopup(request);
    Frames(2);
  }
  thunk::RequestIdfaModule& Module() { return *Manager().requestIdfaModule; }
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  // The explanation window's accept button (the one that is not its close cross).
  engine::GameObject* GrantButton() {
    std::vector<engine::Button*> buttons;
    Gui().popUpIdfa->GetComponentsInChildren(buttons);
    // Takes the first button that does not sit on the close cross, so a third button in the window
    // would make the result depend on the child order.
    for (engine::Button* b : buttons)
      if (&b->GetGameObject() != Gui().closeIdfaButton.Get()) return &b->GetGameObject();
    return nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.Events()) out.push_back(e.name);
    return out;
  }

  thunk::platform::EventLog& events;
  thunk::platform::RecordingAnalyticsDevice& analytics;
  thunk::platform::RecordingRemoteConfigDevice& remote;
};

TEST_F(TrackingPermissionTest, TypeZeroAsksNothingAndTheOnboardingAsksAgainLater) {
  EXPECT_EQ(Manager().AdvertisingID(), kZeroId) << "no authorization yet";
  Ask(0, RequestIdfaType::Second);
  EXPECT_FALSE(Gui().popUpIdfa->ActiveSelf());
  EXPECT_EQ(TrackingPrompt::AllowButton(world), nullptr);
  EXPECT_FALSE(Manager().DataU6().idfaRequest);
  // The module still goes on once although it asked nothing, so the flow behind the request is not
  // held up.
  EXPECT_EQ(Module().continues, 1);
  EXPECT_TRUE(Names().empty());
}

TEST_F(TrackingPermissionTest, TypeOneShowsTheWindowThenThePromptAndAllowGivesTheIdToTheCloudSave) {
  Ask(1, RequestIdfaType::Second);
  ASSERT_TRUE(Gui().popUpIdfa->ActiveSelf());
  EXPECT_FALSE(Gui().closeIdfaButton->ActiveSelf()) << "a second request's window has no close button";
  Tap(*GrantButton());
  EXPECT_FALSE(Gui().popUpIdfa->ActiveSelf());
  // Already set when the window is accepted, while the system prompt is still unanswered.
  EXPECT_TRUE(Manager().DataU6().idfaRequest);
  engine::Button* allow = TrackingPrompt::AllowButton(world);
  ASSERT_NE(allow, nullptr) << "the system prompt is up";
  Tap(allow->GetGameObject());
  EXPECT_EQ(TrackingPrompt::AllowButton(world), nullptr);
  // After the game's own window the answer is reported twice: once plainly and once with the kind
  // of request in front.
  EXPECT_EQ(Names(), (std::vector<std::string>{"NativeRequestWindowAuthorized", "SecondNativeRequestWindowAuthorized"}));
  const std::string id = Manager().cloudSaveWrapper->idfa;
  // An id in UUID text form has 32 hex digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_NE(id, kZeroId);
  EXPECT_EQ(events.TrackingAnswer(), "authorized");
}

TEST_F(TrackingPermissionTest, AFirstRequestsWindowClosesWithoutAPrompt) {
  Ask(1, RequestIdfaType::First);
  ASSERT_TRUE(Gui().popUpIdfa->ActiveSelf());
  ASSERT_TRUE(Gui().closeIdfaButton->ActiveSelf());
  Tap(*Gui().closeIdfaButton);
  EXPECT_EQ(Names(), std::vector<std::string>{"FirstGameRequestWindowLater"});
  EXPECT_EQ(TrackingPrompt::AllowButton(world), nullptr);
  // Closing the window does not count as having made the request.
  EXPECT_FALSE(Manager().DataU6().idfaRequest);
}

TEST_F(TrackingPermissionTest, TypeTwoPromptsAtOnceAndTheAnswerIsRememberedForTheInstall) {
  Ask(2, RequestIdfaType::Second);
  EXPECT_FALSE(Gui().popUpIdfa->ActiveSelf());
  engine::Button* deny = TrackingPrompt::DenyButton(world);
  ASSERT_NE(deny, nullptr);
  Tap(deny->GetGameObject());
  EXPECT_EQ(Names(), std::vector<std::string>{"NativeRequestWindowDenied"}) << "no First or Second variant";
  EXPECT_EQ(Manager().cloudSaveWrapper->idfa, kZeroId);

  Ask(2, RequestIdfaType::Second);
  EXPECT_EQ(TrackingPrompt::DenyButton(world), nullptr) << "asked once per install";
  // Ask cleared the analytics, so this event is a new one: the remembered answer is reported again
  // without a prompt.
  EXPECT_EQ(Names(), std::vector<std::string>{"NativeRequestWindowDenied"});
}

}  // namespace
