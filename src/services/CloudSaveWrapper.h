#pragma once
// The cloud-save state, conflict vote and restore. With no cloud-save server configured
// there is nothing to exchange at start-up, so the wrapper is ready once created and no
// cloud state ever waits.
#include <string>

#include "engine/object/Component.h"
#include "engine/storage/Preferences.h"

namespace thunk {

class CloudSaveWrapper : public engine::Component {
 public:
  void Awake() override { ready_ = true; }

  // Keeps the advertising identifier for the cloud-save client.
  void SetIdfa(const std::string& idfa) { this->idfa = idfa; }
  // Keeps the games-service id as the cloud save's login and stores it under "LoginId".
  void SetLoginId(const std::string& id) {
    if (id.empty()) return;
    loginId = id;
    engine::Preferences::Main().SetString("LoginId", id);
    engine::Preferences::Main().Save();
  }
  // The start-up exchange has finished.
  bool Ready() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }
  // Applies the waiting cloud state to the records in place; nothing waits yet.
  virtual void SetStateData() {}

  std::string loginId;
  std::string idfa;

 private:
  bool ready_ = false;
};

}  // namespace thunk
