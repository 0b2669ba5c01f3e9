#pragma once
// Takes the record screenshot: renders the record camera once into the square record picture
// it owns. Sharing writes the picture as "Record.png" in the cache folder and hands it with
// the share text to the share device (on the desktop: a copy in the pictures folder and the
// text on the clipboard); a notice names the file. The follow-up runs 1 s after a share
// that went out; a failed write or share logs the error, shows a notice and runs nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace thunk {

class ScreenShooter : public engine::Component {
 public:
  ScreenShooter();
  ~ScreenShooter() override;

  // The picture's side in pixels and the wait before a shot asked for with pause.
  static constexpr int kPictureSize = 512;
  static constexpr double kPauseWait = 0.5;

  void Awake() override;
  // Renders the record camera into the record picture; after the short wait when pause is set.
  virtual void TakeScreenshoot(bool pause);
  // Shares the record picture with the record text; done(true) 1 s after it went out,
  // done(false) at once when it failed.
  virtual void Share(const std::string& recordText, std::function<void(bool)> done);
  // The file a share writes first.
  static std::string RecordFile();

  const engine::RenderTexture& Picture() const { return *picture_; }
  int Shots() const { return shots_; }

  // Set in the scene: the record camera (kept disabled).
  engine::Camera* recordCamera = nullptr;
  // Set in the scene: the link to the game's page that goes with the text.
  std::string appPageUrl;
  static constexpr const char* m_screenshotName = "Record.png";

 private:
  void Shoot();
  engine::Task ShootAfterWait();
  engine::Task ShareCallback(std::function<void(bool)> done);
  void ShareFailed(const std::string& reason, const std::function<void(bool)>& done);

  std::unique_ptr<engine::RenderTexture> picture_;
  engine::TaskHandle wait_;
  engine::TaskHandle shared_;
  int shots_ = 0;
};

}  // namespace thunk
