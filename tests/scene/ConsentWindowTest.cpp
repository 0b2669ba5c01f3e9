// The consent window of a first start, operated through the input queue as a player's taps
// reach it: the agreement toggle opens the play-now button, which puts the player into play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "core/records/PlayerDataU6.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "scene/ScreenBuilder.h"
#include "screens/GuiManager.h"

namespace {

using thunk::GameState;

struct PlayCounter {
  int plays = 0;
  void OnGamePlay() { ++plays; }
};

class ConsentWindowTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    engine::Application::SetScreen(1080, 1920, 420);
    audio = world.AddSystem<engine::AudioSystem>();
  }
  void TearDown() override { thunk::EventManager::onGamePlay.Remove(&counter, &PlayCounter::OnGamePlay); }

  void Start() {
    Boot(2);
    input->SetScreenHeight(1920);
    thunk::EventManager::onGamePlay.Add(&counter, &PlayCounter::OnGamePlay);
  }
  thunk::GuiManager& Gui() { return *Manager().guiManager; }

  // A press and release at the centre of an object's box, in screen pixels with y down, as
  // the hosts queue them; then a few frames.
  void Tap(engine::GameObject& object) {
    auto* rect = engine::RectTransform::Of(object);
    ASSERT_TRUE(rect && rect->GetCanvas());
    engine::Vector2 corners[4];
    rect->GetCanvasCorners(corners);
    const float scale = rect->GetCanvas()->ScaleFactor();
    const float x = (corners[0].x + corners[2].x) / 2 * scale;
    const float y = 1920 - (corners[0].y + corners[2].y) / 2 * scale;
    input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
    Frames(1);
    input->Queue({engine::InputEventType::Up, 0, {x, y}, {}});
    Frames(2);
  }
  int Taps() {
    int n = 0;
    for (const auto& r : audio->Null()->Records())
      n += r.kind == engine::AudioRecord::Kind::Play && r.clip.find("guiTap") != std::string::npos;
    return n;
  }

  engine::AudioSystem* audio = nullptr;
  PlayCounter counter;
};

TEST_F(ConsentWindowTest, TogglePermitsPlayNowWhichStartsPlay) {
  Start();
  engine::GameObject* window = Gui().gdprWindow.Get();
  engine::Toggle* toggle = Gui().agreePrivacyToggle.Get();
  engine::Button* playNow = Gui().gdprPlayNowButton.Get();
  ASSERT_TRUE(window && toggle && playNow);
  EXPECT_TRUE(window->ActiveInHierarchy());
  EXPECT_TRUE(Gui().ConsentWindowShown());
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(playNow->IsInteractable());

  // Play now does nothing before the agreement.
  Tap(playNow->GetGameObject());
  Frames(30);
  EXPECT_EQ(counter.plays, 0);
  EXPECT_EQ(Manager().GameState(), GameState::Menu);
  EXPECT_TRUE(window->ActiveInHierarchy());

  Tap(toggle->GetGameObject());
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(playNow->IsInteractable());
  EXPECT_TRUE(window->GetTransform().Find("AgreePrivacyToggle")->Find("CheckBox")->Find("Checkmark")->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Manager().DataU6().policyAgree) << "agreeing alone gives no consent";

  const int tapsBefore = Taps();
  Tap(playNow->GetGameObject());
  EXPECT_EQ(counter.plays, 1);
  EXPECT_EQ(Manager().GameState(), GameState::GamePlay);
  EXPECT_EQ(Gui().GetCurrentGuiState(), thunk::GuiState::GamePlay);
  EXPECT_FALSE(window->ActiveInHierarchy());
  EXPECT_FALSE(Gui().ConsentWindowShown());
  EXPECT_EQ(Taps(), tapsBefore + 1) << "hiding the window taps once";
  EXPECT_TRUE(Manager().DataU6().policyAgree);
  Frames(60);
  EXPECT_EQ(counter.plays, 1);

  // Consent is stored at the next save point, not before.
  EXPECT_FALSE(StoredRecord("save7").value("policyAgree", false));
  world.SendApplicationFocus(false);
  EXPECT_TRUE(StoredRecord("save7").value("policyAgree", false));
}

// Each change of the toggle sets the button; a withdrawal pending in the records stays.
TEST_F(ConsentWindowTest, EveryToggleChangeSetsTheButtonAndKeepsForgetMe) {
  Start();
  engine::Toggle* toggle = Gui().agreePrivacyToggle.Get();
  engine::Button* playNow = Gui().gdprPlayNowButton.Get();
  ASSERT_TRUE(toggle && playNow);
  for (bool expected : {true, false, true, false}) {
    Manager().DataU6().needForgetMe = true;
    Tap(toggle->GetGameObject());
    EXPECT_EQ(toggle->IsOn(), expected);
    EXPECT_EQ(playNow->IsInteractable(), expected);
    EXPECT_TRUE(Manager().DataU6().needForgetMe);
    // The button greys out while it cannot be pressed.
    const engine::Color color = playNow->GetGameObject().GetComponent<engine::UiImage>()->GetColor();
    EXPECT_EQ(color == thunk::scene::look::kAccent, expected);
  }
  EXPECT_EQ(counter.plays, 0);
}

TEST_F(ConsentWindowTest, ConsentGivenEarlierNeverShowsTheWindow) {
  StoreReturningPlayer();
  Start();
  Frames(3);
  ASSERT_TRUE(Gui().gdprWindow);
  EXPECT_FALSE(Gui().gdprWindow->ActiveInHierarchy());
  EXPECT_FALSE(Gui().ConsentWindowShown());
  EXPECT_EQ(Manager().GameState(), GameState::GamePlay);
}

}  // namespace
