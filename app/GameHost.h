#pragma once
// What both hosts share: sets the engine up from the command line, owns the world with its
// scenes, applies scripted events and writes the dump.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputScript.h"
#include "Options.h"
#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/ui/CanvasSystem.h"

namespace thunk::app {

class GameHost {
 public:
  explicit GameHost(const Options& options);
  ~GameHost();

  // False when set-up failed (an error has been logged).
  bool Init();
  // One frame of dt seconds; scripted events for this frame are applied first.
  void Frame(double dt);
  void ApplyFocus(bool focused);
  void ApplyPause(bool paused);
  // Sends the quit to the scene (once) and writes the dump; false when the dump could not
  // be written (an error has been logged).
  bool Finish();
  bool QuitRequested() const;
  // A scripted tap or shot failed (logged): the run ends and exits 1.
  bool Failed() const { return failed_; }
  // The script asks for shots; they are written through the shooter after their frame.
  bool ScriptHasShots() const;
  void SetShooter(std::function<bool(const std::string&)> shooter) { shooter_ = std::move(shooter); }
  engine::World& World() { return *world_; }
  engine::Input& Input() { return *input_; }
  engine::CanvasSystem& Canvases() { return *canvases_; }

 private:
  void ApplyScripted(int frame);
  void Tap(const std::string& target);

  Options options_;
  std::unique_ptr<engine::World> world_;
  engine::Input* input_ = nullptr;
  engine::CanvasSystem* canvases_ = nullptr;
  std::vector<ScriptedEvent> script_;
  size_t nextScripted_ = 0;
  int frame_ = 0;
  bool quit_ = false;
  bool finished_ = false;
  bool failed_ = false;
  std::function<bool(const std::string&)> shooter_;
  std::vector<std::string> shots_;
  // The release of a scripted tap, queued on the frame after its press.
  std::optional<engine::Vector2> tapRelease_;
};

}  // namespace thunk::app
