/*
 * Sets the engine up from the command line and then runs the game one frame at a time. Init fills
 * the engine-wide state (paths, data root, screen, clock, preferences), builds the world with its
 * devices and systems, and loads the first scene last. Frame applies the scripted events that are
 * due, advances the clock, steps the world and then takes the shots asked for. A failed tap or
 * shot sets failed_, which QuitRequested reports so that the run can end. Finish has to come
 * before the destructor, which drops the world.
 */
#include "GameHost.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Statics.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "scene/Scenes.h"
#include "scene/StateDump.h"
#include "HostBrowser.h"
#include "SessionLanguage.h"
#include "platform/CommandRunner.h"
#include "platform/DesktopNotifications.h"
#include "platform/DesktopShareDevice.h"
#include "platform/EventLog.h"
#include "platform/LoggingAnalyticsDevice.h"
#include "platform/LoggingAttributionDevice.h"
#include "platform/LoggingSocialDevice.h"
#include "platform/NetHttpDevice.h"
#include "platform/ServerCloudStorageDevice.h"
#include "platform/OnlineRemoteConfigDevice.h"
#include "platform/Platform.h"
#include "platform/HouseAdsDevice.h"
#include "platform/TestStoreDevice.h"
#include "platform/ServerGamesServiceDevice.h"
#include "platform/ServerPushDevice.h"
#include "TapTarget.h"

