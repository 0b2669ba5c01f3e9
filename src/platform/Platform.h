#pragma once
// The phone's services as the game reaches them: one device per service, each its null
// twin until a host or a test puts another in place. A world holds its own Platform as a
// system; game code asks Platform::Current() when it needs a service, and a world without
// one sees a shared platform of null twins.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/runtime/System.h"
#include "platform/AdsDevice.h"
#include "platform/AnalyticsDevice.h"
#include "platform/AttributionDevice.h"
#include "platform/BrowserDevice.h"
#include "platform/CloudStorageDevice.h"
#include "platform/GamesServiceDevice.h"
#include "platform/HttpDevice.h"
#include "platform/LocalNotificationsDevice.h"
#include "platform/OnlineSettings.h"
#include "platform/PushDevice.h"
#include "platform/RemoteConfigDevice.h"
#include "platform/ShareDevice.h"
#include "platform/SocialDevice.h"
#include "platform/StoreDevice.h"

namespace engine {
class World;
}

namespace thunk::platform {

class EventLog;

class Platform : public engine::System {
 public:
  Platform();
  ~Platform() override;

  // The current world's platform, else the shared one of null twins.
  static Platform& Current();
  // The world's platform, added to it when it has none yet.
  static Platform& Of(engine::World& world);

  AdsDevice& Ads() const { return *ads_; }
  AnalyticsDevice& Analytics() const { return *analytics_; }
  AttributionDevice& Attribution() const { return *attribution_; }
  RemoteConfigDevice& RemoteConfig() const { return *remoteConfig_; }
  HttpDevice& Http() const { return *http_; }
  CloudStorageDevice& CloudStorage() const { return *cloudStorage_; }
  PushDevice& Push() const { return *push_; }
  LocalNotificationsDevice& LocalNotifications() const { return *localNotifications_; }
  GamesServiceDevice& GamesService() const { return *gamesService_; }
  ShareDevice& Share() const { return *share_; }
  BrowserDevice& Browser() const { return *browser_; }
  SocialDevice& Social() const { return *social_; }
  StoreDevice& Store() const { return *store_; }

  // Where the online services go.
  OnlineSettings online;

  // The host's delivery of a full-screen service window (an ad) covering the game (true) and
  // leaving it (false): the phone's focus loss and pause, then the resume and focus. Unset,
  // the service sends them to the world itself in that order.
  std::function<void(bool covered)> onCovered;

  // The event log the hosts' analytics and attribution devices write; none until a host
  // makes one.
  EventLog* Events() const { return events_.get(); }
  EventLog& MakeEvents(std::string folder);

  // Moves the HTTP device's running requests, the event log's upload and the ads device on,
  // once a frame; also while the world is suspended under a full-screen ad.
  void FrameStart() override;
  void SuspendedFrame(double dt) override;

  // Puts a device in place of the one of its kind.
  void Set(std::unique_ptr<AdsDevice> device);
  void Set(std::unique_ptr<AnalyticsDevice> device);
  void Set(std::unique_ptr<AttributionDevice> device);
  void Set(std::unique_ptr<RemoteConfigDevice> device);
  void Set(std::unique_ptr<HttpDevice> device);
  void Set(std::unique_ptr<CloudStorageDevice> device);
  void Set(std::unique_ptr<PushDevice> device);
  void Set(std::unique_ptr<LocalNotificationsDevice> device);
  void Set(std::unique_ptr<GamesServiceDevice> device);
  void Set(std::unique_ptr<ShareDevice> device);
  void Set(std::unique_ptr<BrowserDevice> device);
  void Set(std::unique_ptr<SocialDevice> device);
  void Set(std::unique_ptr<StoreDevice> device);

  // Creates a device, puts it in place and returns it.
  template <class D, class... Args>
  D& Install(Args&&... args) {
    auto device = std::make_unique<D>(std::forward<Args>(args)...);
    D& kept = *device;
    Set(std::move(device));
    return kept;
  }

 private:
  std::unique_ptr<AdsDevice> ads_;
  std::unique_ptr<AnalyticsDevice> analytics_;
  std::unique_ptr<AttributionDevice> attribution_;
  std::unique_ptr<RemoteConfigDevice> remoteConfig_;
  std::unique_ptr<HttpDevice> http_;
  std::unique_ptr<CloudStorageDevice> cloudStorage_;
  std::unique_ptr<PushDevice> push_;
  std::unique_ptr<LocalNotificationsDevice> localNotifications_;
  std::unique_ptr<GamesServiceDevice> gamesService_;
  std::unique_ptr<ShareDevice> share_;
  std::unique_ptr<BrowserDevice> browser_;
  std::unique_ptr<SocialDevice> social_;
  std::unique_ptr<StoreDevice> store_;
  std::unique_ptr<EventLog> events_;
};

}  // namespace thunk::platform
