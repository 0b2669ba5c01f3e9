#pragma once
// The network-time client of the scene: each request asks the configured time server once,
// on a worker of the client's own. GetNetworkTime answers true only once a good answer has
// arrived. Destroying the component (or the scene) stops and joins every worker. Nothing in
// the game starts a request.
#include <memory>

#include "engine/object/Component.h"
#include "engine/time/DateTime.h"

namespace engine::net {
class NetworkTimeClient;
}

namespace thunk {

class RemoteDate : public engine::Component {
 public:
  RemoteDate();
  ~RemoteDate() override;
  std::string TypeName() const override { return "RemoteDate"; }

  // Starts one request to the platform's time server; its number.
  int DiscoverNetworkTime();
  // The UTC time received for the request; false until it has arrived, and for good when
  // the request failed.
  bool GetNetworkTime(int index, engine::DateTime& datatime) const;
  // Requests still waiting for their answer.
  int Waiting() const;

 private:
  std::unique_ptr<engine::net::NetworkTimeClient> client_;
};

}  // namespace thunk
