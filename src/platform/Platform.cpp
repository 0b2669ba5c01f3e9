/*
 * Holds one device per service, moves the devices on each frame and finds the platform of the
 * current world. Each slot starts with a null device and is never empty, so the accessors can
 * dereference it unchecked. Current remembers its last search per thread, and the constructor and
 * destructor drop that memory to keep it true.
 */
#include "platform/Platform.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "platform/EventLog.h"

namespace thunk::platform {

namespace {

// A missing device stands for the null twin of its kind.
template <class Base, class Null>
void Keep(std::unique_ptr<Base>& slot, std::unique_ptr<Base> device) {
  // The assignment destroys the device held before, so references to it taken from an accessor or
  // Install must not be used afterwards.
  slot = device ? std::move(device) : std::make_unique<Null>();
}

// The last world asked about and its platform (nullptr: none), so the frame's many asks
// skip the search. A platform made or destroyed on this thread forgets it.
struct Lookup {
  // Used for comparison only; the lookup never reads through it.
  const engine::World* world = nullptr;
  Platform* platform = nullptr;
  // Tells "not searched yet" from "searched, and the world has no platform", which is a null
  // platform with known set.
  bool known = false;
};
thread_local Lookup last;

}  // namespace

Platform::Platform()
    : ads_(std::make_unique<NullAdsDevice>()),
      analytics_(std::make_unique<NullAnalyticsDevice>()),
      attribution_(std::make_unique<NullAttributionDevice>()),
      remoteConfig_(std::make_unique<NullRemoteConfigDevice>()),
      http_(std::make_unique<NullHttpDevice>()),
      cloudStorage_(std::make_unique<NullCloudStorageDevice>()),
      push_(std::make_unique<NullPushDevice>()),
      localNotifications_(std::make_unique<NullLocalNotificationsDevice>()),
      gamesService_(std::make_unique<NullGamesServiceDevice>()),
      share_(std::make_unique<NullShareDevice>()),
      browser_(std::make_unique<NullBrowserDevice>()),
      social_(std::make_unique<NullSocialDevice>()),
      store_(std::make_unique<NullStoreDevice>()) {
  // The world this platform is being added to may be remembered as having none; without the reset,
  // Current would go on returning the shared one.
  last.known = false;
}

// Without this, Current could return the destroyed platform, also for a new world created at the
// same address.
Platform::~Platform() { last.known = false; }

void Platform::Set(std::unique_ptr<SocialDevice> d) { Keep<SocialDevice, NullSocialDevice>(social_, std::move(d)); }
void Platform::Set(std::unique_ptr<StoreDevice> d) { Keep<StoreDevice, NullStoreDevice>(store_, std::move(d)); }

// A second call destroys the earlier log, while devices such as LoggingSocialDevice keep a
// reference to the one they were given. Make the log before those devices.
EventLog& Platform::MakeEvents(std::string folder) {
  events_ = std::make_unique<EventLog>(std::move(folder));
  return *events_;
}

void Platform::FrameStart() {
  // HTTP goes first, so the steps after it can see answers that arrived in this frame.
  http_->Pump();
  gamesService_->Pump();
  push_->Pump();
  localNotifications_->Pump();
  if (events_) events_->Pump(*http_, online, engine::Time::UnscaledTime());
  ads_->Frame(engine::Time::UnscaledDeltaTime());
}

// A shorter round than FrameStart: the games service, push and local notifications are not pumped,
// and the ads device gets the caller's dt.
void Platform::SuspendedFrame(double dt) {
  http_->Pump();
  if (events_) events_->Pump(*http_, online, engine::Time::UnscaledTime());
  ads_->Frame(dt);
}

Platform& Platform::Current() {
  // One per thread, made at the first call and kept, so changes to it are seen by later callers on
  // that thread that have no platform of their own.
  static thread_local Platform shared;
  engine::World* world = engine::World::Current();
  if (!world) return shared;
  if (!last.known || last.world != world) last = {world, world->GetSystem<Platform>(), true};
  return last.platform ? *last.platform : shared;
}

// Searches the world directly, past the remembered lookup. Adding a platform runs its constructor,
// which makes the next Current search again.
Platform& Platform::Of(engine::World& world) {
  if (Platform* platform = world.GetSystem<Platform>()) return *platform;
  return *world.AddSystem<Platform>();
}

// For this and the other overloads, passing an empty pointer puts the null device back.
void Platform::Set(std::unique_ptr<AdsDevice> d) { Keep<AdsDevice, NullAdsDevice>(ads_, std::move(d)); }
void Platform::Set(std::unique_ptr<AnalyticsDevice> d) {
  Keep<AnalyticsDevice, NullAnalyticsDevice>(analytics_, std::move(d));
}
void Platform::Set(std::unique_ptr<AttributionDevice> d) {
  Keep<AttributionDevice, NullAttributionDevice>(attribution_, std::move(d));
}
void Platform::Set(std::unique_ptr<RemoteConfigDevice> d) {
  Keep<RemoteConfigDevice, NullRemoteConfigDevice>(remoteConfig_, std::move(d));
}
void Platform::Set(std::unique_ptr<HttpDevice> d) { Keep<HttpDevice, NullHttpDevice>(http_, std::move(d)); }
void Platform::Set(std::unique_ptr<CloudStorageDevice> d) {
  Keep<CloudStorageDevice, NullCloudStorageDevice>(cloudStorage_, std::move(d));
}
void Platform::Set(std::unique_ptr<PushDevice> d) { Keep<PushDevice, NullPushDevice>(push_, std::move(d)); }
void Platform::Set(std::unique_ptr<LocalNotificationsDevice> d) {
  Keep<LocalNotificationsDevice, NullLocalNotificationsDevice>(localNotifications_, std::move(d));
}
void Platform::Set(std::unique_ptr<GamesServiceDevice> d) {
  Keep<GamesServiceDevice, NullGamesServiceDevice>(gamesService_, std::move(d));
}
void Platform::Set(std::unique_ptr<ShareDevice> d) { Keep<ShareDevice, NullShareDevice>(share_, std::move(d)); }
void Platform::Set(std::unique_ptr<BrowserDevice> d) { Keep<BrowserDevice, NullBrowserDevice>(browser_, std::move(d)); }

}  // namespace thunk::platform
