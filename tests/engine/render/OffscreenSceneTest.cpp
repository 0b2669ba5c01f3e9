// Renders small scenes off-screen through Mesa's software rasteriser and checks pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "TempDir.h"
#include "WorldFixture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Application.h"
#include "engine/object/GameObject.h"

namespace {

using namespace engine;

constexpr int kSize = 200;
const Color kClear{0.1f, 0.2f, 0.3f, 1};

// Compares colour only and ignores alpha. The default tolerance of 0.02 is about 5 steps of an
// 8-bit channel.
bool Near(const Color& a, const Color& b, float tol = 0.02f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// One off-screen context for the whole program: creating contexts per test is slow.
OffscreenContext& Context() {
  // The initialiser runs on the first call only, and the context is never deleted, so it lasts
  // until the program ends. A failed Create is not reported here; SetUp finds it through
  // IsCreated.
  static OffscreenContext* context = [] {
    auto* c = new OffscreenContext;
    c->Create();
    return c;
  }();
  return *context;
}

// Gives each test a world with its own render system on the shared context, plus helpers that
// place cameras and quads and turn world points into image pixels. A test builds its scene, asks
// for a picture and probes single pixels of it.
class OffscreenSceneTest : public test::WorldTest {
 protected:
  void SetUp() override {
    // OpenGL calls need a context, so this has to hold before the device is made.
    ASSERT_TRUE(Context().IsCreated()) << "no off-screen OpenGL context";
    Application::SetScreen(kSize, kSize, 96);
    auto device = CreateGlRenderDevice();
    ASSERT_NE(device, nullptr);
    render = world.AddSystem<RenderSystem>(world, std::move(device));
    // Tests ask for their pictures themselves, through CaptureScreen, Screenshot or
    // Camera::Render.
    render->SetAutoRender(false);
  }
  void TearDown() override {
    // The pointer is still null when SetUp stopped at one of its assertions. TearDown runs before
    // the fixture is destroyed, so the device shuts down while the world still exists.
    if (render) render->ShutdownDevice();
  }

  // The camera stands at z = -10 and looks along +z. The size is half the visible height: with the
  // default 5, the 200 pixel image shows 10 units, which is 20 pixels per unit.
  Camera* AddCamera(const std::string& name, float size = 5) {
    GameObject* go = world.CreateGameObject(name);
    go->GetTransform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 100;
    cam->backgroundColor = kClear;
    return cam;
  }

  // Quads are unlit unless asked otherwise, so the picture shows the material's colour unchanged
  // and a test can compare it exactly.
  MeshRenderer* AddQuad(const Vector3& at, float size, const Color& color, bool lit = false) {
    GameObject* go = world.CreateGameObject("Quad");
    go->GetTransform().SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Quad(size, size);
    r->SetSharedMaterial(Material::Create({.color = color, .lit = lit}));
    return r;
  }

  // World point to image pixel (image rows from the top).
  static std::pair<int, int> PixelOf(const Camera& cam, const Vector3& world) {
    // Screen y grows upwards and image rows grow downwards, so y is flipped. With the default
    // camera, (-3, 3, 0) is at screen (40, 160) and so at column 40, row 39. The flip uses kSize,
    // so it fits full-size captures only.
    const Vector3 s = cam.WorldToScreenPoint(world);
    return {static_cast<int>(s.x), kSize - 1 - static_cast<int>(s.y)};
  }

  // Both corners are included and must come in order, top left first; a reversed pair would scan
  // nothing and return false.
  static bool AreaHasNonBackground(const Image& img, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!Near(img.Pixel(x, y), kClear, 0.05f)) return true;
    return false;
  }

  RenderSystem* render = nullptr;
};

// Each renderer gets its own part of the view: the red quad in the centre, the box, sprite and
// particles towards the corners, and the text below. One capture can then be probed for each of
// them.
TEST_F(OffscreenSceneTest, SmallSceneShowsEveryKindOfRenderer) {
  Camera* cam = AddCamera("Camera");
  GameObject* sun = world.CreateGameObject("Sun");
  sun->GetTransform().SetEulerAngles({30, 20, 0});
  sun->AddComponent<Light>();

  GameObject* box = world.CreateGameObject("Box");
  box->GetTransform().SetPosition({-3, 3, 0});
  box->GetTransform().SetEulerAngles({20, 30, 0});
  auto* boxRenderer = box->AddComponent<MeshRenderer>();
  boxRenderer->mesh = MeshBuilder::Box({1.5f, 1.5f, 1.5f});
  boxRenderer->SetSharedMaterial(Material::Create({.color = {0.2f, 0.8f, 0.2f, 1}, .lit = true}));

  AddQuad({0, 0, 0}, 2, Color{1, 0, 0, 1});

  GameObject* spriteObject = world.CreateGameObject("Sprite");
  spriteObject->GetTransform().SetPosition({3, -3, 0});
  auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
  sprite->SetSprite(Sprite::Create(std::make_shared<Texture>(64, 64, Color{1, 1, 0, 1}), 64));

  GameObject* textObject = world.CreateGameObject("Text");
  textObject->GetTransform().SetPosition({-1, -3.5f, 0});
  auto* text = textObject->AddComponent<TextMesh>();
  text->SetText("Hi Привет");
  text->SetCharacterSize(1);

  GameObject* fx = world.CreateGameObject("Burst");
  fx->GetTransform().SetPosition({3, 3, 0});
  // With no start speed the particles stay about where they were emitted, so the probe at (3, 3)
  // can find them.
  auto* particles = fx->AddComponent<ParticleSystem>(ParticleSystemDef{.startSpeed = 0, .startSize = 0.8f, .startColor = {1, 1, 1, 1}, .maxParticles = 20});
  particles->Emit(20);
  // A frame passes first, so the new components have been updated before the picture is taken.
  Frames(1);

  Image img;
  ASSERT_TRUE(render->CaptureScreen(img));
  ASSERT_EQ(img.width, kSize);
  ASSERT_EQ(img.height, kSize);
  EXPECT_TRUE(Near(img.Pixel(kSize / 2, kSize / 2), Color{1, 0, 0, 1})) << "centre is the unlit red quad";
  // Column 2 lies 98 pixels left of the centre, which is 4.9 units, beyond everything in the
  // scene.
  EXPECT_TRUE(Near(img.Pixel(2, kSize / 2), kClear)) << "background is the clear colour";
  EXPECT_TRUE(Near(img.Pixel(kSize / 2, 2), kClear));

  const auto [bx, by] = PixelOf(*cam, {-3, 3, 0});
  const Color boxPixel = img.Pixel(bx, by);
  EXPECT_FALSE(Near(boxPixel, kClear, 0.05f));
  // The shade depends on how the light meets the tilted faces, so only the balance of green over
  // red is checked, not an exact colour.
  EXPECT_GT(boxPixel.g, boxPixel.r) << "the box keeps its green";

  const auto [sx, sy] = PixelOf(*cam, {3, -3, 0});
  EXPECT_TRUE(Near(img.Pixel(sx, sy), Color{1, 1, 0, 1}, 0.03f)) << "sprite";

  // Which pixels the letters cover depends on the font, so the whole box around the text is
  // searched. Its top left image corner combines the smallest x with the largest y.
  const Bounds tb = text->GetBounds();
  const auto [tx0, ty0] = PixelOf(*cam, {tb.Min().x, tb.Max().y, 0});
  const auto [tx1, ty1] = PixelOf(*cam, {tb.Max().x, tb.Min().y, 0});
  EXPECT_TRUE(AreaHasNonBackground(img, tx0, ty0, tx1, ty1)) << "text";

  const auto [px, py] = PixelOf(*cam, {3, 3, 0});
  EXPECT_FALSE(Near(img.Pixel(px, py), kClear, 0.05f)) << "particles";

  // Hidden and disabled renderers draw nothing.
  sprite->SetHidden(true);
  text->SetEnabled(false);
  // The camera has not moved, so the pixel positions worked out above still apply.
  ASSERT_TRUE(render->CaptureScreen(img));
  EXPECT_TRUE(Near(img.Pixel(sx, sy), kClear));
  EXPECT_FALSE(AreaHasNonBackground(img, tx0, ty0, tx1, ty1));
}

// Takes the same scene without and with a light. The white quad first shows the ambient 0.2 alone;
// a light of intensity 0.5 that meets it squarely adds its full 0.5, which gives 0.7.
TEST_F(OffscreenSceneTest, LightFacingTheSurfaceBrightensIt) {
  AddCamera("Camera");
  RenderSettings::Main().ambientLight = {0.2f, 0.2f, 0.2f, 1};
  AddQuad({0, 0, 0}, 4, Color::White(), true);
  Image dark;
  ASSERT_TRUE(render->CaptureScreen(dark));
  GameObject* sun = world.CreateGameObject("Sun");  // shines along +z, onto the quad's face
  sun->AddComponent<Light>()->intensity = 0.5f;
  Image lit;
  ASSERT_TRUE(render->CaptureScreen(lit));
  EXPECT_TRUE(Near(dark.Pixel(kSize / 2, kSize / 2), {0.2f, 0.2f, 0.2f, 1}, 0.02f));
  EXPECT_TRUE(Near(lit.Pixel(kSize / 2, kSize / 2), {0.7f, 0.7f, 0.7f, 1}, 0.02f));
}

// Both cameras share one pose and size but see different layers: bit 0 for the back one, bit 5 for
// the front one. The front camera has the higher depth and draws later; clearing only the depth
// buffer leaves the back camera's colours in place.
TEST_F(OffscreenSceneTest, CamerasDrawByDepthAndDepthOnlyKeepsWhatIsBelow) {
  Camera* back = AddCamera("Back");
  back->cullingMask = 1u << 0;
  Camera* front = AddCamera("Front");
  front->depth = 1;
  front->clearFlags = CameraClearFlags::DepthOnly;
  front->cullingMask = 1u << 5;
  AddQuad({-2, 0, 0}, 2, {0, 0, 1, 1});
  MeshRenderer* overlay = AddQuad({2, 0, 0}, 2, {0, 1, 0, 1});
  // Out of the default layer, the green quad is now seen by the front camera alone.
  overlay->GetGameObject().layer = 5;
  Image img;
  ASSERT_TRUE(render->CaptureScreen(img));
  // The back camera can place both points, since the front one projects them the same way.
  const auto [lx, ly] = PixelOf(*back, {-2, 0, 0});
  const auto [rx, ry] = PixelOf(*back, {2, 0, 0});
  EXPECT_TRUE(Near(img.Pixel(lx, ly), {0, 0, 1, 1})) << "the back camera's layer";
  EXPECT_TRUE(Near(img.Pixel(rx, ry), {0, 1, 0, 1})) << "the front camera's layer, drawn over";

  // A front camera that clears its colour hides the back one.
  front->clearFlags = CameraClearFlags::SolidColor;
  // The blue quad is not in the front camera's mask, so its place must now show the front camera's
  // white background.
  front->backgroundColor = {1, 1, 1, 1};
  ASSERT_TRUE(render->CaptureScreen(img));
  EXPECT_TRUE(Near(img.Pixel(lx, ly), {1, 1, 1, 1}));
}

TEST_F(OffscreenSceneTest, NegativeNearPlaneShowsWhatIsBehindTheCamera) {
  Camera* cam = AddCamera("Camera");
  AddQuad({0, 0, -30}, 2, {1, 0, 0, 1});  // 20 units behind the camera
  Image img;
  ASSERT_TRUE(render->CaptureScreen(img));
  EXPECT_TRUE(Near(img.Pixel(kSize / 2, kSize / 2), kClear));
  // The view now reaches from 200 units behind the camera to 100 in front, which takes in the quad
  // at -20.
  cam->nearClipPlane = -200;
  ASSERT_TRUE(render->CaptureScreen(img));
  EXPECT_TRUE(Near(img.Pixel(kSize / 2, kSize / 2), {1, 0, 0, 1}));
}

TEST_F(OffscreenSceneTest, CameraRendersIntoRenderTextureOnRequest) {
  // Size 2 shows 4 units across 64 pixels, or 16 pixels per unit. The 2 unit quad then covers the
  // middle 32 pixels, so (32, 32) falls on it and (1, 1) on the background.
  Camera* cam = AddCamera("Record", 2);
  RenderTexture texture(64, 64);
  cam->SetTargetTexture(&texture);
  cam->SetAspect(1);
  // A disabled camera still draws when Render is called directly, and that single call is what
  // RenderCount counts.
  cam->SetEnabled(false);
  AddQuad({0, 0, 0}, 2, {0, 1, 0, 1});
  Image out;
  EXPECT_FALSE(texture.ReadPixels(out)) << "nothing rendered yet";
  cam->Render();
  EXPECT_EQ(texture.RenderCount(), 1);
  ASSERT_TRUE(texture.ReadPixels(out));
  ASSERT_EQ(out.width, 64);
  EXPECT_TRUE(Near(out.Pixel(32, 32), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(out.Pixel(1, 1), kClear));
}

// Two sprites cover the same pixel, and sorting order pulls against distance: red is 11 units from
// the camera with order 2, blue is 9 units away with order 1. Red must win, so the order counts
// before the depth.
TEST_F(OffscreenSceneTest, BlendedDrawsFollowSortingOrder) {
  Camera* cam = AddCamera("Camera");
  auto addSprite = [&](const Color& c, int order, float z) {
    GameObject* go = world.CreateGameObject("S");
    go->GetTransform().SetPosition({0, 0, z});
    auto* s = go->AddComponent<SpriteRenderer>();
    s->SetSprite(Sprite::Create(std::make_shared<Texture>(8, 8, Color::White()), 4));
    s->SetColor(c);
    s->sortingOrder = order;
    return s;
  };
  addSprite({1, 0, 0, 1}, 2, 1);   // farther, but sorted on top
  addSprite({0, 0, 1, 1}, 1, -1);
  Image img;
  ASSERT_TRUE(render->CaptureScreen(img));
  const auto [x, y] = PixelOf(*cam, {0, 0, 0});
  EXPECT_TRUE(Near(img.Pixel(x, y), {1, 0, 0, 1}));
}

TEST_F(OffscreenSceneTest, ScreenshotIsAReadablePng) {
  AddCamera("Camera");
  AddQuad({0, 0, 0}, 2, {1, 0, 0, 1});
  test::TempDir dir;
  // The picture goes through a file and back, so this covers the encoder and the decoder as well
  // as the drawing.
  ASSERT_TRUE(render->Screenshot(dir.File("shot.png")));
  Image back;
  ASSERT_TRUE(Png::Read(dir.File("shot.png"), back));
  EXPECT_EQ(back.width, kSize);
  EXPECT_EQ(back.height, kSize);
  EXPECT_TRUE(Near(back.Pixel(kSize / 2, kSize / 2), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(back.Pixel(0, 0), kClear));
}

}  // namespace

namespace {

TEST_F(OffscreenSceneTest, OverlayDrawsIntoTheCapturedImageAfterTheCameras) {
  AddCamera("Main");
  int calls = 0;
  engine::RenderTexture* seen = nullptr;
  int seenW = 0, seenH = 0;
  // The callback only notes what it is given. The target is kept for the null check and not used
  // after the capture.
  render->SetOverlay([&](engine::RenderTexture* target, int w, int h) {
    ++calls;
    seen = target;
    seenW = w;
    seenH = h;
  });
  engine::Image image;
  ASSERT_TRUE(render->CaptureScreen(image));
  EXPECT_EQ(calls, 1);
  EXPECT_NE(seen, nullptr) << "a capture draws the overlay into its own target";
  EXPECT_EQ(seenW, kSize);
  EXPECT_EQ(seenH, kSize);
  // The callback refers to locals of this test, while the render system lives on into TearDown, so
  // it is taken out before they go.
  render->SetOverlay(nullptr);
}

}  // namespace

namespace {

// A target the device cannot make fails the capture and the screenshot with an error; it
// is not drawn into, nor is the screen drawn instead.
TEST_F(OffscreenSceneTest, ATargetTheDeviceCannotMakeFailsTheScreenshot) {
  AddCamera("Main");
  AddQuad({0, 0, 0}, 4, {1, 0, 0, 1});
  test::TempDir dir;
  engine::LogCapture log;
  // Only the width is beyond the device; the small height keeps the total size modest.
  render->SetScreenSize(100000, 8);
  EXPECT_FALSE(render->Screenshot(dir.File("huge.png")));
  EXPECT_TRUE(log.ContainsPrefix("GlRenderDevice: render texture 100000x8 is larger than the device allows ("));
  EXPECT_TRUE(log.Contains("RenderSystem: cannot read the rendered screen back"));
  // The failure must come before anything is written, so no empty or partial file stays behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("huge.png")));
  // The next screenshot at a size it can make works again.
  render->SetScreenSize(kSize, kSize);
  EXPECT_TRUE(render->Screenshot(dir.File("fine.png")));
}

}  // namespace

// A lit wall with a cube in front of it, under a light slanting sideways: the cube's shadow
// falls on the wall beside it within the shadow distance; shadows only darken, and with the
// distance at 0 (or the wall beyond it) there are none.
TEST_F(OffscreenSceneTest, TheLightCastsOneShadowMapOutToTheShadowDistance) {
  AddCamera("Camera", 6);
  GameObject* sun = world.CreateGameObject("Sun");
  // Turned 35 degrees, the light moves a shadow sideways by 0.7 units for each unit of depth. From
  // the cube to the wall's face at z = 5.5 that puts the shadow from about 2.2 to 5.6 units off
  // centre, clear of the cube and still inside the 6 unit half width of the view.
  sun->GetTransform().SetEulerAngles({0, 35, 0});
  sun->AddComponent<Light>();
  auto box = [&](const char* name, Vector3 at, Vector3 size) {
    GameObject* go = world.CreateGameObject(name);
    go->GetTransform().SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Box(size);
    r->SetSharedMaterial(Material::Create({.color = {0.9f, 0.9f, 0.9f, 1}, .lit = true}));
    return r;
  };
  // At 30 units wide, the wall fills the whole 12 unit view, so the shadow has a surface wherever
  // it lands in the picture.
  box("Wall", {0, 0, 6}, {30, 30, 1});
  box("Cube", {0, 0, 0}, {2, 2, 2});
  // Only the shadow distance changes between pictures, so any difference comes from the shadows.
  // EXPECT is used because a fatal assertion cannot return from a function that returns a value.
  auto shoot = [&](float distance) {
    RenderSettings::Main().shadowDistance = distance;
    Image img;
    EXPECT_TRUE(render->CaptureScreen(img));
    return img;
  };
  const Image none = shoot(0);
  const Image shadowed = shoot(50);
  // At 12 the cube is still within the distance, but the wall's face, 15.5 away, is not, so
  // nothing may fall on it.
  const Image beyond = shoot(12);  // the wall lies 16 in front of the camera
  int darker = 0, brighter = 0, beyondDiffers = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float a = none.Pixel(x, y).r, b = shadowed.Pixel(x, y).r;
      // Each comparison adds 0 or 1. Darkening must pass 0.1 to count, so slight differences are
      // not taken for shadow, while brightening is held to a tighter 0.02.
      darker += b < a - 0.1f;
      brighter += b > a + 0.02f;
      beyondDiffers += !Near(beyond.Pixel(x, y), none.Pixel(x, y));
    }
  // Saves the picture for viewing when the variable names a folder; the result of the test does
  // not depend on it.
  if (const char* folder = std::getenv("THUNK_SCREENSHOTS")) Png::Write(std::string(folder) + "/shadow.png", shadowed);
  // The shadow is about 3.4 by 2 units at nearly 17 pixels per unit, or some 1900 pixels, so 400
  // leaves a wide margin.
  EXPECT_GT(darker, 400) << "the cube's shadow on the wall";
  EXPECT_EQ(brighter, 0);
  EXPECT_EQ(beyondDiffers, 0);
}