namespace thunk::app {

namespace {

// This program's own file, which the reminders' timers start.
std::string SelfPath() {
  std::error_code error;
  // On Linux this link names the running executable whatever the working directory or argv[0]. The
  // error code keeps a failed read from throwing; the bare program name then stands in.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("thunk") : self.string();
}

}  // namespace

GameHost::GameHost(const Options& options) : options_(options) {}

GameHost::~GameHost() {
  // The world goes first, so that anything in it that still saves while being destroyed finds the
  // preferences open.
  world_.reset();
  engine::Preferences::Main().Close();
}

namespace {

// The game's tables; without them it would play keyless and silent.
constexpr const char* kTables[][2] = {{"Localization/LocalizationData", "text table"},
                                      {"SoundData/SoundListData", "sound table"}};

bool DataFolderUsable() {
  const std::string& root = engine::Resources::DataRoot();
  std::error_code error;
  // With the error code a missing or unreadable folder counts as "not a folder" instead of
  // throwing.
  if (!std::filesystem::is_directory(root, error)) {
    engine::Log::Error("The data folder " + root + " is not a folder; give the game's data folder with --data");
    return false;
  }
  for (const auto& [path, what] : kTables) {
    // The loaded text is dropped; only whether it loads matters here. The first table that does
    // not load ends the check, so one run reports one table.
    if (!engine::Resources::LoadText(path)) {
      engine::Log::Error(std::string("The data folder ") + root + " has no " + what + " (" + path +
                         "); give the game's data folder with --data");
      return false;
    }
  }
  return true;
}

}  // namespace

bool GameHost::Init() {
  // The log file comes first so that errors from the later steps are written to it.
  if (!options_.log.empty() && !engine::Log::SetFile(options_.log)) {
    engine::Log::Error("Cannot write the log file " + options_.log);
    return false;
  }
  // Has to precede the uses of PersistentDataPath below: the default profile, the headless
  // pictures folder and the event log.
  if (!options_.home.empty()) engine::Paths::SetHome(options_.home);
  if (!options_.dataDir.empty()) engine::Resources::SetDataRoot(options_.dataDir);
  if (!DataFolderUsable()) return false;
  engine::Application::SetScreen(options_.width, options_.height, options_.dpi);
  // A headless run does not depend on the machine it runs on; a window follows the desktop.
  SessionLanguage system{"English", "en_US"};
  if (!options_.headless) system = ReadSessionLanguage();
  // Language and locale are overridden separately: a headless run with only --lang Portuguese
  // still has the locale en_US.
  engine::Application::SetSystemLanguage(options_.language.empty() ? system.language : options_.language,
                                         options_.locale.empty() ? system.locale : options_.locale);
  engine::Statics::ResetAll();
  // Seeding follows the reset, so the seed stands whatever the reset touches.
  engine::Random::Main().InitState(options_.seed);

  if (!options_.clock.empty()) {
    auto start = engine::DateTime::ParseIso8601(options_.clock);
    if (!start) {
      engine::Log::Error("--clock is not an ISO-8601 date-time: " + options_.clock);
      return false;
    }
    // An explicit clock holds for both kinds of run; a window run without one leaves the clock as
    // it is.
    engine::Clock::Main().SetManual(*start);
  } else if (options_.headless) {
    // A headless run is reproducible: its clock starts at a fixed instant.
    engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0));
  }
  // The optional is tested, not the number, so an offset of 0 is applied too.
  if (options_.utcOffsetMinutes) engine::Clock::Main().SetLocalOffsetMinutes(*options_.utcOffsetMinutes);

  const std::string profile =
      options_.profile.empty() ? engine::Paths::PersistentDataPath() + "/prefs.sqlite" : options_.profile;
  // The result is not checked here: if the folder could not be made, opening the profile below is
  // what fails. A bare file name has an empty parent path and needs no folder.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(profile).parent_path(), ignored);
  if (!engine::Preferences::Main().Open(profile)) return false;

  // The script is read before the world exists, so a malformed one ends the set-up without a scene
  // having been built. This is also the last step of Init that can return false.
  if (!options_.input.empty()) {
    auto script = LoadInputScript(options_.input);
    if (!script) return false;
    script_ = std::move(*script);
  }

  world_ = std::make_unique<engine::World>();
  platform::Platform& platform = platform::Platform::Of(*world_);
  platform.Set(std::make_unique<HostBrowser>(options_.headless));
  platform.Install<platform::NetHttpDevice>();
  platform.Install<platform::OnlineRemoteConfigDevice>();
  platform.Install<platform::ServerCloudStorageDevice>();
  platform.online.server = options_.server;
  platform.online.remoteConfigFile = options_.remoteConfig;
  platform.Install<platform::ServerGamesServiceDevice>(platform);
  platform.Install<platform::ServerPushDevice>(platform).SetIncomingLink(options_.link);
  // A headless run (tests, simulation) leaves the desktop alone: its reminders stay in the
  // run and its shared pictures in its own data folder.
  platform::CommandRunner runner = platform::RunCommand;
  // Each command gets exit code 1 and the text "offline" without a process being started.
  if (options_.headless) runner = [](const std::vector<std::string>&) { return platform::CommandResult{1, "offline\n"}; };
  platform.Install<platform::DesktopNotifications>(runner, SelfPath(), engine::Resources::DataRoot());
  platform.Install<platform::DesktopShareDevice>(options_.headless ? engine::Paths::PersistentDataPath() + "/pictures"
                                                                   : std::string());
  // One event log serves the three logging devices below, so it is made before them; Finish
  // reaches the same log through the platform to flush it.
  platform::EventLog& events = platform.MakeEvents(engine::Paths::PersistentDataPath());
  platform.Install<platform::LoggingAnalyticsDevice>(events);
  platform.Install<platform::LoggingAttributionDevice>(events);
  platform.Install<platform::LoggingSocialDevice>(events);
  if (options_.testStore) platform.Install<platform::TestStoreDevice>();
  // The desktop's ad service is the house one; a headless run has none unless asked, so it
  // does not depend on the ads' pictures.
  if (!options_.headless || options_.adsReady) platform.Install<platform::HouseAdsDevice>(*world_);
  // The callback keeps this, so the host must stay at its address. It does: the declared
  // destructor and the unique_ptr member leave GameHost neither movable nor copyable.
  platform.onCovered = [this](bool covered) {
    // An ad's window over the game: the phone's focus loss and pause, then the resume and focus.
    if (covered) {
      ApplyFocus(false);
      ApplyPause(true);
    } else {
      ApplyPause(false);
      ApplyFocus(true);
    }
  };
  // Input() and Canvases() dereference pointers that are set only from here on, as World() does
  // with world_, so they may be called only after Init has succeeded.
  input_ = world_->AddSystem<engine::Input>();
  input_->SetScreenHeight(static_cast<float>(options_.height));
  // Pointer routing reads the input; sound and canvases come up before the scene is built.
  world_->AddSystem<engine::EventSystem>(*world_);
  // Without a device pointer the audio system still exists in a headless run, but no SDL device is
  // created.
  world_->AddSystem<engine::AudioSystem>(options_.headless ? nullptr : engine::CreateSdlAudioDevice());
  canvases_ = world_->AddSystem<engine::CanvasSystem>();
  scene::RegisterScenes(*world_, {.splashPicture = !options_.skipSplash});
  // Loading comes last, so that the scene finds the devices, systems and scene list above in
  // place.
  world_->LoadScene(0);
  return true;
}

void GameHost::ApplyFocus(bool focused) {
  engine::Log::Info(std::string("host: focus ") + (focused ? "gained" : "lost"));
  world_->SendApplicationFocus(focused);
}

// Sends the pause alone. A caller that imitates a phone pairs it with ApplyFocus in the order used
// by onCovered.
void GameHost::ApplyPause(bool paused) { world_->SendApplicationPause(paused); }

