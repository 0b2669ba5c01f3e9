// The onboarding's overlay drawn off-screen over the game, in English and in Japanese: the
// coach's greeting in its bubble, the swipe hint white, green mid-swipe and red after a bad
// release, and each decoy over its real button. The shots are written as PNGs to the folder
// THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "OnboardingFixture.h"
#include "SceneShotFixture.h"
#include "scene/ScreenshotFixture.h"
#include "core/LocalizationManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/ModesManager.h"
#include "progression/ShopManager.h"
#include "screens/DragHelper.h"

namespace {

using thunk::FirstDateState;

// The shots are 540 x 960, the size ScreenshotFixture's pixel counts read.
class OnboardingScreenshot : public test::OnboardingTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (!rig.Start(world, test::kW, test::kH)) GTEST_SKIP() << "no off-screen OpenGL context";
  }
  void TearDown() override { rig.Stop(); }

  // A consented profile saved at `state` on the Full road, in the test's language.
  void Boot(int state) {
    language = GetParam();
    // BootAtState's profile in the test's language, so lines typed at start are in it too.
    StoreRecord("save1", {{"swipeTutor", true}, {"language", language}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save5", DailyPrizeTakenNow());
    StoreRecord("save12", {{"firstDateState", state}});
    BootRoad("Full");
    input->SetScreenHeight(test::kH);
    // The scene's shop double loads nothing; the collection part needs the real catalogue.
    Manager().shopManager->ShopManager::LoadShopData(false);
    // A start at 23 or less is a new player's: the records are reset, consent is asked again.
    if (Gui().ConsentWindowShown()) {
      TapOn(Gui().agreePrivacyToggle->GetGameObject(), 2);
      TapOn(Gui().gdprPlayNowButton->GetGameObject(), 5);
    }
    Manager().pdCollector->playerData.language = language;
    thunk::LocalizationManager::Instance()->SetLanguage(language);
    Frames(2);
  }
  engine::Image Shoot(const std::string& name) { return rig.Shoot("onboarding-" + name + "-" + language + ".png"); }

  // An object's box on screen in pixels, y down: {left, top, right, bottom}.
  struct Box {
    float x0, y0, x1, y1;
  };
  static Box ScreenBox(engine::GameObject& object) {
    auto* rect = engine::RectTransform::Of(object);
    engine::Canvas* canvas = rect->GetCanvas()->RootCanvas();
    canvas->UpdateScale();
    engine::Vector2 c[4];
    rect->GetCanvasCorners(c);
    const engine::Vector2 low = canvas->CanvasToScreen(c[0]), high = canvas->CanvasToScreen(c[2]);
    return {std::min(low.x, high.x), test::kH - std::max(low.y, high.y), std::max(low.x, high.x),
            test::kH - std::min(low.y, high.y)};
  }
  static engine::Vector2 Middle(engine::GameObject& object) {
    const Box b = ScreenBox(object);
    return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  }
  void TapOn(engine::GameObject& object, int after = 5) {
    ASSERT_TRUE(object.ActiveInHierarchy()) << object.name;
    TapAt(Middle(object), after);
  }
  // Pixels of the box for which the test holds.
  template <class F>
  static int CountIn(const engine::Image& img, Box box, F&& test) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(box.y0)); y < std::min(img.height, static_cast<int>(box.y1)); ++y)
      for (int x = std::max(0, static_cast<int>(box.x0)); x < std::min(img.width, static_cast<int>(box.x1)); ++x)
        n += test(img.Pixel(x, y)) ? 1 : 0;
    return n;
  }
  // Pixels of the box that differ clearly between two shots.
  static int Changed(const engine::Image& a, const engine::Image& b, Box box) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(box.y0)); y < std::min(a.height, static_cast<int>(box.y1)); ++y)
      for (int x = std::max(0, static_cast<int>(box.x0)); x < std::min(a.width, static_cast<int>(box.x1)); ++x) {
        const engine::Color p = a.Pixel(x, y), q = b.Pixel(x, y);
        n += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.3f;
      }
    return n;
  }
  static bool Overlap(Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
  static float Area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }
  static bool OnScreen(Box b) { return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= test::kW && b.y1 <= test::kH; }

  static engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.GetTransform().Children())
      if (child->GetGameObject().name == name) return &child->GetGameObject();
    return nullptr;
  }
  void Press(engine::Vector2 at) {
    input->Queue({engine::InputEventType::Down, 0, at, {}});
    Frames(1);
  }
  void DragTo(engine::Vector2 from, engine::Vector2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
      input->Queue({engine::InputEventType::Drag, 0, from + (to - from) * (static_cast<float>(i) / steps), {}});
      Frames(1);
    }
  }
  void Release(engine::Vector2 at) {
    input->Queue({engine::InputEventType::Up, 0, at, {}});
    Frames(1);
  }

  // Enters a state as the onboarding's own moves do, and lets its animations play.
  void Enter(FirstDateState state) {
    Onboarding().ForceState(state);
    Onboarding().UpdateDateState();
    Frames(40);
  }
  // The decoy is shown and has the real object's box on screen.
  void ExpectOver(engine::GameObject& decoy, engine::GameObject& real) {
    EXPECT_TRUE(decoy.ActiveInHierarchy()) << decoy.name;
    const Box a = ScreenBox(decoy), b = ScreenBox(real);
    EXPECT_TRUE(OnScreen(a)) << decoy.name;
    EXPECT_GT(Area(a), 400) << decoy.name;
    EXPECT_NEAR(a.x0, b.x0, 0.5f) << decoy.name;
    EXPECT_NEAR(a.y0, b.y0, 0.5f) << decoy.name;
    EXPECT_NEAR(a.x1, b.x1, 0.5f) << decoy.name;
    EXPECT_NEAR(a.y1, b.y1, 0.5f) << decoy.name;
  }

  void ExpectNoMissingGlyphs() {
    EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
    EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
  }

  test::SceneShotRig rig;
  std::string language;
};

