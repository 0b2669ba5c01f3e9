/*
 * Finds out whether the network answers by sending requests to a rotating list of addresses.
 * CheckInternetAvailability starts a Probe task unless one is running, Probe waits for each answer
 * frame by frame without blocking the game, and Report stores the result and may start a remote
 * configuration fetch.
 */
#include "services/InternetConnectionModule.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "platform/Platform.h"
#include "services/RemoteConfigControl.h"

namespace thunk {

void InternetConnectionModule::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  remoteConfigControl_ = ServiceProvider::RemoteConfigControl();
}

void InternetConnectionModule::CheckInternetAvailability(bool fast) {
  if ((gameManager_ && gameManager_->IsInternetAvaliable) || activeProbe_.IsRunning()) return;
  activeProbe_ = StartTask(Probe(fast));
}

engine::Task InternetConnectionModule::Probe(bool fast) {
  if (urls.empty()) {
    Report(false);
    co_return;
  }
  const double max = fast ? fastMaxTimeout : maxTimeout;
  // A step of zero or less would never bring the time-out up to the maximum and the loop would not
  // end, so 5 seconds is used instead.
  const double step = timeoutStep > 0 ? timeoutStep : 5;
  double timeout = 0;
  size_t index = 0;
  for (;;) {
    timeout += step;
    platform::HttpDevice& http = platform::Platform::Current().Http();
    const int ms = static_cast<int>(timeout * 1000 + 0.5);
    const int request = http.Send(
        {.method = platform::HttpRequest::Method::Head, .url = urls[index], .timeoutMs = ms, .connectTimeoutMs = ms});
    index = (index + 1) % urls.size();
    platform::HttpAnswer answer = http.Poll(request);
    while (answer.state == platform::HttpAnswer::State::Pending) {
      co_await engine::NextFrame();
      answer = platform::Platform::Current().Http().Poll(request);
    }
    platform::Platform::Current().Http().Forget(request);
    if (answer.state == platform::HttpAnswer::State::Answered) {
      Report(true);
      co_return;
    }
    // Tested after the try, so at least one request is sent. A step of 5 and a maximum of 60 give
    // twelve tries, from 5 to 60 seconds; a maximum of 5 gives one. The small margin absorbs
    // rounding when fractional steps are added up.
    if (timeout >= max - 1e-9) {
      Report(false);
      co_return;
    }
  }
}

void InternetConnectionModule::Report(bool reachable) {
  if (gameManager_) gameManager_->IsInternetAvaliable = reachable;
  if (reachable && remoteConfigControl_) remoteConfigControl_->FetchRemoteConfig();
}

}  // namespace thunk
