// thunk: the game in a window, or headless for tests and simulation.
#include <algorithm>
#include <memory>
#include <string>

#include "GameHost.h"
#include "Options.h"
#include "QuitSignals.h"
#include "engine/host/DesktopNotification.h"
#include "engine/host/Window.h"
#include "engine/log/Log.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Application.h"
#include "engine/ui/DeviceUiRenderer.h"

namespace {

constexpr double kHeadlessDelta = 1.0 / 59.0;

// Canvases go over every screen image, after the cameras: in the window and in screenshots.
void DrawCanvasesOver(engine::RenderSystem& render, engine::DeviceUiRenderer& ui, thunk::app::GameHost& host) {
  host.Canvases().SetRenderer(&ui);
  host.Canvases().SetAutoDraw(false);
  render.SetOverlay([&ui, &host](engine::RenderTexture* target, int width, int height) {
    ui.SetTarget(target);
    ui.SetViewport(width, height);
    host.Canvases().DrawAll();
  });
}

int RunHeadless(thunk::app::GameHost& host, const thunk::app::Options& options) {
  // Without --screenshot nothing touches the GPU: the render system draws through the null
  // device. With it, an off-screen context renders the last frame once at the end.
  engine::OffscreenContext context;
  std::unique_ptr<engine::RenderDevice> device;
  const bool draws = !options.screenshot.empty() || host.ScriptHasShots();
  if (draws) {
    if (!context.Create()) return 1;
    device = engine::CreateGlRenderDevice();
    if (!device) return 1;
  }
  auto* render = host.World().AddSystem<engine::RenderSystem>(host.World(), std::move(device));
  render->SetAutoRender(false);
  std::unique_ptr<engine::DeviceUiRenderer> ui;
  if (draws) {
    ui = std::make_unique<engine::DeviceUiRenderer>(render->Device());
    DrawCanvasesOver(*render, *ui, host);
    // Only the frames the script names are rendered.
    host.SetShooter([render](const std::string& file) { return render->Screenshot(file); });
  }
  const int frames = options.frames < 0 ? 600 : options.frames;
  for (int i = 0; i < frames && !host.QuitRequested() && !thunk::app::QuitSignal(); ++i) host.Frame(kHeadlessDelta);
  bool ok = !host.Failed();
  if (!options.screenshot.empty() && ok) ok = render->Screenshot(options.screenshot);
  ok = host.Finish() && ok;
  host.SetShooter(nullptr);
  render->SetOverlay(nullptr);
  host.Canvases().SetRenderer(nullptr);
  render->ShutdownDevice();
  return ok ? 0 : 1;
}

int RunWindow(thunk::app::GameHost& host, const thunk::app::Options& options) {
  engine::Window window;
  // A phone-shaped window that fits a desktop screen.
  const int height = std::min(options.height, 960);
  const int width = options.width * height / options.height;
  if (!window.Open("Thunk", width, height)) return 1;
  auto device = engine::CreateGlRenderDevice();
  if (!device) return 1;
  auto* render = host.World().AddSystem<engine::RenderSystem>(host.World(), std::move(device));
  engine::DeviceUiRenderer ui(render->Device());
  DrawCanvasesOver(*render, ui, host);
  host.SetShooter([render, &options, &window](const std::string& file) {
    render->SetScreenSize(options.width, options.height);
    const bool ok = render->Screenshot(file);
    render->SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
    return ok;
  });
  double last = window.Seconds();
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    engine::WindowEvents events = window.Poll();
    for (auto& e : events.input) {
      // Window pixels to the game's screen surface.
      e.position.x *= static_cast<float>(options.width) / static_cast<float>(std::max(1, window.DrawableWidth()));
      e.position.y *= static_cast<float>(options.height) / static_cast<float>(std::max(1, window.DrawableHeight()));
      host.Input().Queue(e);
    }
    if (events.focusChanges > 0) host.ApplyFocus(events.focused);
    if (events.minimized) host.ApplyPause(true);
    if (events.restored) host.ApplyPause(false);
    if (events.quit || host.QuitRequested() || thunk::app::QuitSignal()) break;
    const double now = window.Seconds();
    render->SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
    host.Frame(std::clamp(now - last, 0.0, 0.25));
    last = now;
    window.Present();
    // The game's target frame rate caps the loop where the display does not pace it.
    if (const int fps = engine::Application::TargetFrameRate(); fps > 0) window.SleepUntil(now + 1.0 / fps);
  }
  bool ok = !host.Failed();
  if (!options.screenshot.empty()) {
    // At the game's screen size, as a headless screenshot would be.
    render->SetScreenSize(options.width, options.height);
    ok = render->Screenshot(options.screenshot);
  }
  // Closing the window is a quit without a focus loss.
  ok = host.Finish() && ok;
  host.SetShooter(nullptr);
  render->SetOverlay(nullptr);
  host.Canvases().SetRenderer(nullptr);
  render->ShutdownDevice();
  return ok ? 0 : 1;
}

}  // namespace

// Exit codes: 0 done, 1 a failure (logged), 2 a bad command line, 128 + the signal after a
// quit asked by SIGTERM or SIGINT (the records are saved as at any quit).
int main(int argc, char** argv) {
  auto parsed = thunk::app::ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const thunk::app::Options& options = *parsed.options;
  if (options.notify) {
    // A reminder's timer: the game itself is not started.
    std::string error;
    if (engine::ShowDesktopNotification(options.notifyTitle, options.notifyText, options.notifyIcon, error)) return 0;
    engine::Log::Error("thunk --notify: " + error);
    return 1;
  }
  thunk::app::InstallQuitSignals();
  thunk::app::GameHost host(options);
  if (!host.Init()) return 1;
  const int result = options.headless ? RunHeadless(host, options) : RunWindow(host, options);
  if (const int signal = thunk::app::QuitSignal(); signal != 0) {
    engine::Log::Info("host: quit on signal " + std::to_string(signal));
    return result == 0 ? 128 + signal : result;
  }
  return result;
}
