// adgen: renders the house ads' pictures from the game's own scene, off-screen, into a folder
// (data/Ads): an interstitial is one frame of a mode in play with a weapon, a rewarded clip a
// sheet of frames of a throw, a banner strip a band cut from a frame; and the sibling
// colouring app's clip, a weapon's drawing coloured in.
//   adgen [--data DIR] OUT_DIR
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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
#include "scene/WeaponCardPainter.h"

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
  bool bandAroundWeapon = false;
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
    // The banner strips: a wide frame's band around the weapon.
    {.file = "BannerAxes.png", .mode = thunk::GameMode::Endless, .weapon = 93, .width = 1600, .height = 900,
     .bandHeight = 216, .bandWidth = 1560, .focusX = 0.3f, .focusY = 0.7f, .bandAroundWeapon = true},
    {.file = "BannerBlades.png", .mode = thunk::GameMode::Trees, .weapon = 39, .width = 1600, .height = 900,
     .bandHeight = 216, .bandWidth = 1560, .focusX = 0.5f, .focusY = 0.55f, .bandAroundWeapon = true},
    {.file = "BannerGuitar.png", .mode = thunk::GameMode::Target, .weapon = 65, .width = 1600, .height = 900,
     .bandHeight = 216, .bandWidth = 1560, .focusX = 0.3f, .focusY = 0.5f, .bandAroundWeapon = true},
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
    // The box cut from each frame: the banner's band, or the box around the weapon where it
    // is at the first frame (a close-up, or a band with `bandAroundWeapon`).
    engine::Image sheet;
    const int rows = (shot.frames + shot.columns - 1) / shot.columns;
    const int outH = shot.bandHeight ? shot.bandHeight : shot.height;
    const int outW = shot.bandWidth ? shot.bandWidth : shot.width;
    int left = shot.bandLeft, top = shot.bandTop;
    auto focus = [&] {
      auto* knife = thunk::ServiceProvider::GameManager()->gamePlayModule->GetCurrentKnifeControl();
      const auto* cam = thunk::ServiceProvider::CameraControl()->cam;
      if ((shot.zoom == 1 && !shot.bandAroundWeapon) || !knife || !cam) return;
      const engine::Vector3 p = cam->WorldToScreenPoint(knife->GetTransform().Position());
      left = std::clamp(static_cast<int>(p.x - shot.focusX * outW), 0, width - outW);
      top = std::clamp(static_cast<int>(height - p.y - shot.focusY * outH), 0, height - outH);
    };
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

