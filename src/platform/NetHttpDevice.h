#pragma once
// The real HTTP device: the engine's HTTP client, moved on once a frame by the platform.
#include <memory>

#include "platform/HttpDevice.h"

namespace engine::net {
class HttpClient;
}

namespace thunk::platform {

class NetHttpDevice final : public HttpDevice {
 public:
  NetHttpDevice();
  ~NetHttpDevice() override;
  int Send(const HttpRequest& request) override;
  HttpAnswer Poll(int request) override;
  void Forget(int request) override;
  void Pump() override;
  int Running() const;

 private:
  std::unique_ptr<engine::net::HttpClient> client_;
};

}  // namespace thunk::platform
