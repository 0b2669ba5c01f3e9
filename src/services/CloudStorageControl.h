#pragma once
// The read-only copy of the progress in backend storage. Until the storage copy is in, every
// transfer answers Unavailable at once to the screen controller's cloud save pop-up.
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class CloudStorageControl : public engine::Component {
 public:
  // Keeps the games-service id; the storage copy signs in with it once it is in.
  void Init(const std::string& gamesServiceId) { userId_ = gamesServiceId; }
  const std::string& UserId() const { return userId_; }
  virtual void SaveInCloud();
  virtual void DownloadFromCloud();

 private:
  std::string userId_;
};

}  // namespace thunk
