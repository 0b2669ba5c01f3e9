#pragma once
// A stand-in kept for the scene: nothing in the game uses it.
#include <cstdint>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class GameManager;

class RealtimeDatabaseControl : public engine::Component {
 public:
  void GetUpdateVersion() {}

  int32_t currentUpdate = 0;
  GameManager* gameManager = nullptr;
  double wait1s = 1;
  std::string versionId = "Android";
};

}  // namespace thunk
