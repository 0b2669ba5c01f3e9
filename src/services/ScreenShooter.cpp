#include "services/ScreenShooter.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace thunk {

ScreenShooter::ScreenShooter() : picture_(std::make_unique<engine::RenderTexture>(kPictureSize, kPictureSize)) {}
ScreenShooter::~ScreenShooter() = default;

void ScreenShooter::Awake() {
  if (!recordCamera) return;
  recordCamera->SetTargetTexture(picture_.get());
  recordCamera->SetAspect(1);
}

void ScreenShooter::TakeScreenshoot(bool pause) {
  if (!pause) {
    Shoot();
    return;
  }
  StopTask(wait_);
  wait_ = StartTask(ShootAfterWait());
}

engine::Task ScreenShooter::ShootAfterWait() {
  co_await engine::WaitForSeconds(kPauseWait);
  Shoot();
}

void ScreenShooter::Shoot() {
  if (!recordCamera) {
    engine::Log::Error("[ScreenShooter] no record camera to render");
    return;
  }
  recordCamera->Render();
  ++shots_;
}

}  // namespace thunk
