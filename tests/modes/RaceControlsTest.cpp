// The Race pieces around the ladder in the whole main scene: the checkpoint control and its
// window, the scissors with their rope (real physics, tapped through the touch surface), the
// cask add-on and the slide tutorial.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "core/SoundClipOf.h"
#include "core/records/PlayerDataU1.h"
#include "core/records/PlayerDataU5.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "modes/race/RaceCaskControl.h"
#include "modes/race/RaceSaveKnifeControl.h"
#include "modes/race/RaceTutorControl.h"
#include "modes/race/ScissorsControl.h"
#include "platform/RecordingAdsDevice.h"
#include "play/CameraControl.h"
#include "play/PlatformControl.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::platform::AdFormat;
using thunk::platform::AdShow;
using Show = thunk::RaceSaveKnifeControl::ShowType;

class RaceControlsTest : public RaceTest {
 protected:
  // The constructor runs before SetUp, so the recording device is in place before the scene boots.
  RaceControlsTest() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {}
  // A profile that has seen the slide tutorial.
  void SetUp() override {
    BootIntoPlay();
    // True means the tutorial is still to be shown. It is cleared between the boot and the first
    // entry, otherwise the tutorial window would open over the controls under test.
    Manager().DataU2().raceTutor = false;
    EnterRace();
  }
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  thunk::RaceSaveKnifeControl& Checkpoint() { return *Play().raceSaveKnifeControl; }
  // Enters Race again at a weapon and checkpoint, so the control initialises itself.
  void Enter(int index, int checkpoint) {
    Manager().DataU2().raceWeaponsIndex = index;
    Manager().DataU2().raceWeaponSaveIndex = checkpoint;
    // Leaves for another mode first, because the checkpoint control sets itself up on entering
    // Race. The two indices are written before that, so it starts from them.
    Manager().SetNewMode(thunk::GameMode::Meditation);
    Frames(2);
    EnterRace();
  }
  void Fade() { Frames(40); }  // longer than the fade curve
  float ButtonAlpha() { return Checkpoint().buttonGroup->Alpha(); }
  float MessageAlpha() { return Checkpoint().messageGroup->Alpha(); }

  thunk::ScissorsControl& Scissors() {
    // The true includes inactive children, so the scissors are found even while their platform is
    // hidden.
    return *Named("RaceGallowsPillar01")->GetGameObject().GetComponentInChildren<thunk::ScissorsControl>(true);
  }
  // Shows the scissors platform in the row, rope whole, and the camera on it.
  void ScissorsInView() {
    engine::Transform* gallows = Named("RaceGallowsPillar01");
    gallows->SetPosition({Knife().GetTransform().Position().x + 6, -16, 0});
    gallows->GetGameObject().SetActive(true);
    // Comes after the activation and brings rope, weight and message back to their starting state,
    // whatever happened to the platform before.
    gallows->GetGameObject().GetComponent<thunk::PlatformControl>()->ResetAdd();
    thunk::CameraControl& camera = *thunk::ServiceProvider::CameraControl();
    const engine::Vector3 rig = camera.moovingTransform->Position();
    // Only x follows the platform, while height and depth stay as they were. The scissors must be
    // in view for TapScissors to hit them.
    camera.moovingTransform->SetPosition({gallows->Position().x, rig.y, rig.z});
    Frames(2);
  }
  // A tap on the touch surface at the scissors.
  void TapScissors() {
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(Scissors().GetTransform().Position());
    // The camera counts y from the bottom and the touch surface from the top. On a screen 1000
    // high, a point at 300 is queued at 700.
    const engine::Vector2 p{at.x, static_cast<float>(engine::Application::ScreenHeight()) - at.y};
    // Down and Up are queued on separate frames, so the game sees a press and then a release.
    input->Queue({engine::InputEventType::Down, 0, p, {}});
    Frames(1);
    input->Queue({engine::InputEventType::Up, 0, p, {}});
    Frames(1);
  }
  // Cutting removes the joint component itself, so its presence tells whether the weight still
  // hangs.
  bool Joined() { return Scissors().fixJointTr->GetGameObject().GetComponent<engine::FixedJoint>() != nullptr; }
  // A reference into the player's record, so tests can set the stock as well as read it.
  int& Stock() { return Manager().DataU5().raceScissors; }

