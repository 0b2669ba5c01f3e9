/*
 * Renders a camera into a square texture and shares that picture as a PNG with a text. Awake ties
 * the camera to the texture, TakeScreenshoot fills it, and Share reads it back, writes the file
 * and passes it to the platform's share device. Share takes whatever the texture holds, so the
 * shot has to come first.
 */
#include "services/ScreenShooter.h"

#include <filesystem>

#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Paths.h"
#include "platform/Platform.h"
#include "screens/TextNotificationManager.h"

namespace thunk {

ScreenShooter::ScreenShooter() : picture_(std::make_unique<engine::RenderTexture>(kPictureSize, kPictureSize)) {}
ScreenShooter::~ScreenShooter() = default;

void ScreenShooter::Awake() {
  if (!recordCamera) return;
  recordCamera->SetTargetTexture(picture_.get());
  // Matches the square texture; another aspect would stretch the picture.
  recordCamera->SetAspect(1);
}

void ScreenShooter::TakeScreenshoot(bool pause) {
  if (!pause) {
    Shoot();
    return;
  }
  // A new request replaces one still waiting: two calls 0.2 s apart give one shot, 0.5 s after the
  // second.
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

std::string ScreenShooter::RecordFile() { return engine::Paths::TemporaryCachePath() + "/" + m_screenshotName; }

void ScreenShooter::Share(const std::string& recordText, std::function<void(bool)> done) {
  const std::string path = RecordFile();
  {
    // The inner scope frees the pixels before the share begins.
    engine::Image image;
    // A read can report an error an earlier upload left on the device: one more read tells.
    if (!picture_->ReadPixels(image) && !picture_->ReadPixels(image))
      return ShareFailed("the record picture cannot be read", done);
    // The previous picture is removed first, so that a failed write does not leave it to pass for
    // the new one. A file that does not exist yet is no error.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (!engine::Png::Write(path, image)) return ShareFailed("cannot write " + path, done);
  }
  const std::string text = LocalizationManager::GetTextByKey(TextKeys::kShareNewRecord) + " " + recordText + "! " +
                           LocalizationManager::GetTextByKey(TextKeys::kShareMenu) + " " + appPageUrl;
  const platform::ShareResult result =
      platform::Platform::Current().Share().Share({.subject = "Thunk", .text = text, .imagePath = path, .url = appPageUrl});
  // Sharing never left the game, so the pause lock set for it must not swallow the next pause.
  if (GameManager* gameManager = ServiceProvider::GameManager()) gameManager->LockPause = false;
  // Tested after LockPause is cleared, so a share the device turns down releases the lock too.
  if (!result.shared) return ShareFailed(result.error, done);
  if (!result.file.empty()) {
    engine::Log::Info("[ScreenShooter] record picture saved as " + result.file);
    const std::string name = std::filesystem::path(result.file).filename().string();
    std::string notice = LocalizationManager::GetTextByKey(TextKeys::kSharePictureSaved);
    // Only the first "{0}", three characters long, is replaced; a translation without it is shown
    // as it stands.
    if (const size_t at = notice.find("{0}"); at != std::string::npos) notice.replace(at, 3, name);
    if (TextNotificationManager* notices = TextNotificationManager::Instance()) notices->Add(notice, false);
  }
  // Only the latest share's follow-up runs: another share within the second stops the earlier
  // wait, and that done is not called.
  StopTask(shared_);
  shared_ = StartTask(ShareCallback(std::move(done)));
}

void ScreenShooter::ShareFailed(const std::string& reason, const std::function<void(bool)>& done) {
  engine::Log::Error("[ScreenShooter] the record was not shared: " + reason);
  if (TextNotificationManager* notices = TextNotificationManager::Instance())
    notices->Add(LocalizationManager::GetTextByKey(TextKeys::kSharePictureFailed), false);
  if (done) done(false);
}

// Takes done by value because the task outlives the call to Share; a reference would dangle by the
// time the wait ends.
engine::Task ScreenShooter::ShareCallback(std::function<void(bool)> done) {
  co_await engine::WaitForSeconds(1);
  if (done) done(true);
}

}  // namespace thunk
