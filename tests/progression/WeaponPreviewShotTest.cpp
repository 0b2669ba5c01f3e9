// The turntable drawn through the OpenGL device: model pixels in the open look, one flat
// colour in the closed look. Shots go to THUNK_SCREENSHOTS when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "GameSceneFixture.h"
#include "SceneShooter.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "progression/WeaponPreview3D.h"

namespace test {
namespace {

using thunk::ItemState;

class WeaponPreviewShotTest : public GameSceneTest {
 protected:
  void SetUp() override {
    if (!shooter.Init(world, 540, 960, 320)) GTEST_SKIP() << "no off-screen OpenGL context";
    StoreReturningPlayer();
    Boot(2);
  }

  // The preview's picture of a weapon in a look: how many pixels show the model, and how
  // many distinct colours they have.
  std::pair<int, int> Shot(int index, ItemState look, const std::string& png) {
    thunk::WeaponPreview3D& preview = *thunk::WeaponPreview3D::Instance();
    preview.Enable();
    preview.SetWeapon(index, look);
    Frames(20);
    auto* camera = preview.previewCamera->GetComponent<engine::Camera>();
    world.GetSystem<engine::RenderSystem>()->RenderCamera(*camera);
    engine::Image image;
    EXPECT_TRUE(preview.texture->ReadPixels(image));
    if (const char* folder = std::getenv("THUNK_SCREENSHOTS")) engine::Png::Write(std::string(folder) + "/" + png, image, true);
    int model = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const engine::Color c = image.Pixel(x, y);
        if (c.a < 0.99f) continue;
        ++model;
        colours.insert((static_cast<uint32_t>(c.r * 255) << 16) | (static_cast<uint32_t>(c.g * 255) << 8) |
                       static_cast<uint32_t>(c.b * 255));
      }
    return {model, static_cast<int>(colours.size())};
  }

  SceneShooter shooter;
};

TEST_F(WeaponPreviewShotTest, OpenLookShowsTheModelAndTheClosedLookOneColour) {
  const auto [openPixels, openColours] = Shot(27, ItemState::Open, "preview-open.png");
  EXPECT_GT(openPixels, 2000);
  EXPECT_GT(openColours, 20) << "lit parts of several colours";
  const auto [closedPixels, closedColours] = Shot(27, ItemState::Closed, "preview-closed.png");
  EXPECT_GT(closedPixels, 2000);
  EXPECT_EQ(closedColours, 1);
}

}  // namespace
}  // namespace test