  thunk::platform::RecordingAdsDevice& ads;
};

TEST_F(RaceControlsTest, TheCheckpointShowsByWeaponAndWindowOffersToBuyOrGetCoins) {
  struct Entry {
    // The weapon reached and the weapon saved. The control has something to offer only when the
    // first is ahead of the second, so 3 with 3 and 0 with 0 are hidden. Weapon 2 shows the
    // message as well, weapon 3 the button alone.
    int index, checkpoint;
    Show shown;
  } entries[] = {{2, 0, Show::AllShow}, {3, 0, Show::OnlyButton}, {3, 3, Show::Hide}, {0, 0, Show::Hide}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(testing::Message() << e.index << " " << e.checkpoint);
    Enter(e.index, e.checkpoint);
    Fade();
    EXPECT_EQ(Checkpoint().showtype, e.shown);
    EXPECT_EQ(ButtonAlpha(), e.shown == Show::Hide ? 0 : 1);
    EXPECT_EQ(MessageAlpha(), e.shown == Show::AllShow ? 1 : 0);
    EXPECT_EQ(Checkpoint().buttonGroup->Interactable(), e.shown != Show::Hide);
  }

  struct Price {
    // The price is 100 times the index squared: 100, 400 and 1600 for weapons 1, 2 and 4. The
    // first three rows hold exactly the price, which is enough. The last is one coin short and
    // must offer coins instead.
    int index, coins;
    bool confirm;
  } prices[] = {{1, 100, true}, {2, 400, true}, {4, 1600, true}, {4, 1599, false}};
  for (const Price& p : prices) {
    SCOPED_TRACE(testing::Message() << p.index << " " << p.coins);
    // Race is not entered again here, so the window has to work out the price when it opens.
    Manager().DataU2().raceWeaponsIndex = p.index;
    Manager().SetCoins(p.coins);
    Checkpoint().SetSaveWindow();
    EXPECT_TRUE(Checkpoint().saveWindow->ActiveSelf());
    EXPECT_EQ(Checkpoint().costText->GetText(), std::to_string(100 * p.index * p.index));
    EXPECT_EQ(Checkpoint().saveButton->ActiveSelf(), p.confirm);
    EXPECT_EQ(Checkpoint().getButton->ActiveSelf(), !p.confirm);
    // The fade is 1 while the window is open and must return to 0, or the dimming would outlive
    // the window.
    EXPECT_EQ(Gui().FadeStatus(), 1);
    Checkpoint().ButtonClose();
    Frames(30);
    EXPECT_FALSE(Checkpoint().saveWindow->ActiveSelf()) << "its exit hides it";
    EXPECT_EQ(Gui().FadeStatus(), 0);
  }
}

TEST_F(RaceControlsTest, FadesOverlapAndTheLastToEndDecides) {
  // Weapon and checkpoint are equal, so the control starts out hidden.
  Enter(3, 3);
  Fade();
  ASSERT_EQ(Checkpoint().showtype, Show::Hide);
  Checkpoint().Hide(false);
  Fade();
  EXPECT_EQ(Checkpoint().showtype, Show::OnlyButton) << "a hidden control brings the button in";
  EXPECT_EQ(ButtonAlpha(), 1);
  // Five frames are fewer than a fade takes, so the showing is still under way when the hiding
  // begins and both run together.
  Checkpoint().Show(true);
  Frames(5);
  Checkpoint().Hide(true);
  Fade();
  EXPECT_EQ(Checkpoint().showtype, Show::Hide) << "the later call's fade ends last";
  EXPECT_EQ(ButtonAlpha(), 0);
  EXPECT_EQ(MessageAlpha(), 0);
}

