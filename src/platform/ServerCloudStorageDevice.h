#pragma once
// The backend storage on our server: sign-in is GET /storage/whoami with the games-service
// session as "Authorization: Bearer", reads are GETs of the object's path under the server,
// with the same session and the read's size cap. Goes through the platform's HTTP device.
#include <map>
#include <string>

#include "platform/CloudStorageDevice.h"

namespace thunk::platform {

class ServerCloudStorageDevice final : public CloudStorageDevice {
 public:
  void SignIn(const std::string& session) override;
  TextAnswer PollSignIn() override;
  int Read(const std::string& path, size_t maxBytes) override;
  TextAnswer PollRead(int read) override;

 private:
  TextAnswer Poll(int request, TextAnswer& kept);
  std::string session_;
  int signIn_ = 0;
  TextAnswer signInAnswer_{Progress::Failed, "not asked"};
  std::map<int, TextAnswer> reads_;  // by HTTP request id; Pending until answered
};

}  // namespace thunk::platform
