/*
 * Starts the social service on Awake, then polls it each frame until it answers. The answer stays
 * in init_, which ends the polling and decides whether a later resume reports an activation.
 */
#include "services/SocialSdkControl.h"

#include "engine/log/Log.h"
#include "platform/Platform.h"

namespace thunk {

void SocialSdkControl::Awake() { platform::Platform::Current().Social().Initialize(); }

void SocialSdkControl::Update() {
  if (init_ != Init::Waiting) return;
  platform::SocialDevice& social = platform::Platform::Current().Social();
  switch (social.PollInitialized()) {
    case platform::Progress::Pending: return;
    case platform::Progress::Done:
      init_ = Init::Done;
      social.ActivateApp();
      break;
    case platform::Progress::Failed:
      init_ = Init::Failed;
      engine::Log::Warning("[SocialSdkControl] Failed to Initialize the social service");
      break;
  }
}

void SocialSdkControl::OnApplicationPause(bool paused) {
  // A resume during initialization reports nothing here, since Update reports the activation once
  // the service is ready.
  if (!paused && init_ == Init::Done) platform::Platform::Current().Social().ActivateApp();
}

}  // namespace thunk