TEST_F(RaceControlsTest, TheConfirmTestsTheBalanceAtThePressAndPaysOncePerOpening) {
  Enter(2, 0);
  Manager().SetCoins(400);
  // Opened with exactly the price of weapon 2, so the confirm button is on offer. The balance then
  // drops by one coin behind the open window.
  Checkpoint().SetSaveWindow();
  Manager().SetCoins(399);
  Checkpoint().ButtonConfirmSave();
  EXPECT_EQ(Manager().DataU2().raceWeaponSaveIndex, 0) << "the balance fell: nothing bought";
  EXPECT_EQ(Manager().Coins(), 399);
  Frames(30);
  Manager().SetCoins(1000);
  Checkpoint().SetSaveWindow();
  // Pressed twice with no frame in between. One payment leaves 1000 - 400 = 600, while a second
  // would leave 200.
  Checkpoint().ButtonConfirmSave();
  Checkpoint().ButtonConfirmSave();  // while the window plays its exit
  EXPECT_EQ(Manager().DataU2().raceWeaponSaveIndex, 2);
  EXPECT_EQ(Manager().Coins(), 600) << "paid once";
  EXPECT_EQ(Gui().FadeStatus(), 0);
  Fade();
  EXPECT_EQ(Checkpoint().showtype, Show::Hide) << "the purchase hides the control";
}

TEST_F(RaceControlsTest, ATapCutsTheRopeFromStockAndTheWeightFallsAfterTheWait) {
  Stock() = 3;
  ScissorsInView();
  ASSERT_TRUE(Scissors().scissorsMessage->ActiveSelf());
  EXPECT_EQ(Scissors().countText->Text(), "3");
  // Kept to measure the fall and, later, to compare with where the weight hangs after the reset.
  const engine::Vector3 weight = Scissors().connectRig->GetTransform().Position();
  // The same touch surface also throws the weapon, so the count is read before the tap to show
  // that the scissors kept it to themselves.
  const int throws = Manager().DataU9().raceThrows;
  TapScissors();
  EXPECT_EQ(Stock(), 2);
  EXPECT_EQ(Scissors().countText->Text(), "2");
  EXPECT_TRUE(Scissors().breaked);
  EXPECT_EQ(Manager().DataU9().raceThrows, throws) << "the tap threw nothing";
  // The stock and the breaked flag change at the tap, but the joint goes later. It is still there
  // after these 20 frames and gone after 10 more, so the wait ends between the two checks.
  Frames(20);
  EXPECT_TRUE(Joined()) << "not before 0.4 s";
  Frames(10);
  EXPECT_FALSE(Joined());
  Frames(30);
  EXPECT_LT(Scissors().connectRig->GetTransform().Position().y, weight.y - 1) << "the weight falls";
  TapScissors();
  EXPECT_EQ(Stock(), 2) << "a cut rope ignores taps";
  // Called on the platform, not on the scissors, because a platform that is reused has to pass the
  // reset on to its add-ons.
  Named("RaceGallowsPillar01")->GetGameObject().GetComponent<thunk::PlatformControl>()->ResetAdd();
  Frames(1);
  EXPECT_TRUE(Joined());
  EXPECT_FALSE(Scissors().breaked);
  // Compared exactly: the weight is put back at its stored place, not left to swing there by
  // physics.
  EXPECT_EQ(Scissors().connectRig->GetTransform().Position(), weight) << "the weight hangs again";
  TapScissors();
  EXPECT_EQ(Stock(), 1) << "reused, it cuts again";
}

