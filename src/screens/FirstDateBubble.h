#pragma once
// The coach's speech bubble: drawn, and tappable, only while its text holds something, so a
// state entered without a line (a part forced from Skip) shows no empty bubble. The overlay's clips still
// decide when the bubble is there at all.
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace thunk {

class FirstDateBubble : public engine::Component {
 public:
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  std::string TypeName() const override { return "FirstDateBubble"; }

  engine::Ref<engine::Text> text;
  engine::Ref<engine::CanvasGroup> group;

 private:
  void Refresh();
};

}  // namespace thunk