// The sibling colouring app's clip: a weapon's line drawing coloured in by a brush, row by
// row, then held finished; 60 frames of 240 x 426 on a 10 x 6 sheet.
bool ColouringClip(const std::string& out) {
  const auto text = engine::Resources::LoadText("Weapons/Toucan.json");
  const auto weapon = text ? engine::ParseJson(*text) : std::nullopt;
  if (!weapon) return false;
  const thunk::scene::WeaponCardShapes shapes = thunk::scene::WeaponCardPicture(*weapon);
  constexpr int kW = 240, kH = 426, kSide = 224, kFrames = 60, kColumns = 10, kStart = 6, kEnd = 50;
  engine::Image open, silhouette;
  open.Resize(kSide, kSide);
  silhouette.Resize(kSide, kSide);
  thunk::scene::PaintWeaponCard(open, shapes.open);
  thunk::scene::PaintWeaponCard(silhouette, shapes.closed);
  auto inside = [&](int x, int y) { return silhouette.Pixel(x, y).a > 0.5f; };
  // The drawing's rows that hold any of it, for the brush to sweep, each over its own width.
  int y0 = kSide, y1 = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (inside(x, y)) y0 = std::min(y0, y), y1 = std::max(y1, y);
  constexpr int kRow = 18;
  const int rows = std::max(1, (y1 - y0) / kRow + 1);
  std::vector<std::pair<int, int>> spans(static_cast<size_t>(rows), {kSide, 0});
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < kSide; ++x)
      if (inside(x, y)) {
        auto& [a, b] = spans[static_cast<size_t>((y - y0) / kRow)];
        a = std::min(a, x), b = std::max(b, x);
      }
  // Where the brush is across its row, in pixels of the drawing.
  auto brushX = [&](int r, float along) {
    const auto [a, b] = spans[static_cast<size_t>(std::min(r, rows - 1))];
    const float at = (r % 2 == 0) ? along : 1 - along;  // back and forth
    return a + at * static_cast<float>(b - a);
  };
  const engine::Color paper = engine::Color::FromBytes(252, 248, 238, 255), line = engine::Color::FromBytes(60, 56, 70, 255);
  const int ox = (kW - kSide) / 2, oy = 70;
  engine::Image sheet;
  sheet.Resize(kW * kColumns, kH * ((kFrames + kColumns - 1) / kColumns));
  for (int f = 0; f < kFrames; ++f) {
    // Progress in rows: the brush is on row `row`, `along` of the way across it.
    const float progress = std::clamp(static_cast<float>(f - kStart) / (kEnd - kStart), 0.f, 1.f) * rows;
    const int row = static_cast<int>(progress);
    const float along = progress - row;
    const int sx = (f % kColumns) * kW, sy = (f / kColumns) * kH;
    auto coloured = [&](int x, int y) {
      const int r = (y - y0) / kRow;
      if (r < row) return true;
      if (r > row) return false;
      const float bx = brushX(r, along);
      return (r % 2 == 0) ? static_cast<float>(x) < bx : static_cast<float>(x) > bx;
    };
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // A paper page with a soft border.
        const bool border = x < 8 || y < 8 || x >= kW - 8 || y >= kH - 8;
        engine::Color c = border ? engine::Color::FromBytes(255, 196, 120, 255) : paper;
        const int px = x - ox, py = y - oy;
        if (px >= 0 && py >= 0 && px < kSide && py < kSide && inside(px, py)) {
          const bool edge = !inside(px - 2, py) || !inside(px + 2, py) || !inside(px, py - 2) || !inside(px, py + 2);
          if (coloured(px, py)) {
            const engine::Color o = open.Pixel(px, py);
            c = {o.r * o.a + c.r * (1 - o.a), o.g * o.a + c.g * (1 - o.a), o.b * o.a + c.b * (1 - o.a), 1};
          } else if (edge) {
            c = line;
          } else {
            c = engine::Color::White();
          }
        }
        sheet.SetPixel(sx + x, sy + y, c);
      }
    // The brush: a round tip of the colour it lays, while it works.
    if (f >= kStart && f < kEnd) {
      const int r = std::min(row, rows - 1);
      const int bx = ox + static_cast<int>(brushX(r, along)), by = oy + y0 + r * kRow + kRow / 2;
      engine::Color tip = open.Pixel(std::clamp(bx - ox, 0, kSide - 1), std::clamp(by - oy, 0, kSide - 1));
      if (tip.a < 0.5f) tip = engine::Color::FromBytes(240, 90, 80, 255);
      for (int y = -14; y <= 14; ++y)
        for (int x = -14; x <= 14; ++x) {
          const int d2 = x * x + y * y;
          if (d2 > 14 * 14) continue;
          const engine::Color c = d2 > 11 * 11 ? line : engine::Color{tip.r, tip.g, tip.b, 1};
          sheet.SetPixel(sx + bx + x, sy + by + y, c);
        }
      // Its handle, up and to the right.
      for (int k = 12; k < 70; ++k)
        for (int w = -4; w <= 4; ++w) sheet.SetPixel(sx + bx + k * 6 / 10 + w, sy + by - k, k < 22 ? line : engine::Color::FromBytes(90, 160, 220, 255));
    }
  }
  return engine::Png::Write(out + "/ColouringClip.png", sheet);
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
  const bool colouring = ColouringClip(out);
  std::printf("ColouringClip.png %s\n", colouring ? "written" : "FAILED");
  failed += !colouring;
  return failed ? 1 : 0;
}
