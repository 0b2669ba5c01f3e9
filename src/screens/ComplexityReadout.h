#pragma once
// The developer console's difficulty read-out: the current mode's stick and miss values of
// the adaptive difficulty and their ratio, rewritten every frame while it shows.
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
}

namespace thunk {

class GameManager;

class ComplexityReadout : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  // "Meditation  stick 1  miss 99\nratio 0.0101"; "<mode>  no difficulty" for a mode without
  // a pair.
  std::string Line() const;

  std::string TypeName() const override { return "ComplexityReadout"; }

  engine::Ref<engine::Text> text;
  engine::Ref<GameManager> gameManager;
};

}  // namespace thunk
