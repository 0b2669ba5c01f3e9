#pragma once
// The backend's sign-in (with the games-service session) and file storage (read bytes with a
// size limit). The null device has no backend: sign-ins and reads fail.
#include <cstddef>
#include <string>

#include "platform/Answer.h"

namespace thunk::platform {

class CloudStorageDevice {
 public:
  virtual ~CloudStorageDevice() = default;
  virtual void SignIn(const std::string& session) = 0;
  // Done carries the account as a JSON object: "userId", "displayName" and "firstUse"
  // (true when the account has no copy yet).
  virtual TextAnswer PollSignIn() = 0;
  // Starts reading a stored file of at most maxBytes; a read id above 0.
  virtual int Read(const std::string& path, size_t maxBytes) = 0;
  // Done carries the file's bytes.
  virtual TextAnswer PollRead(int read) = 0;
};

class NullCloudStorageDevice final : public CloudStorageDevice {
 public:
  void SignIn(const std::string&) override {}
  TextAnswer PollSignIn() override { return {Progress::Failed, "no backend"}; }
  int Read(const std::string&, size_t) override { return ++last_; }
  TextAnswer PollRead(int) override { return {Progress::Failed, "no backend"}; }

 private:
  int last_ = 0;
};

}  // namespace thunk::platform