TEST_P(OnboardingScreenshot, TheGreetingShowsTheCoachBesideHerTypedLine) {
  Boot(0);
  ASSERT_EQ(Now(), FirstDateState::Start);
  Onboarding().ContinueCameraMoveDown();
  ASSERT_EQ(Now(), FirstDateState::Greeting);
  // The whole line revealed, in its closing pause.
  for (int i = 0; i < 59 * 10 && !Onboarding().ClosingPause(); ++i) Frames(1);
  ASSERT_TRUE(Onboarding().ClosingPause());
  ASSERT_EQ(Now(), FirstDateState::Greeting);
  Frames(3);
  const engine::Image shot = Shoot("greeting");
  ASSERT_TRUE(Onboarding().girlHiGo->ActiveInHierarchy()) << "the Hi pose";
  engine::GameObject& bubble = engine::RectTransform::Of(Onboarding().bubbleText->GetGameObject())->ParentRect()->GetGameObject();
  const Box coach = ScreenBox(*Onboarding().girlHiGo), speech = ScreenBox(bubble);
  // The same frame without the overlay, to tell the coach's and the bubble's pixels.
  Onboarding().rootFirstDateGo->SetActive(false);
  Frames(1);
  const engine::Image bare = rig.Shoot("onboarding-greeting-bare-" + language + ".png");
  Onboarding().rootFirstDateGo->SetActive(true);

  const std::string line = Onboarding().bubbleText->GetText();
  EXPECT_NE(line, Onboarding().firstDateTexts.greetingText) << "the line is translated";
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(Onboarding().bubbleText->GetGameObject())), 400) << line;
  EXPECT_TRUE(OnScreen(coach));
  EXPECT_TRUE(OnScreen(speech));
  EXPECT_GT(Changed(shot, bare, coach), Area(coach) * 0.3f) << "the coach is drawn in her box";
  EXPECT_GT(Changed(shot, bare, speech), Area(speech) * 0.6f) << "the bubble is drawn";
  const float overlap = std::max(0.0f, std::min(coach.x1, speech.x1) - std::max(coach.x0, speech.x0));
  EXPECT_LT(overlap, (coach.x1 - coach.x0) * 0.25f) << "the bubble beside the coach, not over her";
  ExpectNoMissingGlyphs();
}

