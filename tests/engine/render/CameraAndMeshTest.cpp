/*
 * Checks camera projection, mesh building, renderer bounds and PNG files by numbers rather than by
 * looking at pictures. The camera tests share a 1080 x 1920 screen and a camera at z = -10, so the
 * world origin lies 10 units ahead and lands on the screen's centre, (540, 960). The one
 * RenderSystem built here gets a null device, which shows what still works without graphics. The
 * last test runs the host program as a separate process and reads its screenshot back through
 * Png::Read, the reader that the round-trip test covers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TempDir.h"
#include "WorldFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Application.h"
#include "engine/object/GameObject.h"

namespace {

using namespace engine;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public test::WorldTest {
 protected:
  CameraTest() {
    // The screen size decides the aspect and every expected pixel below, so each test starts by
    // setting it again.
    Application::SetScreen(1080, 1920, 420);
    cam = world.CreateGameObject("Camera")->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 0, -10});
  }
  Camera* cam;
};

TEST_F(CameraTest, OrthographicScreenPointsAndRays) {
  cam->orthographic = true;
  cam->orthographicSize = 5;
  // Screen z is the distance from the camera, not from the near plane: with the plane at -200 the
  // origin still reports 10.
  cam->nearClipPlane = -200;
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
  // The orthographic size is half the view's height, so y = 5 is the top edge, and pixel y grows
  // upwards. Depth is 3 + 10 = 13.
  ExpectNear(cam->WorldToScreenPoint({0, 5, 3}), {540, 1920, 13});
  // Half the width is 5 * 1080 / 1920 = 2.8125, which puts this point in the bottom left corner.
  ExpectNear(cam->WorldToScreenPoint({-5 * 1080.0f / 1920.0f, -5, 0}), {0, 0, 10});
  // Orthographic rays are parallel: a pixel on the right edge shifts the origin to x = 2.8125 and
  // leaves the direction at +z.
  const Ray r = cam->ScreenPointToRay({1080, 960, 0});
  ExpectNear(r.direction, {0, 0, 1});
  EXPECT_NEAR(r.origin.x, 5 * 1080.0f / 1920.0f, 1e-3f);
  ExpectNear(cam->ScreenToWorldPoint({540, 1920, 10}), {0, 5, 0});
}

TEST_F(CameraTest, PerspectiveRoundTripsAndFollowsTheCameraPose) {
  cam->fieldOfView = 60;
  cam->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
  cam->GetTransform().SetPosition({0, 0, 0});
  const Vector3 world{10, 2, -1};
  const Vector3 screen = cam->WorldToScreenPoint(world);
  // With the camera turned, depth is measured along world x, so the point's x of 10 comes back as
  // screen z. ScreenToWorldPoint needs that z to undo the projection.
  EXPECT_NEAR(screen.z, 10, 1e-3f);
  ExpectNear(cam->ScreenToWorldPoint(screen), world);
  const Ray r = cam->ScreenPointToRay({540, 960, 0});
  ExpectNear(r.direction, {1, 0, 0});
  ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {540, 960, 10});
}

TEST_F(CameraTest, RenderTextureTargetAndFixedAspect) {
  RenderTexture rt(256, 256);
  cam->SetTargetTexture(&rt);
  EXPECT_EQ(cam->PixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1);
  // Without a target the aspect comes from the screen again, 0.5625, until SetAspect overrides it.
  cam->SetTargetTexture(nullptr);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1080.0f / 1920.0f);
  cam->SetAspect(1);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1);
}

TEST_F(CameraTest, MainCameraIsTheTaggedEnabledOne) {
  // The camera is enabled but has no tag yet, and Main needs both.
  EXPECT_EQ(Camera::Main(), nullptr);
  cam->GetGameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::Main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, NullDeviceDrawsNothingAndCountsExplicitRenders) {
  auto* render = world.AddSystem<RenderSystem>(world, nullptr);
  EXPECT_TRUE(render->IsNull());
  RenderTexture rt(16, 16);
  cam->SetTargetTexture(&rt);
  cam->Render();
  // An explicit render is counted even though no device drew it, so the count says nothing about
  // pixels being available.
  EXPECT_EQ(rt.RenderCount(), 1);
  Image img;
  EXPECT_FALSE(rt.ReadPixels(img));
  LogCapture log;
  EXPECT_FALSE(render->CaptureScreen(img));
  EXPECT_TRUE(log.Contains("RenderSystem: no graphics device to capture the screen with"));
}

TEST(MeshBuilderTest, ShapesHaveTheirSizes) {
  EXPECT_EQ(MeshBuilder::Box({2, 4, 6})->LocalBounds().Size(), (Vector3{2, 4, 6}));
  // Six faces of two triangles each.
  EXPECT_EQ(MeshBuilder::Box()->TriangleCount(), 12);
  const Bounds cyl = MeshBuilder::Cylinder(1, 3)->LocalBounds();
  EXPECT_NEAR(cyl.Size().y, 3, 1e-5f);
  EXPECT_NEAR(cyl.Size().x, 2, 1e-5f);
  // The argument is a radius, so the size is 4. The tolerance is looser because a faceted sphere
  // need not touch its extremes exactly.
  EXPECT_NEAR(MeshBuilder::Sphere(2)->LocalBounds().Size().z, 4, 1e-2f);
}

TEST(MeshBuilderTest, ExtrudedOutlineWithBevel) {
  // An L-shaped, clockwise outline: concave, and reversed before triangulation.
  ExtrudeDef def{.outline = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, .depth = 0.4f, .bevel = 0.1f};
  auto m = MeshBuilder::Extrude(def);
  // The bevel cuts into the shape instead of adding to it: the size stays 2 x 2 and the depth 0.4,
  // centred on z = 0.
  EXPECT_EQ(m->LocalBounds().Size(), (Vector3{2, 2, 0.4f}));
  ASSERT_FALSE(m->indices.empty());
  for (uint32_t i : m->indices) ASSERT_LT(i, static_cast<uint32_t>(m->VertexCount()));
  // The front face is inset by the bevel: its points lie inside the outline by 0.1.
  float minFrontX = 10;
  // The front face lies at z = -0.4 / 2. If no vertex had exactly that z, the minimum would stay
  // at 10 and the check would fail.
  for (const Vector3& p : m->positions)
    if (p.z == -0.2f) minFrontX = std::min(minFrontX, p.x);
  EXPECT_NEAR(minFrontX, 0.1f, 1e-4f);
  LogCapture log;
  // Too few points give an empty mesh and a log line, not a null pointer.
  EXPECT_EQ(MeshBuilder::Extrude({.outline = {{0, 0}, {1, 1}}})->VertexCount(), 0);
  EXPECT_TRUE(log.Contains("MeshBuilder: an extruded outline needs at least three points"));
}

class RendererTest : public test::WorldTest {};

TEST_F(RendererTest, BoundsFollowTransformAndInstancesLeaveSharedMaterialAlone) {
  GameObject* go = world.CreateGameObject("Box");
  go->GetTransform().SetPosition({5, 0, 0});
  go->GetTransform().SetLocalScale({2, 2, 2});
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = MeshBuilder::Box();
  auto shared = Material::Create({.color = Color::White()});
  r->SetSharedMaterial(shared);
  const Bounds b = r->GetBounds();
  ExpectNear(b.center, {5, 0, 0});
  ExpectNear(b.Size(), {2, 2, 2});
  go->GetTransform().SetEulerAngles({0, 0, 45});
  // Bounds are aligned to the world axes, so a square of side 2 turned by 45 degrees is as wide as
  // its diagonal, about 2.83.
  EXPECT_NEAR(r->GetBounds().Size().x, 2 * std::sqrt(2.0f), 1e-4f);

  // Colouring one renderer must not recolour others that use the same material, so the shared one
  // stays white.
  r->SetColor({1, 0, 0, 1});
  EXPECT_EQ(shared->GetColor(), Color::White());
  EXPECT_EQ(r->GetColor(), (Color{1, 0, 0, 1}));
  auto swapped = Material::Create({.color = {0, 0, 1, 1}});
  r->SetSharedMaterial(swapped);
  EXPECT_EQ(r->SharedMaterial(), swapped);
  r->SetHidden(true);
  EXPECT_FALSE(r->IsVisible());
  // Unhidden first, so that the inactive object is the only reason left for being invisible.
  r->SetHidden(false);
  go->SetActive(false);
  EXPECT_FALSE(r->IsVisible());
}

TEST(PngTest, RoundTripsAndRejectsOtherFiles) {
  test::TempDir dir;
  Image img;
  img.Resize(3, 2);
  img.SetPixel(0, 0, {1, 0, 0, 1});
  // Differing opposite corners in a 3 x 2 image would expose swapped or mirrored axes, and the
  // half alpha a lost alpha channel.
  img.SetPixel(2, 1, {0, 0, 1, 0.5f});
  ASSERT_TRUE(Png::Write(dir.File("a.png"), img, true));
  Image back;
  ASSERT_TRUE(Png::Read(dir.File("a.png"), back));
  EXPECT_EQ(back.pixels, img.pixels);
  {
    // The file exists and can be opened, so the read has to fail on its content.
    std::FILE* f = std::fopen(dir.File("b.png").c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  LogCapture log;
  EXPECT_FALSE(Png::Read(dir.File("b.png"), back));
  // Write does not create missing directories, and it refuses an image without pixels.
  EXPECT_FALSE(Png::Write(dir.Path() + "/missing/dir/c.png", img));
  EXPECT_FALSE(Png::Write(dir.File("d.png"), Image{}));
}

TEST(HostScreenshotTest, HeadlessScreenshotOfTheFirstFramesIsAValidPng) {
  test::TempDir dir;
  // Home and screenshot both point into the temporary directory, and the program's output is
  // discarded, so only the exit status and the picture are judged.
  const std::string cmd = std::string(THUNK_TEST_BIN) + " --headless --frames 3 --home " + dir.File("home") +
                          " --screenshot " + dir.File("first.png") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Image img;
  ASSERT_TRUE(Png::Read(dir.File("first.png"), img));
  EXPECT_EQ(img.width, 1080);
  EXPECT_EQ(img.height, 1920);
}

}  // namespace
