#pragma once
// Development read-out of the adaptive difficulty: while enabled, writes the current mode's
// ratio into its text once a second (the first at once).
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

namespace thunk {

class GameManager;

class ComplexityCounter : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "ComplexityCounter"; }

  // The ratio as a number's default text: the shortest text that reads back as the same
  // float ("0", "0.01010101", "1.5").
  static std::string RatioText(float ratio);

  GameManager* gameManager = nullptr;
  engine::Ref<engine::Text> text;

 private:
  engine::Task Count();
  void Write();

  engine::TaskHandle countTask_;
};

}  // namespace thunk
