// adgen: renders the house ads' pictures from the game's own scene, off-screen, into a folder
// (data/Ads): an interstitial is one frame of a mode in play with a weapon, a rewarded clip a
// sheet of frames of a throw, a banner strip a band cut from a frame.
//   adgen [--data DIR] OUT_DIR
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/SceneLoader.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/JsonDateTime.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Png.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "play/CameraControl.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "scene/Scenes.h"

namespace {

struct Shot {
  const char* file;
  thunk::GameMode mode;
  int weapon;      // catalogue index
  int width, height;
  int frames = 1;  // a clip's frames, one every `step` frames of play from the swipe on
  int step = 6;
  int columns = 1;
  int bandTop = 0, bandHeight = 0;  // a banner strip: the box cut from the frame
  int bandLeft = 0, bandWidth = 0;
  // A close-up: the scene rendered `zoom` times larger, the picture cut around the weapon,
  // which sits at (focusX, focusY) of the picture (fractions from the top left).
  float zoom = 1;
  float focusX = 0.5f, focusY = 0.5f;
  int throwFrames = 0;  // a picture caught this many frames into a throw (0: before any)
};

const Shot kShots[] = {
    {.file = "Endless.png", .mode = thunk::GameMode::Endless, .weapon = 26, .width = 360, .height = 640,
     .zoom = 1.6f, .focusX = 0.3f, .focusY = 0.6f},
    {.file = "Meditation.png", .mode = thunk::GameMode::Meditation, .weapon = 60, .width = 360, .height = 640,
     .zoom = 1.4f, .focusX = 0.45f, .focusY = 0.4f, .throwFrames = 30},
    {.file = "Trees.png", .mode = thunk::GameMode::Trees, .weapon = 27, .width = 360, .height = 640},
    {.file = "Target.png", .mode = thunk::GameMode::Target, .weapon = 7, .width = 360, .height = 640,
     .zoom = 1.5f, .focusX = 0.3f, .focusY = 0.72f},
    {.file = "Weapons.png", .mode = thunk::GameMode::Meditation, .weapon = 65, .width = 360, .height = 640,
     .zoom = 1.5f, .focusX = 0.45f, .focusY = 0.45f, .throwFrames = 24},
    // The clips: a throw from the swipe to its landing, 3.7 seconds of play.
    {.file = "RaceClip.png", .mode = thunk::GameMode::Race, .weapon = 31, .width = 240, .height = 426, .frames = 36,
     .step = 6, .columns = 6, .zoom = 1.3f, .focusX = 0.25f, .focusY = 0.7f},
    {.file = "FightClip.png", .mode = thunk::GameMode::Fight, .weapon = 23, .width = 240, .height = 426, .frames = 36,
     .step = 6, .columns = 6, .zoom = 1.3f, .focusX = 0.25f, .focusY = 0.7f},
    {.file = "BoomClip.png", .mode = thunk::GameMode::Boom, .weapon = 69, .width = 240, .height = 426, .frames = 36,
     .step = 6, .columns = 6, .zoom = 1.3f, .focusX = 0.25f, .focusY = 0.7f},
    // The banner strips: a band cut from a frame.
    {.file = "BannerAxes.png", .mode = thunk::GameMode::Endless, .weapon = 93, .width = 640, .height = 1138,
     .bandTop = 760, .bandHeight = 78, .bandLeft = 40, .bandWidth = 560},
    {.file = "BannerBlades.png", .mode = thunk::GameMode::Trees, .weapon = 39, .width = 640, .height = 1138,
     .bandTop = 600, .bandHeight = 78, .bandLeft = 40, .bandWidth = 560},
    {.file = "BannerGuitar.png", .mode = thunk::GameMode::Target, .weapon = 65, .width = 640, .height = 1138,
     .bandTop = 640, .bandHeight = 78, .bandLeft = 40, .bandWidth = 560},
};

void StoreRecord(const std::string& key, const engine::Json& value) {
  engine::Preferences::Main().SetString(key, engine::ToPrettyJson(value));
}

// A returning player with every mode open, owning every weapon, `weapon` selected.
void StoreProfile(int weapon) {
  engine::Json states = engine::Json::array();
  engine::Json owned = engine::Json::array();
  for (int i = 0; i < 126; ++i) {
    states.push_back(i == weapon ? 2 : 0);
    if (i > 0) owned.push_back(i + 1);
  }
  StoreRecord("save1", {{"coins", 500}, {"swipeTutor", true}, {"gameVisit", 3}, {"weaponStates", states}, {"allWeapons", owned}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", 38}, {"arcadeLevelUnlocked", true}, {"climbLevelUnlocked", true},
                         {"targetLevelUnlocked", true}, {"raceLevelUnlocked", true}, {"boomLevelUnlocked", true}});
  StoreRecord("save3", {{"raceTutor", false}});
  StoreRecord("save5", {{"dailyPrizeLastDay", {{"value", thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value}}}, {"fightLevelUnlocked", true}});
  engine::Preferences::Main().Save();
}

void Copy(const engine::Image& from, int fx, int fy, int w, int h, engine::Image& to, int tx, int ty) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) to.SetPixel(tx + x, ty + y, from.Pixel(fx + x, fy + y));
}