bool GameHost::ScriptHasShots() const {
  // Searches the whole script, including events already applied, so the answer is the same at any
  // time after Init.
  for (const ScriptedEvent& e : script_)
    if (e.kind == ScriptedEvent::Kind::Shot) return true;
  return false;
}

// Pressed now and released on the next frame, through the event system like any touch.
void GameHost::Tap(const std::string& target) {
  // The target is looked up when the event is applied, before this frame's step, so its position
  // is the one the previous frame left.
  const TapPoint tap = FindTapPoint(*world_, target, options_.width, options_.height);
  if (!tap.error.empty()) {
    engine::Log::Error("host: cannot tap: " + tap.error);
    failed_ = true;
    return;
  }
  input_->Queue({engine::InputEventType::Down, 0, tap.at, {}});
  // The press point is kept, so the release lands there even if the object moves or disappears in
  // between.
  tapRelease_ = tap.at;
}

void GameHost::ApplyScripted(int frame) {
  // The release goes out before this frame's own events. A tap at frame 10 queues its press in
  // frame 10 and its release first thing in frame 11, so another tap at frame 11 presses after it.
  if (tapRelease_) {
    input_->Queue({engine::InputEventType::Up, 0, *tapRelease_, {}});
    tapRelease_.reset();
  }
  // One index is enough because the loader sorted the events by frame. The test is <= because
  // frame_ is already 1 in the first call: events for frames 0 and 1 are both applied there.
  while (nextScripted_ < script_.size() && script_[nextScripted_].frame <= frame) {
    const ScriptedEvent& e = script_[nextScripted_++];
    switch (e.kind) {
      case ScriptedEvent::Kind::Input: input_->Queue(e.input); break;
      case ScriptedEvent::Kind::Focus: ApplyFocus(e.value); break;
      case ScriptedEvent::Kind::Pause: ApplyPause(e.value); break;
      // Only sets the flag: the remaining events of this frame are still applied, and Frame looks
      // at the flag afterwards.
      case ScriptedEvent::Kind::Quit: quit_ = true; break;
      case ScriptedEvent::Kind::Clock: engine::Clock::Main().Jump(e.seconds); break;
      case ScriptedEvent::Kind::UtcOffset: engine::Clock::Main().SetLocalOffsetMinutes(e.offsetMinutes); break;
      // Only noted here; Frame writes the picture after the step, so it shows this frame's result.
      case ScriptedEvent::Kind::Shot: shots_.push_back(e.path); break;
      case ScriptedEvent::Kind::Tap: Tap(e.path); break;
    }
    if (nextScripted_ == script_.size()) engine::Log::Info("host: input script done at frame " + std::to_string(frame));
  }
}

void GameHost::Frame(double dt) {
  ++frame_;
  ApplyScripted(frame_);
  // A quit or a failed tap ends the frame before the clock and the world move.
  if (quit_ || failed_) return;
  // The clock moves before the step, so the world's code sees this frame's time.
  engine::Clock::Main().Advance(dt);
  world_->Step(dt);
  // A failed shot does not stop the loop; the other shots of the frame are still tried. Only the
  // absent shooter is logged here, so a shooter that returns false has to log its own reason.
  for (const std::string& file : shots_) {
    if (!shooter_) {
      engine::Log::Error("host: no renderer for the shot " + file);
      failed_ = true;
    } else if (!shooter_(file)) {
      failed_ = true;
    }
  }
  shots_.clear();
}

// Three sources can end the run: a scripted quit, a failed tap or shot, and the game's own request
// to the engine.
bool GameHost::QuitRequested() const { return quit_ || failed_ || engine::Application::QuitRequested(); }

bool GameHost::Finish() {
  // A null world means that Init did not get as far as building it, so there is nothing to end.
  // Later calls return true whatever the first one returned, so the caller must keep the first
  // result.
  if (finished_ || !world_) return true;
  finished_ = true;
  world_->SendApplicationQuit();
  // What the event log still has to send gets a moment to go out.
  platform::Platform& platform = platform::Platform::Of(*world_);
  // Flushing after the quit was sent lets events recorded during the quit go out as well.
  if (platform::EventLog* events = platform.Events()) events->Flush(platform.Http(), platform.online, 2.0);
  if (options_.dump.empty()) return true;
  std::ofstream out(options_.dump);
  out << engine::ToPrettyJson(scene::DumpGameState(*world_)) << '\n';
  // Buffered text may reach the disk only on closing, so the stream is tested after close to catch
  // a late write error.
  out.close();
  if (!out) {
    engine::Log::Error("Cannot write the dump: " + options_.dump);
    return false;
  }
  return true;
}

}  // namespace thunk::app
