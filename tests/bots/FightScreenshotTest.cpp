// Fight frames drawn off-screen with the interface over them: a round on level 0 with the
// player's knife and the bot in flight and both progress rows, and the round-won window. The
// shots are written as PNGs to the folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BotsFixture.h"
#include "SceneShotFixture.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/DeviceUiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "screens/GuiManager.h"

namespace {

constexpr int kW = 540, kH = 960;

class FightScreenshotTest : public test::BotsTest {
 protected:
  void SetUp() override {
    if (!rig.Start(world, kW, kH)) GTEST_SKIP() << "no off-screen OpenGL context";
  }
  void TearDown() override { rig.Stop(); }
  engine::Image Shoot(const std::string& png) { return rig.Shoot(png); }
  // The shot's pixel at a canvas object's centre.
  engine::Color At(const engine::Image& image, engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->GetRect();
    const engine::Vector2 c = rect->LocalToCanvas().Apply({r.x + r.width / 2, r.y + r.height / 2});
    const float k = static_cast<float>(kW) / 1080.f;
    return image.Pixel(static_cast<int>(c.x * k), kH - 1 - static_cast<int>(c.y * k));
  }

  test::SceneShotRig rig;
};

TEST_F(FightScreenshotTest, ARoundWithBothWeaponsInFlightAndBothRows) {
  BootIntoFight();
  AlwaysReplay(true);
  Bots().CheckDifficultyLevel();
  draws.lag = 0.5f;
  Manager().DataU4().fightLevelUnlocked = true;
  thunk::ServiceProvider::GuiManager()->FightModeActivate();  // the banner's tap
  Counter().SetPlayerCounter(1);
  Counter().SetEnemyCounter(2);
  Frames(40);
  Bots().BotActivate();
  Frames(18);
  const thunk::SwipeValues& s = Bots().botsData.botsData[0].swipeValues[0];
  Knife().ThrowKnife(s.force, s.direction, s.distance);
  Frames(14);
  ASSERT_FALSE(Knife().thisRig->IsKinematic());
  ASSERT_FALSE(Bot().thisRig->IsKinematic());
  const engine::Image shot = Shoot("fight-round.png");
  for (const auto& bar : {Counter().playerCount[0], Counter().enemyCount[1]}) {
    ASSERT_TRUE(bar && bar->ActiveInHierarchy());
    const engine::Color c = At(shot, *bar);
    EXPECT_GT(c.r + c.g + c.b, 0.3f) << "a lit mark of each row";
  }
}

TEST_F(FightScreenshotTest, TheWonWindowOverTheDimmedLevel) {
  BootIntoFight();
  draws.lag = 1000;
  thunk::EventManager::NewThrust(Fight().GetFinalObjectCollider(), true);
  Frames(62 + 70);  // the result's second, then the window's entry and the dimming's second
  ASSERT_TRUE(Fight().winRoundWindow->ActiveSelf());
  ASSERT_EQ(thunk::ServiceProvider::GuiManager()->FadeAlpha(), 200);
  const engine::Image shot = Shoot("fight-won-window.png");
  engine::GameObject& next = Fight().winRoundWindow->GetTransform().Find("Card/WonNextButton")->GetGameObject();
  const engine::Color button = At(shot, next);
  EXPECT_GT(button.g, button.r + 0.2f) << "the green next button";
  const engine::Color sky = shot.Pixel(12, kH / 3);
  EXPECT_LT(sky.r + sky.g + sky.b, 0.7f) << "the sky beside the card is dimmed";
}

}  // namespace