enum class Result { Failed, Missed, Landed };

// Renders the shot with the clip's swipe `swipeScale` times the medium one; writes the PNG
// only when `write`. A clip's throw is Landed when it sticks on a platform to the right (in
// Boom, anywhere).
Result Render(const Shot& shot, const std::string& out, const std::string& profile, float swipeScale, bool write) {
  engine::Statics::ResetAll();
  engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 3, 2, 12, 0, 0));
  std::filesystem::remove(profile);
  engine::Preferences::Main().Open(profile);
  StoreProfile(shot.weapon);
  const int width = static_cast<int>(shot.width * shot.zoom), height = static_cast<int>(shot.height * shot.zoom);
  engine::Application::SetScreen(width, height, 320);
  engine::OffscreenContext context;
  if (!context.Create()) {
    std::fprintf(stderr, "no off-screen OpenGL context\n");
    return Result::Failed;
  }
  bool ok = true, landed = false;
  {
    engine::World world;
    auto* render = world.AddSystem<engine::RenderSystem>(world, engine::CreateGlRenderDevice());
    render->SetAutoRender(false);
    render->SetScreenSize(width, height);
    engine::Input* input = world.AddSystem<engine::Input>();
    input->SetScreenHeight(static_cast<float>(height));
    thunk::scene::RegisterScenes(world);
    world.LoadScene(thunk::SceneLoader::kMainScene);
    const double dt = 1.0 / 59;
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        engine::Clock::Main().Advance(dt);
        world.Step(dt);
      }
    };
    frames(3);
    if (shot.mode != thunk::GameMode::Meditation) thunk::ServiceProvider::GameManager()->SetNewMode(shot.mode);
    frames(90);
    // The box cut from each frame: the banner's band, or the close-up around the weapon where
    // it is at the first frame.
    int left = shot.bandLeft, top = shot.bandTop;
    auto focus = [&] {
      auto* knife = thunk::ServiceProvider::GameManager()->gamePlayModule->GetCurrentKnifeControl();
      const auto* cam = thunk::ServiceProvider::CameraControl()->cam;
      if (shot.zoom == 1 || !knife || !cam) return;
      const engine::Vector3 p = cam->WorldToScreenPoint(knife->GetTransform().Position());
      left = std::clamp(static_cast<int>(p.x - shot.focusX * shot.width), 0, width - shot.width);
      top = std::clamp(static_cast<int>(height - p.y - shot.focusY * shot.height), 0, height - shot.height);
    };
    engine::Image sheet;
    const int rows = (shot.frames + shot.columns - 1) / shot.columns;
    const int outH = shot.bandHeight ? shot.bandHeight : shot.height;
    const int outW = shot.bandWidth ? shot.bandWidth : shot.width;
    sheet.Resize(outW * shot.columns, outH * rows);
    thunk::GameManager* manager = thunk::ServiceProvider::GameManager();
    const int sticksBefore = manager->DataU9().allSuccesfullSticks;
    auto* knife = manager->gamePlayModule->GetCurrentKnifeControl();
    const float startX = knife ? knife->GetTransform().Position().x : 0;
    if (shot.frames > 1 || shot.throwFrames > 0) {
      // A swipe up and to the right (screen rows from the top), as a player throws; the
      // medium one (scale 1) sticks a light weapon on the next platform.
      const float x = width * 0.5f, y = height * 0.73f;
      // The same swipe at any zoom.
      const float dx = shot.width * 0.156f * swipeScale, dy = shot.height * 0.304f * swipeScale;
      input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
      for (int i = 1; i <= 6; ++i) {
        frames(1);
        input->Queue({engine::InputEventType::Drag, 0, {x + dx * i / 6, y - dy * i / 6}, {}});
      }
      frames(1);
      input->Queue({engine::InputEventType::Up, 0, {x + dx, y - dy}, {}});
    }
    for (int f = 0; f < shot.frames && ok; ++f) {
      frames(f > 0 ? shot.step : std::max(1, shot.throwFrames));
      if (f == 0) focus();
      if (!write) continue;
      engine::Image frame;
      ok = render->CaptureScreen(frame);
      if (ok) Copy(frame, left, top, outW, outH, sheet, (f % shot.columns) * outW, (f / shot.columns) * outH);
    }
    knife = manager->gamePlayModule->GetCurrentKnifeControl();
    // Boom puts the weapon back at the start after each stick.
    landed = manager->DataU9().allSuccesfullSticks > sticksBefore && knife &&
             (shot.mode == thunk::GameMode::Boom || knife->GetTransform().Position().x > startX + 1);
    if (std::getenv("ADGEN_DEBUG") && knife)
      std::fprintf(stderr, "%s scale %.2f sticks %d->%d x %.1f->%.1f\n", shot.file, swipeScale, sticksBefore,
                   manager->DataU9().allSuccesfullSticks, startX, knife->GetTransform().Position().x);
    if (ok && write) ok = engine::Png::Write(out + "/" + shot.file, sheet);
  }
  engine::Preferences::Main().Close();
  if (!ok) return Result::Failed;
  return landed ? Result::Landed : Result::Missed;
}