// The combo hint of ThrowKnife: white when shown, red after a release outside its end zone
// (the weapon stays), green while a swipe from the start zone is held in the end zone.
TEST_P(OnboardingScreenshot, TheSwipeHintTurnsRedAfterABadReleaseAndGreenMidSwipe) {
  Boot(0);
  Onboarding().ContinueCameraMoveDown();
  ASSERT_TRUE(RunUntil(FirstDateState::ThrowKnife, 59 * 20)) << NowNumber();
  Settle();
  Frames(30);
  engine::GameObject* hint = Onboarding().comboDragHelperGo.Get();
  ASSERT_TRUE(hint && hint->ActiveInHierarchy());
  engine::GameObject* start = Child(*hint, "StartZone");
  engine::GameObject* end = Child(*hint, "EndZone");
  ASSERT_TRUE(start && end);
  const Box zones[] = {ScreenBox(*start), ScreenBox(*end)};
  for (const Box& z : zones) EXPECT_TRUE(OnScreen(z));
  auto count = [&](const engine::Image& img, auto&& test) {
    return CountIn(img, zones[0], test) + CountIn(img, zones[1], test);
  };
  auto white = [](engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  auto green = [](engine::Color c) { return c.g - c.r > 0.25f && c.g - c.b > 0.2f; };
  auto red = [](engine::Color c) { return c.r - c.g > 0.3f && c.r - c.b > 0.3f; };

  const engine::Image shown = Shoot("hint-white");
  const engine::Vector2 from = Middle(*start), to = Middle(*end);
  // Out of the start zone and away to the side: released there, the hint turns red.
  Press(from);
  DragTo(from, {from.x + 220, from.y - 60}, 6);
  Release({from.x + 220, from.y - 60});
  Frames(20);
  EXPECT_EQ(Now(), FirstDateState::ThrowKnife) << "the weapon refuses a swipe that did not follow the hint";
  EXPECT_FALSE(Manager().CompleteDrag);
  const engine::Image bad = Shoot("hint-red");
  // From the start zone into the end zone, held there.
  Press(from);
  DragTo(from, to, 8);
  Frames(12);
  EXPECT_TRUE(Manager().CompleteDrag);
  const engine::Image followed = Shoot("hint-green");
  Release(to);

  // Each colour fills the zones in its own shot, many times more than in the others.
  const int whites[] = {count(shown, white), count(bad, white), count(followed, white)};
  const int reds[] = {count(shown, red), count(bad, red), count(followed, red)};
  const int greens[] = {count(shown, green), count(bad, green), count(followed, green)};
  EXPECT_GT(whites[0], 1500);
  EXPECT_GT(whites[0], 3 * std::max(whites[1], whites[2]));
  EXPECT_GT(reds[1], 1500);
  EXPECT_GT(reds[1], 5 * std::max(reds[0], reds[2]));
  EXPECT_GT(greens[2], 1500);
  EXPECT_GT(greens[2], 5 * std::max(greens[0], greens[1]));
}

// The collection and modes parts entered from Skip as when forced, walked by taps on the
// decoys: each decoy, shot, has its real button's box on screen.
TEST_P(OnboardingScreenshot, TheDecoysOfTheCollectionAndModesLieOverTheirButtons) {
  Boot(32);
  ASSERT_EQ(Now(), FirstDateState::Skip);
  thunk::ShopManager& shop = *Manager().shopManager;
  thunk::ModesManager& modes = *Manager().modesManager;

  Enter(FirstDateState::NewKnife);
  Shoot("decoy-bar-weapons");
  // Forced from Skip the part has no line yet: no empty bubble.
  ASSERT_EQ(Onboarding().bubbleText->GetText(), "");
  engine::GameObject& bubble = engine::RectTransform::Of(Onboarding().bubbleText->GetGameObject())->ParentRect()->GetGameObject();
  EXPECT_EQ(engine::CanvasGroup::Of(bubble).alpha, 0.f);
  EXPECT_FALSE(engine::CanvasGroup::Of(bubble).blocksRaycasts);
  ExpectOver(*Onboarding().fakeDownButtonsGroupGo, Gui().downButtonGroup->GetGameObject());
  ExpectOver(Onboarding().fakeButtonShop->GetGameObject(), *Gui().collectButton);
  ExpectOver(Onboarding().fakeButtonModes->GetGameObject(), *Gui().modesButton);
  EXPECT_TRUE(Onboarding().fakeButtonShop->IsInteractable());
  EXPECT_FALSE(Onboarding().fakeButtonModes->IsInteractable());
  EXPECT_TRUE(Child(Onboarding().fakeButtonShop->GetGameObject(), "Hand")->ActiveInHierarchy());
  EXPECT_FALSE(Child(Onboarding().fakeButtonModes->GetGameObject(), "Hand")->ActiveInHierarchy()) << "points only at what takes a tap";
  TapOn(Onboarding().fakeButtonShop->GetGameObject());
  ASSERT_EQ(Now(), FirstDateState::ShopFirstOpen);
  ASSERT_TRUE(RunUntil(FirstDateState::ShopScrollFinished, 59 * 10)) << NowNumber();
  Frames(30);
  Shoot("decoy-weapons-scrolled");
  TapOn(Onboarding().targetToggle->GetGameObject());
  ASSERT_EQ(Now(), FirstDateState::ShopToggleChange);
  Frames(30);
  Shoot("decoy-weapons-get");
  ExpectOver(*Onboarding().fakeShopGetButton, *shop.screen.buyButton);
  // On the weapons screen the coach and her bubble keep off the Get button and the gift's card.
  engine::GameObject& coach = Onboarding().girlLookGo->GetTransform().Parent()->GetGameObject();
  for (engine::GameObject* covered : {Onboarding().fakeShopGetButton.Get(), &Onboarding().targetToggle->GetGameObject()})
    for (engine::GameObject* over : {&bubble, &coach})
      EXPECT_FALSE(Overlap(ScreenBox(*over), ScreenBox(*covered))) << over->name << " over " << covered->name;
  TapOn(*Onboarding().fakeShopGetButton);
  ASSERT_TRUE(RunUntil(FirstDateState::PlayWithNewKnife, 59 * 10)) << NowNumber();
  Frames(30);
  Shoot("decoy-weapons-play");
  ExpectOver(*Onboarding().fakeShopPlayButton, *shop.screen.playButton);
  TapOn(*Onboarding().fakeShopPlayButton, 30);
  ASSERT_EQ(Now(), FirstDateState::ComboPrepareGoldRushGame);

  Enter(FirstDateState::GoToModes);
  Shoot("decoy-bar-modes");
  ExpectOver(Onboarding().fakeButtonModes->GetGameObject(), *Gui().modesButton);
  EXPECT_TRUE(Onboarding().fakeButtonModes->IsInteractable());
  EXPECT_FALSE(Child(Onboarding().fakeButtonShop->GetGameObject(), "Hand")->ActiveInHierarchy());
  TapOn(Onboarding().fakeButtonModes->GetGameObject());
  ASSERT_EQ(Now(), FirstDateState::ModesFirstOpen);
  ASSERT_TRUE(RunUntil(FirstDateState::ModesScrollFinished, 59 * 10)) << NowNumber();
  Frames(30);
  Shoot("decoy-modes-get");
  ExpectOver(*Onboarding().fakeModesGetButton, *modes.unlockButtonGo);
  TapOn(*Onboarding().fakeModesGetButton);
  ASSERT_TRUE(RunUntil(FirstDateState::ModesWaitPlay, 59 * 10)) << NowNumber();
  Frames(30);
  Shoot("decoy-modes-play");
  ExpectOver(*Onboarding().fakeModesPlayButton, *modes.playButtonGo);
  TapOn(*Onboarding().fakeModesPlayButton, 30);
  EXPECT_EQ(Now(), FirstDateState::ArcadeFreeGame);
  ExpectNoMissingGlyphs();
}

// The prize step and the daily quests' step, as a saved Prize or DailyQuests restarts them.
TEST_P(OnboardingScreenshot, ThePrizeDecoyLiesOverTheChestButton) {
  Boot(33);
  ASSERT_EQ(Now(), FirstDateState::Prize);
  Frames(59 * 3);
  Shoot("decoy-prize");
  EXPECT_EQ(Onboarding().bubbleText->GetText(),
            thunk::LocalizationManager::Instance()->GetTextByKey(Onboarding().firstDateTexts.prize));
  ExpectOver(*Onboarding().fakePrizeGo, *Onboarding().prizeGo);
  TapOn(*Onboarding().fakePrizeGo, 30);
  EXPECT_EQ(Now(), FirstDateState::WaitDailyQuests);
  ExpectNoMissingGlyphs();
}

TEST_P(OnboardingScreenshot, TheDailyQuestsDecoyLiesOverTheQuestsButton) {
  Boot(36);
  ASSERT_EQ(Now(), FirstDateState::DailyQuests);
  Frames(59 * 3);
  Shoot("decoy-daily-quests");
  ExpectOver(*Onboarding().fakeDailyQuestsGo, *Onboarding().dailyQuestsGo);
  TapOn(*Onboarding().fakeDailyQuestsGo);
  EXPECT_EQ(Now(), FirstDateState::DailyQuestsFinish);
  ExpectNoMissingGlyphs();
}

INSTANTIATE_TEST_SUITE_P(Languages, OnboardingScreenshot, ::testing::Values("English", "Japanese"));

}  // namespace
