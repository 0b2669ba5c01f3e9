// Every Boom level drawn off-screen at 9:16 in the Boom camera's view, and the result windows
// with the interface over the level (written as PNGs to the folder THUNK_SCREENSHOTS names,
// when set): the TNT and every breakable show inside the frame; each window shows over the
// dimmed level and the aid buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <memory>

#include "GameSceneFixture.h"
#include "SceneShooter.h"
#include "core/records/PlayerDataU7.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/DeviceUiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "modes/boom/BoomGeneration.h"
#include "play/GamePlayModule.h"
#include "platform/RecordingAdsDevice.h"

namespace {

// Boots the game scene, enters Boom on a chosen saved level and renders it off-screen to check
// what is visible. One fixture projects the level's objects through the main camera; the other
// also draws the canvases as an overlay and samples a pixel under each result window. In both, the
// saved level is set before the mode is entered. The frame is half of 1080 by 1920, and the pixel
// lookup relies on that scale.
constexpr int kW = 540, kH = 960;

class BoomScreenshot : public test::GameSceneTest {
 protected:
  test::SceneShooter shooter_;
};

TEST_F(BoomScreenshot, EveryLevelShowsInsideTheView) {
  // A missing context fails this test, whereas the window fixture below skips.
  ASSERT_TRUE(shooter_.Init(world, kW, kH, 320)) << "no off-screen OpenGL context";
  StoreReturningPlayer();
  Boot(10);
  thunk::BoomGeneration& boom = *thunk::ServiceProvider::BoomGeneration();
  ASSERT_GE(boom.LevelCount(), 12);
  for (int level = 0; level < boom.LevelCount(); ++level) {
    SCOPED_TRACE(level + 1);
    Manager().DataU7().boomLevel = level;
    Manager().SetNewMode(thunk::GameMode::Boom);
    Frames(20);
    char name[32];
    // Files are numbered from 1 with two digits, so level 0 is written as boom-level01.png.
    std::snprintf(name, sizeof name, "boom-level%02d.png", level + 1);
    engine::Image shot;
    ASSERT_TRUE(shooter_.Shoot(shot, name));
    const thunk::BoomLevelsData& data = boom.boomLevelsData[static_cast<size_t>(level)];
    ASSERT_NE(data.explosionTransform, nullptr);
    for (const thunk::BoomObject& object : data.boomObjects) {
      // Only the object's own position is projected, in pixels of the shot; its extent is not
      // measured.
      const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(object.transform->Position());
      EXPECT_TRUE(p.x > 0 && p.x < kW && p.y > 0 && p.y < kH) << object.transform->GetGameObject().name;
    }
    // Leaving Boom makes the next pass enter it anew with the next saved level.
    Manager().SetNewMode(thunk::GameMode::Meditation);
    Frames(2);
  }
}

// The interface drawn over the cameras, as the window host does.
class BoomWindowsScreenshot : public test::GameSceneTest {
 protected:
  BoomWindowsScreenshot() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {}
  void SetUp() override {
    // After a skip the test body does not run but TearDown does, with canvases_ and render_ still
    // null.
    if (!shooter_.Init(world, kW, kH, 320)) GTEST_SKIP() << "no off-screen OpenGL context";
    canvases_ = world.AddSystem<engine::CanvasSystem>();
    render_ = world.GetSystem<engine::RenderSystem>();
    ui_ = std::make_unique<engine::DeviceUiRenderer>(render_->Device());
    canvases_->SetRenderer(ui_.get());
    // The target and viewport are set on every call, before anything is drawn, because both arrive
    // as arguments of the call. The callback captures this, so it must be removed before the
    // fixture goes.
    render_->SetOverlay([this](engine::RenderTexture* target, int w, int h) {
      ui_->SetTarget(target);
      ui_->SetViewport(w, h);
      engine::Canvas::ForceUpdateCanvases();
      canvases_->DrawAll();
    });
  }
  void TearDown() override {
    // The overlay and the canvas system both refer to ui_, which is destroyed before the base
    // fixture's world, so both links are cut here. The null checks cover a skipped SetUp.
    if (render_) render_->SetOverlay(nullptr);
    if (canvases_) canvases_->SetRenderer(nullptr);
  }
  // The shot's pixel at a canvas object's centre.
  engine::Color At(const engine::Image& image, engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->GetRect();
    const engine::Vector2 c = rect->LocalToCanvas().Apply({r.x + r.width / 2, r.y + r.height / 2});
    // Canvas units are 1080 across, so k is 540 / 1080 = 0.5. Image rows run opposite to canvas y:
    // a centre at (200, 400) reads column 100, row 960 - 1 - 200 = 759.
    const float k = static_cast<float>(kW) / 1080.f;
    return image.Pixel(static_cast<int>(c.x * k), kH - 1 - static_cast<int>(c.y * k));
  }
  thunk::platform::RecordingAdsDevice& ads;
  test::SceneShooter shooter_;
  engine::CanvasSystem* canvases_ = nullptr;
  engine::RenderSystem* render_ = nullptr;
  std::unique_ptr<engine::DeviceUiRenderer> ui_;
};

TEST_F(BoomWindowsScreenshot, EachWindowShowsItsCardOverTheLevel) {
  StoreReturningPlayer();
  Boot(10);
  thunk::BoomGeneration& boom = *thunk::ServiceProvider::BoomGeneration();
  Manager().DataU7().boomLevel = 4;
  Manager().SetNewMode(thunk::GameMode::Boom);
  Frames(20);
  // Spends the only attempt and then waits for the round to be decided, for at most 59 * 12 = 708
  // frames, because objects still moving delay the result.
  auto lose = [&] {
    Manager().gamePlayModule->SetBoomAttempt(1);
    boom.Attempted();
    boom.CheckAttempts();
    for (int i = 0; i < 59 * 12 && !boom.HavedResult(); ++i) Frames(1);
  };
  struct Shot {
    const char* png;
    engine::GameObject* window;
  };
  // The continue offer 2 s into its countdown, then game over, then the win and final windows.
  ads.SetReady(thunk::platform::AdFormat::Rewarded);
  // The video has to be ready before the loss, or the round would go straight to game over instead
  // of the offer.
  lose();
  ASSERT_TRUE(boom.HavedResult());
  ASSERT_FALSE(boom.gameOverWindow->ActiveSelf()) << "a video is ready";
  Frames(118);
  const Shot offer{"boom-window-continue.png", boom.loseRoundWindow.Get()};
  // A fatal assertion in here leaves only the lambda, so the test goes on to the next window.
  auto check = [&](const Shot& shot) {
    SCOPED_TRACE(shot.png);
    ASSERT_TRUE(shot.window->ActiveSelf());
    engine::Image image;
    shooter_.Shoot(image, shot.png);  // the first capture of a context warms it up
    // The capture starts after the warm-up shot, so only lines logged from here on count, and each
    // one becomes a failure.
    engine::LogCapture log;
    ASSERT_TRUE(shooter_.Shoot(image, shot.png));
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    engine::GameObject* rocket = world.Find("RocketButton");
    ASSERT_NE(rocket, nullptr);
    // The rocket button lies beneath the window's dimming; undimmed white would read close to 1,
    // well above the 0.7 limit.
    const engine::Color aid = At(image, *rocket);
    EXPECT_LT(aid.r, 0.7f) << "the rocket's white body lies under the dim";
  };
  check(offer);
  boom.ButtonContinueYes();
  Frames(20);
  lose();
  Frames(20);
  check({"boom-window-gameover.png", boom.gameOverWindow.Get()});
  boom.ButtonGameOverRestart();
  Frames(20);
  boom.Explosion();
  // 256 frames: about 1 s until the blast, 3 s more until the window opens, and 20 frames for it
  // to settle.
  Frames(59 * 4 + 20);
  check({"boom-window-win.png", boom.winRoundWindow.Get()});
  boom.ButtonNextRoundPlain();
  Frames(20);
  // The last level leads to the final window instead of the usual win window. The mode is left and
  // entered again so that Boom starts on the newly saved level.
  Manager().DataU7().boomLevel = boom.LevelCount() - 1;
  Manager().SetNewMode(thunk::GameMode::Meditation);
  Frames(2);
  Manager().SetNewMode(thunk::GameMode::Boom);
  Frames(20);
  boom.Explosion();
  Frames(59 * 4 + 20);
  check({"boom-window-final.png", boom.winBattleWindow.Get()});
}

}  // namespace