// A clip's swipe: the first scale, from the medium swipe outwards, whose throw lands.
float LandingSwipe(const Shot& shot, const std::string& profile) {
  for (float scale : {1.0f, 0.95f, 1.05f, 0.9f, 1.1f, 0.85f, 1.15f, 0.8f, 1.2f, 0.75f, 0.7f, 0.65f, 0.6f}) {
    if (Render(shot, "", profile, scale, false) == Result::Landed) return scale;
  }
  std::fprintf(stderr, "%s: no swipe lands; the medium one is used\n", shot.file);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, data;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) data = argv[++i];
    else out = arg;
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: adgen [--data DIR] OUT_DIR\n");
    return 2;
  }
  engine::Log::SetConsole(false);
  engine::Log::AddSink([](const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", line.text.c_str());
  });
  if (!data.empty()) engine::Resources::SetDataRoot(data);
  const std::string profile = std::filesystem::temp_directory_path() / "adgen-profile.sqlite";
  int failed = 0;
  for (const Shot& shot : kShots) {
    const float scale = shot.frames > 1 ? LandingSwipe(shot, profile) : 1;
    const bool ok = Render(shot, out, profile, scale, true) != Result::Failed;
    std::printf("%s %s\n", shot.file, ok ? "written" : "FAILED");
    failed += !ok;
  }
  std::filesystem::remove(profile);
  return failed ? 1 : 0;
}
