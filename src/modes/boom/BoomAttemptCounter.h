#pragma once
// The Boom attempts on the play screen: the first n of its bar images switched on, and the
// "+" marker shown while the attempts are not powered up.
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

namespace thunk {

class BoomAttemptCounter : public engine::Component {
 public:
  void Init() { inited = true; }
  void SetAttemptCounter(int value, bool power);
  // Bar images switched on now.
  int Shown() const;

  // Set in the scene.
  std::vector<engine::Ref<engine::UiImage>> bars;
  engine::Ref<engine::GameObject> plusGo;
  bool inited = false;
};

}  // namespace thunk
