/*
 * Runs the tracking-permission request from the first question to the handling of its answer.
 * ShowIdfaPopup picks the path, RequestTrackingAuthorization starts the system prompt and sets
 * waiting_, and Update then polls each frame until an answer ends the wait. requestType is kept
 * from the window to the answer, so the events can tell the first request from the second. The
 * onboarding goes on without waiting for that answer.
 */
#include "services/RequestIdfaModule.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU6.h"
#include "engine/log/Log.h"
#include "platform/Platform.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AnalyticsEventsControl.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"

namespace thunk {

void RequestIdfaModule::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  guiManager_ = ServiceProvider::GuiManager();
}

void RequestIdfaModule::ShowIdfaPopup(RequestIdfaType type) {
  // Cleared first, so only the path through the window carries a type. With kind 2, IdfaGrant and
  // Answered find None and send no event that belongs to the first or second request.
  requestType = RequestIdfaType::None;
  const int kind = gameManager_ && gameManager_->rcPropertiesCollector ? gameManager_->rcPropertiesCollector->RequestIdfaType() : 0;
  switch (kind) {
    case 0: ContinueProcess(); break;
    case 1:
      requestType = type;
      if (guiManager_) guiManager_->ShowIdfaPopup(type == RequestIdfaType::First);
      break;
    case 2: IdfaGrant(); break;
    default: break;
  }
}

void RequestIdfaModule::IdfaGrant() {
  if (requestType == RequestIdfaType::First)
    if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->FirstGameRequestWindowGrant();
  RequestTrackingAuthorization();
}

void RequestIdfaModule::IdfaClose() {
  if (requestType == RequestIdfaType::First)
    if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->FirstGameRequestWindowLater();
  // Closing the window leaves waiting_ alone and starts no system prompt, so no native-window
  // event follows.
  ContinueProcess();
}

void RequestIdfaModule::RequestTrackingAuthorization() {
  platform::Platform::Current().Attribution().RequestTrackingAuthorization();
  waiting_ = true;
  // Records that the prompt was asked for, whatever the answer turns out to be.
  if (gameManager_ && gameManager_->pdCollector) gameManager_->DataU6().idfaRequest = true;
  ContinueProcess();
}

void RequestIdfaModule::ContinueProcess() {
  ++continues;
  if (gameManager_ && gameManager_->firstDateModule) gameManager_->firstDateModule->ContinueCameraMoveDown();
}

void RequestIdfaModule::Update() {
  if (!waiting_) return;
  using platform::TrackingAuthorization;
  switch (platform::Platform::Current().Attribution().PollTrackingAuthorization()) {
    // Returns with waiting_ still set, so the next frame polls again; the other answers reach the
    // line below that ends the wait.
    case TrackingAuthorization::Pending: return;
    case TrackingAuthorization::Authorized: Answered(true); break;
    case TrackingAuthorization::Denied: Answered(false); break;
    case TrackingAuthorization::NotDetermined:
    case TrackingAuthorization::Restricted:
      engine::Log::Info("[RequestIdfaModule] tracking authorization not determined or restricted");
      break;
  }
  waiting_ = false;
}

void RequestIdfaModule::Answered(bool authorized) {
  AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance();
  if (analytics) {
    if (authorized) {
      analytics->NativeRequestWindowAuthorized();
      if (requestType == RequestIdfaType::Second) analytics->SecondNativeRequestWindowAuthorized();
      if (requestType == RequestIdfaType::First) analytics->FirstNativeRequestWindowAuthorized();
    } else {
      analytics->NativeRequestWindowDenied();
      if (requestType == RequestIdfaType::Second) analytics->SecondNativeRequestWindowDenied();
      if (requestType == RequestIdfaType::First) analytics->FirstNativeRequestWindowDenied();
    }
  }
  if (authorized && gameManager_) gameManager_->GetAdvertisingID();
}

}  // namespace thunk