TEST_F(RaceControlsTest, WithoutStockTheClubCutsFreeAndOtherwiseTheOfferWindowAsksForAVideo) {
  Stock() = 0;
  ScissorsInView();
  EXPECT_FALSE(Scissors().scissorsMessage->ActiveSelf());
  // Set after the stock was emptied, so the free cut can't be mistaken for one paid from stock.
  Manager().ProfessionalClubActivated = true;
  TapScissors();
  EXPECT_TRUE(Scissors().breaked);
  EXPECT_EQ(Stock(), 0);
  Manager().ProfessionalClubActivated = false;
  // The rope has to be whole again for the next part, since a cut one ignores taps.
  Scissors().ResetBreak();

  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    // Decides what the window shows: the video button when an ad is ready, the description when
    // none is. Opening the window cuts nothing in either case.
    ads.SetReady(AdFormat::Rewarded, ready);
    TapScissors();
    ASSERT_TRUE(Scissors().buyWindow->ActiveSelf());
    EXPECT_EQ(Scissors().adsRewardButtonGo->ActiveSelf(), ready);
    EXPECT_EQ(Scissors().discriptionGo->ActiveSelf(), !ready);
    EXPECT_FALSE(Scissors().breaked);
    Scissors().ButtonClose();
    Frames(30);
    EXPECT_FALSE(Scissors().buyWindow->ActiveSelf());
    EXPECT_EQ(Gui().FadeStatus(), 0);
  }
  // A video closed early cuts nothing; one watched to the end cuts.
  for (AdShow end : {AdShow::Closed, AdShow::Watched}) {
    ads.SetReady(AdFormat::Rewarded, true);
    TapScissors();
    Scissors().AdsRewardBreak();
    // The count covers the whole test and grows with each round, so it is only checked for being
    // above zero.
    EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "RaceScissors") > 0, true);
    ads.EndShow(ads.LastShow(), end);
    Frames(2);
    // The rope depends on how the show ended, not on its having been started.
    EXPECT_EQ(Scissors().breaked, end == AdShow::Watched);
    Frames(30);
  }
  // A cut earned by a video must not touch the stock, which would otherwise fall below zero.
  EXPECT_EQ(Stock(), 0);
}

TEST_F(RaceControlsTest, AVideoEndingAfterTheRopeWasReArmedCutsNothing) {
  Stock() = 0;
  ScissorsInView();
  ads.SetReady(AdFormat::Rewarded, true);
  TapScissors();
  Scissors().AdsRewardBreak();
  // The reset comes while the video is still running. The reward belongs to the rope as it was
  // before, so it must not cut the new one.
  Scissors().ResetBreak();
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Frames(2);
  EXPECT_FALSE(Scissors().breaked);
}

TEST_F(RaceControlsTest, TheCaskFallsSilentWhenLandedOnAndRocksAgainOnReuse) {
  engine::Transform* platform = Named("RaceCaskPillar01");
  platform->GetGameObject().SetActive(true);
  auto* cask = platform->GetGameObject().GetComponent<thunk::RaceCaskControl>();
  ASSERT_NE(cask, nullptr);
  cask->ResetAdd();
  Frames(2);
  EXPECT_TRUE(cask->aSource->Enabled());
  EXPECT_EQ(cask->aSource->Clip(), thunk::SoundClipOf("raceCask")) << "its creak, given before it first plays";
  EXPECT_EQ(cask->anim->CurrentStateName(), "Idle");
  // Sent with the new-platform flag false: the cask reacts to being landed on, whether or not the
  // landing counts.
  thunk::EventManager::NewThrust(Ground(platform), false);
  Frames(2);
  EXPECT_FALSE(cask->aSource->Enabled());
  EXPECT_EQ(cask->anim->CurrentStateName(), "Still");
  platform->GetGameObject().GetComponent<thunk::PlatformControl>()->ResetAdd();
  Frames(2);
  EXPECT_TRUE(cask->aSource->Enabled());
  EXPECT_EQ(cask->anim->CurrentStateName(), "Idle");
  // The weapon can also be put on the platform when the row is generated, without any landing.
  // That has to silence the cask too, and at once, as no frame passes before the check.
  thunk::EventManager::FirstGeneration(platform);
  EXPECT_FALSE(cask->aSource->Enabled()) << "the weapon put on it";
  // The setting is changed before the reset, which must consult it instead of simply switching the
  // creak on.
  Manager().DataU1().sound = false;
  cask->ResetAdd();
  EXPECT_FALSE(cask->aSource->Enabled()) << "silent with sound off";
}

