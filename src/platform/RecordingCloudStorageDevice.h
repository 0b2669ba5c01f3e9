#pragma once
// The backend device of tests: keeps the sign-ins and reads; each stays Pending until the
// test answers it.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/CloudStorageDevice.h"

namespace thunk::platform {

class RecordingCloudStorageDevice final : public CloudStorageDevice {
 public:
  struct ReadAsk {
    std::string path;
    size_t maxBytes = 0;
  };

  void SignIn(const std::string& session) override {
    signIns.push_back(session);
    signIn_ = {};
  }
  TextAnswer PollSignIn() override { return signIns.empty() ? TextAnswer{Progress::Failed, "not asked"} : signIn_; }
  int Read(const std::string& path, size_t maxBytes) override {
    reads.push_back({path, maxBytes});
    return static_cast<int>(reads.size());
  }
  TextAnswer PollRead(int read) override {
    auto it = answers_.find(read);
    return it == answers_.end() ? TextAnswer{} : it->second;
  }

  // The test's side.
  void AnswerSignIn(const TextAnswer& answer) { signIn_ = answer; }
  void AnswerRead(int read, const TextAnswer& answer) { answers_[read] = answer; }

  std::vector<std::string> signIns;  // the session of each
  std::vector<ReadAsk> reads;

 private:
  TextAnswer signIn_;
  std::map<int, TextAnswer> answers_;
};

}  // namespace thunk::platform
