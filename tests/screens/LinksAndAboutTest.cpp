// The ways out of the game and the information screens, in the whole scene: the address
// check on every link, the rating and social buttons online and offline, the policies shown
// in-game when the browser does not open them, the about text's self-scroll and the Menu's
// tiltable logo, both driven by injected presses and drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "doubles/RecordingAchivmentsControl.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "platform/RecordingBrowserDevice.h"
#include "progression/AchivmentsControl.h"
#include "screens/AboutAutoScroll.h"
#include "screens/LogoControl.h"
#include "screens/SafeLink.h"

namespace {

// Checks the address rule on its own, then follows links and presses through the booted scene. The
// link tests install a browser device that records what it opens; the about tests keep the null
// browser, so the same policy buttons fall back to the in-game window. LockPause ties the two
// together: it becomes true when a page was opened and stays false when none was. The scroll and
// logo tests queue raw input events and run frames, so holding, letting go and the pauses after it
// can be checked in order.
TEST(SafeLinkTest, OnlyHttpAndHttpsAddressesWithAHostOpen) {
  struct Case {
    std::string url;
    bool opens;
  } cases[] = {{"https://a.example/p", true},
               {"HTTP://A.example", true},
               {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},
               {"mailto:a@b", false},
               {"https://", false},
               {"https://a b", false},
               {"https://a.example/\npath", false},
               {"https://a.example/" + std::string(3000 - 18, 'x'), false},
               {"https://a.example/" + std::string(2048 - 18, 'x'), true},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(thunk::SafeLink::Openable(c.url), c.opens) << c.url.substr(0, 40);
}

class LinksTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    auto device = std::make_unique<thunk::platform::RecordingBrowserDevice>();
    // The platform owns the device after the move below, so the plain pointer has to be taken
    // first.
    browser = device.get();
    // Set before BootPlayer, so the scene boots with the recording device already in place.
    Platform().Set(std::move(device));
    BootPlayer();
  }
  test::RecordingAchivmentsControl& Achievements() {
    return Recorded<test::RecordingAchivmentsControl>(thunk::AchivmentsControl::Instance());
  }
  thunk::platform::RecordingBrowserDevice* browser = nullptr;
};

// Each address must either reach the browser or leave one log line: 2 opened and 5 refused make up
// the 7 given. The accepted ones arrive unchanged, the upper-case scheme included.
TEST_F(LinksTest, EveryLinkPassesTheAddressCheck) {
  engine::LogCapture log;
  for (const char* url : {"https://a.example/p", "HTTP://A.example", "javascript:alert(1)", "file:///etc/passwd",
                          "mailto:a@b", "https://", "https://a b"})
    Gui().ButtonGoToSite(url);
  EXPECT_EQ(browser->opened, (std::vector<std::string>{"https://a.example/p", "HTTP://A.example"}));
  EXPECT_EQ(log.CountPrefix("[GuiManager] link not opened"), 5);
  EXPECT_TRUE(Manager().LockPause) << "set when a page was opened";
  // The six addresses of the scene passed the same check at load.
  for (const std::string* url : {&Gui().privacyPolicyUrl, &Gui().termsOfUseUrl, &Gui().storePageUrl, &Gui().socialPageUrl,
                                 &Gui().microblogUrl, &Gui().photoPageUrl})
    EXPECT_TRUE(thunk::SafeLink::Openable(*url)) << *url;
}

