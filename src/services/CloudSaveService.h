#pragma once
// The cloud-save client. No cloud-save server is configured yet, so the player's cloud id
// stays unknown and the requests that need it do nothing.
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class CloudSaveService : public engine::Component {
 public:
  // Posts "check" when the id is known; otherwise nothing.
  virtual void CheckFromCloud() {}
  virtual void SaveInCloud() {}

  std::string PrimaryId;
};

}  // namespace thunk
