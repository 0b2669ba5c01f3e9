#pragma once
// The main scene drawn off-screen through the OpenGL device with its cameras (the play scene,
// the turntable, the prize chest's stage) and its canvases over them, at 540 x 960. Shots go to
// THUNK_SCREENSHOTS when set. Skips when there is no off-screen OpenGL context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSceneFixture.h"
#include "SceneShooter.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/DeviceUiRenderer.h"

namespace test {

// The cameras with the canvases drawn over them, as the window host does; for fixtures on any
// scene base.
struct SceneShotRig {
  // False when there is no off-screen OpenGL context.
  bool Start(engine::World& world, int width, int height) {
    if (!shooter.Init(world, width, height, 320)) return false;
    canvases = world.AddSystem<engine::CanvasSystem>();
    render = world.GetSystem<engine::RenderSystem>();
    ui = std::make_unique<engine::DeviceUiRenderer>(render->Device());
    canvases->SetRenderer(ui.get());
    render->SetOverlay([this](engine::RenderTexture* target, int w, int h) {
      ui->SetTarget(target);
      ui->SetViewport(w, h);
      engine::Canvas::ForceUpdateCanvases();
      canvases->DrawAll();
    });
    return true;
  }
  void Stop() {
    if (render) render->SetOverlay(nullptr);
    if (canvases) canvases->SetRenderer(nullptr);
  }
  // The last frame; the first capture after the boot reads an error the uploads left on the
  // device, so it is taken twice. A line logged by the second fails the test.
  engine::Image Shoot(const std::string& png) {
    engine::Image image;
    shooter.Shoot(image, png);
    engine::LogCapture log;
    EXPECT_TRUE(shooter.Shoot(image, png));
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    return image;
  }

  SceneShooter shooter;
  engine::CanvasSystem* canvases = nullptr;
  engine::RenderSystem* render = nullptr;
  std::unique_ptr<engine::DeviceUiRenderer> ui;
};

class SceneShotTest : public GameSceneTest {
 public:
  static constexpr int kShotW = 540, kShotH = 960;

 protected:
  void SetUp() override {
    if (!rig.Start(world, kShotW, kShotH)) GTEST_SKIP() << "no off-screen OpenGL context";
  }
  void TearDown() override { rig.Stop(); }
  engine::Image Shoot(const std::string& png) { return rig.Shoot(png); }

  SceneShotRig rig;
};

}  // namespace test