TEST_F(LinksTest, RateAndTheSocialPagesOfflineShowNoConnectionAndGrantNothing) {
  Manager().IsInternetAvaliable = false;
  for (void (thunk::GuiManager::*button)() : {&thunk::GuiManager::ButtonRate, &thunk::GuiManager::ButtonFaceBook,
                                              &thunk::GuiManager::ButtonTwitter, &thunk::GuiManager::ButtonInstagram}) {
    // Takes out the sounds played so far, so that the count below covers this press alone.
    test::TakePlayedKeys(*audio->Null());
    (Gui().*button)();
    Frames(2);
    EXPECT_TRUE(Gui().popUpNoConnection->ActiveSelf());
    const auto played = test::TakePlayedKeys(*audio->Null());
    EXPECT_EQ(std::count(played.begin(), played.end(), "guiTap"), 0) << "the pop-up has its own sounds";
    // Closed in each round, so that the next button has to open the pop-up itself rather than find
    // it still showing.
    Gui().ButtonConnectionInfoOk();
    Frames(30);
  }
  EXPECT_TRUE(Achievements().pages.empty());
  EXPECT_TRUE(browser->opened.empty());
  EXPECT_FALSE(Manager().LockPause) << "offline the next real pause is not swallowed";

  // The same buttons online show the other side: each press opens its page, records its name and
  // plays one tap.
  Manager().IsInternetAvaliable = true;
  test::TakePlayedKeys(*audio->Null());
  Gui().ButtonRate();
  Gui().ButtonInstagram();
  EXPECT_EQ(browser->opened, (std::vector<std::string>{Gui().storePageUrl, Gui().photoPageUrl}));
  EXPECT_EQ(Achievements().pages, (std::vector<std::string>{"Rate", "Instagram"}));
  const auto online = test::TakePlayedKeys(*audio->Null());
  EXPECT_EQ(std::count(online.begin(), online.end(), "guiTap"), 2);
  EXPECT_TRUE(Manager().LockPause);
}

class AboutTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BootPlayer();  // the null browser opens nothing
  }
  // The scroll moves the text up, so this value grows as the text advances.
  float TextY() { return engine::RectTransform::Of(Gui().aboutText->GetGameObject())->AnchoredPosition().y; }
  thunk::AboutAutoScroll& Scroll() { return *Gui().aboutWindow->GetComponent<thunk::AboutAutoScroll>(); }
};

TEST_F(AboutTest, APolicyTheBrowserCannotOpenShowsInTheAboutScreen) {
  Gui().ButtonGoToPrivocy();
  Frames(2);
  ASSERT_TRUE(Gui().aboutWindow->ActiveSelf());
  EXPECT_NE(Gui().aboutText->GetText().find("Privacy policy"), std::string::npos);
  EXPECT_FALSE(Manager().LockPause);
  Gui().ButtonGoToTerms();
  Frames(2);
  EXPECT_NE(Gui().aboutText->GetText().find("Terms of use"), std::string::npos);
  // The window was opened twice without a close between. If each showing added a dim, the single
  // close below would leave one behind.
  EXPECT_EQ(Gui().FadeStatus(), 1) << "shown again, it holds one dim";
  Gui().ButtonCloseAbout();
  Frames(30);
  EXPECT_FALSE(Gui().aboutWindow->ActiveSelf());
  EXPECT_EQ(Gui().FadeStatus(), 0);
}

TEST_F(AboutTest, TheTextScrollsFromTheTopAndResumesWhereItWasLetGo) {
  Gui().ShowAbout();
  Frames(1);
  const float top = Scroll().startPos;
  EXPECT_EQ(TextY(), top);
  Frames(59);  // the start pause
  EXPECT_EQ(TextY(), top);
  Frames(120);
  const float moved = TextY();
  // The text held still for the first 60 frames, about 1 s, and must then cover more than 50 units
  // within 120 more.
  EXPECT_GT(moved, top + 50);
  // Held: it stops; let go: it waits the shorter pause, then goes on from where it stands.
  input->Queue({engine::InputEventType::Down, 0, {540, 960}, {}});
  Frames(30);
  const float held = TextY();
  // The tolerance of 3 leaves room for a last bit of scrolling around the moment the press is
  // taken in.
  EXPECT_NEAR(held, moved, 3) << "held, it stops";
  input->Queue({engine::InputEventType::Up, 0, {540, 960}, {}});
  Frames(1);
  const float released = TextY();
  EXPECT_EQ(released, held) << "no jump back to the top";
  Frames(80);  // 1.36 s: still in the pause after letting go
  EXPECT_EQ(TextY(), released);
  // Together with the frames above this makes 141 since letting go, about 2.4 s, by which time the
  // pause must be over.
  Frames(60);
  EXPECT_GT(TextY(), released);
  // Reopening starts from the top again.
  Gui().ButtonCloseAbout();
  Frames(30);
  Gui().ShowAbout();
  Frames(1);
  EXPECT_EQ(TextY(), top);
}

class LogoTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BootPlayer();
    Gui().ChangeState(thunk::GuiState::Menu);
    Frames(2);
    control = Gui().menu->GetComponentInChildren<thunk::LogoControl>();
    ASSERT_NE(control, nullptr);
  }
  // A drag across the logo's picture, in steps of (dx, dy) pixels (y down), released at once.
  void Drag(float dx, float dy, int steps = 6, bool release = true) {
    auto* rect = engine::RectTransform::Of(control->GetGameObject());
    engine::Vector2 corners[4];
    rect->GetCanvasCorners(corners);
    const float scale = rect->GetCanvas()->ScaleFactor();
    // Corners 0 and 2 are opposite, so their mean is the picture's centre. The scale factor turns
    // canvas units into pixels, and 1920 minus the height turns canvas y, which runs up, into
    // input y, which runs down.
    float x = (corners[0].x + corners[2].x) / 2 * scale, y = 1920 - (corners[0].y + corners[2].y) / 2 * scale;
    input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
    Frames(1);
    for (int i = 0; i < steps; ++i) {
      x += dx, y += dy;
      input->Queue({engine::InputEventType::Drag, 0, {x, y}, {}});
      // A frame after each event lets every step be handled as a movement of its own.
      Frames(1);
    }
    // With release false the finger stays down, and the test has to queue the Up itself.
    if (release) {
      input->Queue({engine::InputEventType::Up, 0, {x, y}, {}});
      Frames(1);
    }
  }
  engine::Transform& Model() { return control->logo->GetTransform(); }
  thunk::LogoControl* control = nullptr;
};

TEST_F(LogoTest, ADragTiltsItAndItReturnsToRest) {
  Drag(60, 0);
  EXPECT_GT(std::abs(Model().LocalRotation().y), 0.05f) << "turned about its up axis";
  EXPECT_TRUE(control->Returning());
  EXPECT_FALSE(control->anim->Enabled());
  Frames(40);  // past the return curve
  const engine::Quaternion rest = Model().LocalRotation();
  // A w of 1 is the quaternion of no rotation.
  EXPECT_NEAR(rest.w, 1, 1e-4f);
  Frames(60);  // a second later the idle plays again
  EXPECT_TRUE(control->anim->Enabled());
}

TEST_F(LogoTest, PastItsRollLimitItCannotBeDraggedUntilAtRest) {
  // Off, so that the idle cannot overwrite the roll set on the next line.
  control->anim->SetEnabled(false);
  Model().SetLocalEulerAngles({0, 0, control->maxAngleZ + 10});
  const engine::Quaternion rolled = Model().LocalRotation();
  // Still held when checked, because a release would start the return and change the rotation by
  // itself.
  Drag(60, 40, 6, false);
  EXPECT_EQ(Model().LocalRotation().x, rolled.x);
  EXPECT_EQ(Model().LocalRotation().y, rolled.y);
  input->Queue({engine::InputEventType::Up, 0, {0, 0}, {}});
  Frames(40);  // the return brings it to rest
  Drag(60, 0);
  EXPECT_GT(std::abs(Model().LocalRotation().y), 0.05f) << "at rest it turns again";
}

TEST_F(LogoTest, ANewDragDuringTheReturnKeepsTheAnimationOff) {
  Drag(60, 30);
  Frames(10);  // mid-return
  ASSERT_TRUE(control->Returning());
  Drag(-40, 0, 6, false);
  EXPECT_FALSE(control->Returning()) << "the return stopped";
  EXPECT_FALSE(control->anim->Enabled());
  // Longer than the 100 frames after which the first test finds the idle playing again, so a wait
  // left over from the first release would show here.
  Frames(120);
  EXPECT_FALSE(control->anim->Enabled()) << "still held: no idle";
  input->Queue({engine::InputEventType::Up, 0, {0, 0}, {}});
  Frames(100);
  EXPECT_TRUE(control->anim->Enabled());
}

}  // namespace
