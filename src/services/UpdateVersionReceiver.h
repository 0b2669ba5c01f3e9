#pragma once
// Compares this build's version number with the newest published one ("StoreVersion") after
// each successful remote fetch, and asks the game manager for the new-version pop-up when
// this build is older.
#include "engine/object/Component.h"

namespace thunk {

class GameManager;

class UpdateVersionReceiver : public engine::Component {
 public:
  std::string TypeName() const override { return "UpdateVersionReceiver"; }
  void Start() override;
  void OnDestroy() override;

  void GetUpdateVersionConfig();
  void CheckVersion(int version);
  // Reads "StoreVersion" from the engine's own remote settings; nothing calls it.
  void HandleRemoteUpdate();

  int currentUpdate = 0;

 private:
  GameManager* gameManager_ = nullptr;
  bool subscribed_ = false;
};

// At its start, with the connection known to work and a negative build number, asks for the
// new-version pop-up; it starts before the probe answers, so in practice it asks nothing.
class VersionChecker : public engine::Component {
 public:
  std::string TypeName() const override { return "VersionChecker"; }
  void Start() override;

  int currentUpdate = 0;
};

}  // namespace thunk
