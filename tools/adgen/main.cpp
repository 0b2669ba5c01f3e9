// adgen: renders the house ads' pictures from the game's own scene, off-screen, into a folder
// (data/Ads): an interstitial is one frame of a mode in play with a weapon, a rewarded clip a
// sheet of frames of a throw, a banner strip a band cut from a frame.
//   adgen [--data DIR] OUT_DIR
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/GameManager.h"
#include "core/hub/SceneLoader.h"
#include "core/hub/ServiceProvider.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Png.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "scene/Scenes.h"
#include "core/records/JsonDateTime.h"
#include "play/CameraControl.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "engine/render/Camera.h"
#include <cstdlib>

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
};

const Shot kShots[] = {
    {"Endless.png", thunk::GameMode::Endless, 26, 360, 640},
    {"Meditation.png", thunk::GameMode::Meditation, 60, 360, 640},
    {"Trees.png", thunk::GameMode::Trees, 27, 360, 640},
    {"Target.png", thunk::GameMode::Target, 7, 360, 640},
    {"Weapons.png", thunk::GameMode::Meditation, 65, 360, 640},
    {"RaceClip.png", thunk::GameMode::Race, 31, 240, 426, 16, 4, 4},
    {"FightClip.png", thunk::GameMode::Fight, 23, 240, 426, 16, 4, 4},
    {"BoomClip.png", thunk::GameMode::Boom, 69, 240, 426, 16, 4, 4},
    {"BannerAxes.png", thunk::GameMode::Endless, 93, 640, 1138, 1, 6, 1, 760, 78, 40, 560},
    {"BannerBlades.png", thunk::GameMode::Trees, 39, 640, 1138, 1, 6, 1, 600, 78, 40, 560},
    {"BannerGuitar.png", thunk::GameMode::Target, 65, 640, 1138, 1, 6, 1, 640, 78, 40, 560},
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
  StoreRecord("save5", {{"dailyPrizeLastDay", {{"value", thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value}}}, {"fightLevelUnlocked", true}});
  engine::Preferences::Main().Save();
}

void Copy(const engine::Image& from, int fx, int fy, int w, int h, engine::Image& to, int tx, int ty) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) to.SetPixel(tx + x, ty + y, from.Pixel(fx + x, fy + y));
}

bool Render(const Shot& shot, const std::string& out, const std::string& profile) {
  engine::Statics::ResetAll();
  engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 3, 2, 12, 0, 0));
  std::filesystem::remove(profile);
  engine::Preferences::Main().Open(profile);
  StoreProfile(shot.weapon);
  engine::Application::SetScreen(shot.width, shot.height, 320);
  engine::OffscreenContext context;
  if (!context.Create()) {
    std::fprintf(stderr, "no off-screen OpenGL context\n");
    return false;
  }
  bool ok = true;
  {
    engine::World world;
    auto* render = world.AddSystem<engine::RenderSystem>(world, engine::CreateGlRenderDevice());
    render->SetAutoRender(false);
    render->SetScreenSize(shot.width, shot.height);
    engine::Input* input = world.AddSystem<engine::Input>();
    input->SetScreenHeight(static_cast<float>(shot.height));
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
    if (std::getenv("ADGEN_DEBUG")) {
      auto* knife = thunk::ServiceProvider::GameManager()->gamePlayModule->GetCurrentKnifeControl();
      const auto* cam = thunk::ServiceProvider::CameraControl()->cam;
      if (knife && cam) {
        const engine::Vector3 k = knife->GetTransform().Position();
        const engine::Vector3 p = cam->WorldToScreenPoint(k);
        std::fprintf(stderr, "knife %f %f %f screen %f %f active %d\n", k.x, k.y, k.z, p.x, p.y, knife->GetGameObject().ActiveInHierarchy());
      } else std::fprintf(stderr, "no knife %p cam %p\n", (void*)knife, (const void*)cam);
    }
    engine::Image sheet;
    const int rows = (shot.frames + shot.columns - 1) / shot.columns;
    const int outH = shot.bandHeight ? shot.bandHeight : shot.height;
    const int outW = shot.bandWidth ? shot.bandWidth : shot.width;
    sheet.Resize(outW * shot.columns, outH * rows);
    if (shot.frames > 1) {
      // The medium swipe up and to the right that sticks a light weapon on the next
      // platform (screen rows from the top), as a player throws.
      const float x = shot.width * 0.5f, y = shot.height * 0.73f;
      const float dx = shot.width * 0.156f, dy = shot.height * 0.304f;
      input->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
      for (int i = 1; i <= 6; ++i) {
        frames(1);
        input->Queue({engine::InputEventType::Drag, 0, {x + dx * i / 6, y - dy * i / 6}, {}});
      }
      frames(1);
      input->Queue({engine::InputEventType::Up, 0, {x + dx, y - dy}, {}});
    }
    for (int f = 0; f < shot.frames && ok; ++f) {
      frames(f == 0 ? 1 : shot.step);
      engine::Image frame;
      render->CaptureScreen(frame);
      ok = render->CaptureScreen(frame);
      Copy(frame, shot.bandLeft, shot.bandTop, outW, outH, sheet, (f % shot.columns) * outW, (f / shot.columns) * outH);
    }
    if (ok) ok = engine::Png::Write(out + "/" + shot.file, sheet);
  }
  engine::Preferences::Main().Close();
  return ok;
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
    const bool ok = Render(shot, out, profile);
    std::printf("%s %s\n", shot.file, ok ? "written" : "FAILED");
    failed += !ok;
  }
  std::filesystem::remove(profile);
  return failed ? 1 : 0;
}
