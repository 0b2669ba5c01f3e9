#pragma once
// Takes the record screenshot: renders the record camera once into the square record picture
// it owns. Sharing the picture comes with the share sheet.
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
  // Offers the record picture with a text to the share sheet; done tells whether it was
  // shared. Until the share sheet is wired it reports at once that nothing was shared.
  virtual void Share(const std::string& /*text*/, std::function<void(bool)> done) {
    if (done) done(false);
  }

  const engine::RenderTexture& Picture() const { return *picture_; }
  int Shots() const { return shots_; }

  // Set in the scene: the record camera (kept disabled).
  engine::Camera* recordCamera = nullptr;

 private:
  void Shoot();
  engine::Task ShootAfterWait();

  std::unique_ptr<engine::RenderTexture> picture_;
  engine::TaskHandle wait_;
  int shots_ = 0;
};

}  // namespace thunk