// Unlike RaceControlsTest, this leaves the profile's tutorial flag alone, so the window is already
// open when a test begins.
class RaceTutorTest : public RaceTest {
 protected:
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
};

TEST_F(RaceTutorTest, TheTutorialShowsOncePerProfileAndForceSkipClosesItAtOnce) {
  // The flag is already false while the window is open: it is cleared when the tutorial is shown,
  // not when it is closed.
  ASSERT_FALSE(Manager().DataU2().raceTutor) << "shown on the first Race visit";
  engine::GameObject* tutor = Gui().raceTutor.Get();
  ASSERT_TRUE(tutor->ActiveSelf());
  auto* control = tutor->GetComponent<thunk::RaceTutorControl>();
  EXPECT_FALSE(control->maySkip);
  EXPECT_FALSE(control->closeGo->ActiveSelf());
  EXPECT_EQ(Gui().FadeStatus(), 1);
  // Has no effect as long as maySkip is false. ForceSkip further down does not wait for it.
  control->NextSlide();
  EXPECT_TRUE(tutor->ActiveSelf()) << "not before the slides allow it";
  control->ForceSkip();
  Frames(30);
  EXPECT_FALSE(tutor->ActiveSelf());
  EXPECT_EQ(Gui().FadeStatus(), 0);
  // A second visit is judged by this counter as well as by the window, so a brief opening would
  // not go unnoticed.
  const int shown = Gui().raceTutorShown;
  Manager().SetNewMode(thunk::GameMode::Meditation);
  Frames(2);
  EnterRace();
  EXPECT_EQ(Gui().raceTutorShown, shown) << "once per profile";
  EXPECT_FALSE(tutor->ActiveSelf());
}

TEST_F(RaceTutorTest, TheSlidesAllowClosingAfterTheirFirstPassWithTheirSounds) {
  engine::GameObject* tutor = Gui().raceTutor.Get();
  auto* control = tutor->GetComponent<thunk::RaceTutorControl>();
  engine::Transform* panel = tutor->GetTransform().Find("Panel");
  // One slide at a time: a slide's text never lies over the next one's.
  std::set<std::string> seen;
  // Looks at every fifth frame from 0 to 470, which makes 95 samples, so slides that overlap for
  // fewer than five frames can fall between two of them.
  for (int frame = 0; frame < 59 * 8; frame += 5) {
    std::vector<std::string> shown;
    for (engine::Transform* child : panel->Children())
      if (child->GetGameObject().name.starts_with("Slide") && child->GetGameObject().ActiveSelf())
        shown.push_back(child->GetGameObject().name);
    // The names are streamed only on failure, when at least two slides are in the list, so front()
    // and back() are never called on an empty one.
    EXPECT_LE(shown.size(), 1u) << "frame " << frame << ": " << shown.front() << " and " << shown.back();
    seen.insert(shown.begin(), shown.end());
    Frames(5);
  }
  EXPECT_EQ(seen.size(), 3u) << "every slide in turn";
  // Checked only after the loop, when all slides have had their turn. From here on NextSlide
  // closes the window, which the other test saw refused.
  EXPECT_TRUE(control->maySkip);
  EXPECT_TRUE(control->closeGo->ActiveSelf());
  control->NextSlide();
  Frames(30);
  EXPECT_FALSE(tutor->ActiveSelf());
  EXPECT_EQ(Gui().FadeStatus(), 0);
}

}  // namespace
}  // namespace test
