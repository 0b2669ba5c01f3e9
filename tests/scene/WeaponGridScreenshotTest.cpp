// The 126 weapons of the catalogue drawn off-screen in a grid, each scaled into its cell: every
// cell shows weapon pixels. The shot is written to the folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "WorldFixture.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "play/KnifeControl.h"
#include "scene/WeaponBuilder.h"

namespace {

using engine::Vector3;

// 14 columns by 9 rows make exactly 126 cells, one per weapon. At 100 pixels a cell the image is
// 1400 x 900.
constexpr int kWeapons = 126, kColumns = 14, kRows = 9, kCell = 100;
// The side of a cell in world units; with 100 pixels a cell, one unit covers 5 pixels.
constexpr float kCellUnits = 20;
// Both the camera's background and the reference for counting weapon pixels; the two uses must
// stay the same colour.
const engine::Color kClear{0.16f, 0.18f, 0.22f, 1};

class WeaponGridScreenshotTest : public test::WorldTest {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    context.Create();
    ASSERT_TRUE(context.IsCreated()) << "no off-screen OpenGL context";
    engine::Application::SetScreen(kColumns * kCell, kRows * kCell, 96);
    auto device = engine::CreateGlRenderDevice();
    ASSERT_NE(device, nullptr);
    render = world.AddSystem<engine::RenderSystem>(world, std::move(device));
    render->SetAutoRender(false);
  }
  void TearDown() override {
    // The pointer is still null when an assertion in SetUp fails, and TearDown runs even then. The
    // device goes first because the context, a member of this class, is destroyed before anything
    // the base fixture owns.
    if (render) render->ShutdownDevice();
    engine::Log::SetConsole(true);
  }

  engine::OffscreenContext context;
  engine::RenderSystem* render = nullptr;
};

// The weapon's drawn bounds in its own frame (x, y).
void Bounds(engine::GameObject& weapon, Vector3& lo, Vector3& hi) {
  std::vector<engine::MeshRenderer*> renderers;
  weapon.GetComponentsInChildren(renderers, true);
  // The box starts inside out so that the first vertex sets both corners. A weapon without any
  // vertices keeps it that way, which gives a size of -2e9 and fails the size assertion in the
  // test.
  lo = {1e9f, 1e9f, 0};
  hi = {-1e9f, -1e9f, 0};
  for (engine::MeshRenderer* r : renderers) {
    if (!r->mesh) continue;
    for (const Vector3& p : r->mesh->positions) {
      // Each vertex goes through world space into the weapon's own frame, so part offsets count
      // while the weapon's own placement does not.
      const Vector3 w = weapon.GetTransform().InverseTransformPoint(r->GetTransform().TransformPoint(p));
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), 0};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), 0};
    }
  }
}

TEST_F(WeaponGridScreenshotTest, EveryCellShowsItsWeapon) {
  engine::GameObject* cameraObject = world.CreateGameObject("Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -50});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // Half the view height: 9 * 20 / 2 = 90 units. With the 14:9 screen the view is 280 units wide,
  // which is 14 square cells.
  camera->orthographicSize = kRows * kCellUnits / 2;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 200;
  camera->backgroundColor = kClear;
  engine::GameObject* sun = world.CreateGameObject("Sun");
  sun->GetTransform().SetEulerAngles({30, -25, 0});
  sun->AddComponent<engine::Light>();
  engine::RenderSettings::Main().ambientLight = {0.3f, 0.3f, 0.34f, 1};

  engine::Transform* root = &world.CreateGameObject("Weapons")->GetTransform();
  auto weapons = thunk::scene::WeaponBuilder(world).BuildAll(root, kWeapons);
  ASSERT_EQ(static_cast<int>(weapons.size()), kWeapons);
  for (int i = 0; i < kWeapons; ++i) {
    engine::GameObject& w = weapons[static_cast<size_t>(i)]->GetGameObject();
    // Drawn only: no play logic on the grid.
    if (auto* knife = w.GetComponent<thunk::KnifeControl>()) knife->SetEnabled(false);
    Vector3 lo, hi;
    Bounds(w, lo, hi);
    const float size = std::max(hi.x - lo.x, hi.y - lo.y);
    ASSERT_GT(size, 0) << w.name << " draws nothing";
    // The longer side fills 86% of the cell, 17.2 units; a weapon 4 units long gets a scale of
    // 4.3.
    const float scale = kCellUnits * 0.86f / size;
    // Cell centres lie symmetrically about the origin: x runs from -130 in column 0 to 130 in
    // column 13, y from 80 in the top row to -80 in the bottom one.
    const float cx = (static_cast<float>(i % kColumns) + 0.5f - kColumns / 2.0f) * kCellUnits;
    const float cy = (kRows / 2.0f - static_cast<float>(i / kColumns) - 0.5f) * kCellUnits;
    w.GetTransform().SetLocalScale({scale, scale, scale});
    // A weapon's origin need not be the middle of its shape, so the scaled centre of its bounds is
    // subtracted.
    w.GetTransform().SetPosition({cx - (lo.x + hi.x) / 2 * scale, cy - (lo.y + hi.y) / 2 * scale, 0});
    w.SetActive(true);
  }
  Frames(1);

  engine::Image img;
  ASSERT_TRUE(render->CaptureScreen(img));
  if (const char* dir = std::getenv("THUNK_SCREENSHOTS")) engine::Png::Write(std::string(dir) + "/weapons.png", img);
  for (int i = 0; i < kWeapons; ++i) {
    const int x0 = (i % kColumns) * kCell, y0 = (i / kColumns) * kCell;
    int pixels = 0;
    // A two-pixel border is left out, which keeps a neighbour's edge from counting and leaves 96 x
    // 96 pixels.
    for (int y = y0 + 2; y < y0 + kCell - 2; ++y)
      for (int x = x0 + 2; x < x0 + kCell - 2; ++x) {
        const engine::Color c = img.Pixel(x, y);
        // The comparison applies to the whole sum of channel differences and adds 0 or 1.
        pixels += std::fabs(c.r - kClear.r) + std::fabs(c.g - kClear.g) + std::fabs(c.b - kClear.b) > 0.1f;
      }
    EXPECT_GT(pixels, 120) << "cell " << i << " (" << weapons[static_cast<size_t>(i)]->GetGameObject().name << ")";
  }
}

}  // namespace
