#pragma once
// The only component of the first scene: loads the main scene asynchronously and waits.
#include <memory>

#include "engine/runtime/World.h"
#include "engine/object/Component.h"

namespace thunk {

class SceneLoader : public engine::Component {
 public:
  static constexpr int kMainScene = 1;
  void Start() override;

 private:
  engine::Task Load();
  std::shared_ptr<engine::AsyncOperation> operation_;
};

}  // namespace thunk
