/*
 * Asks a network time server for the time and turns its answer into a UTC date. The client is made
 * by the first request, whose number is the index for GetNetworkTime; before that, both queries
 * report nothing.
 */
#include "services/RemoteDate.h"

#include "engine/net/NetworkTimeClient.h"
#include "engine/object/GameObject.h"
#include "platform/Platform.h"

namespace thunk {

RemoteDate::RemoteDate() = default;
RemoteDate::~RemoteDate() = default;

int RemoteDate::DiscoverNetworkTime() {
  if (!client_) {
    const platform::OnlineSettings& online = platform::Platform::Of(GetGameObject().GetWorld()).online;
    client_ = std::make_unique<engine::net::NetworkTimeClient>(online.timeServer, online.timePort);
  }
  return client_->Discover();
}

bool RemoteDate::GetNetworkTime(int index, engine::DateTime& datatime) const {
  const auto received = client_ ? client_->Received(index) : std::nullopt;
  if (!received) return false;
  constexpr int64_t kTicksPerMs = engine::DateTime::TicksPerSecond / 1000;
  // The answer counts milliseconds from the start of 1900, so 1000 gives 00:00:01 on 1 January
  // 1900.
  datatime = engine::DateTime{engine::DateTime::FromParts(1900, 1, 1).ticks + *received * kTicksPerMs,
                              engine::DateTimeKind::Utc};
  return true;
}

int RemoteDate::Waiting() const { return client_ ? client_->Running() : 0; }

}  // namespace thunk
