#pragma once
// A label with a shadow that floats up 3 units and fades out over 2.5 s of unscaled time,
// then goes back to the pool (its object is deactivated for reuse).
#include <string>

#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace thunk::Scripts::Utilities {

class EmbedText : public engine::Component {
 public:
  void Awake() override;
  std::string TypeName() const override { return "EmbedText"; }

  void SetText(const std::string& text);
  void FloatAndFadeOut();
  bool Floating() const { return floating_.IsRunning(); }

  // Set in the scene.
  engine::Ref<engine::Text> textLabel, textShadowLabel;

  engine::Ref<engine::RectTransform> rectTransform, textShadowRectTransform;
  engine::Color defaultTextColor, defaultShadowTextColor, defaultTextColorFadeout, defaultShadowTextColorFadeout;
  engine::Vector3 defaultPosition;

 private:
  engine::Task Float();
  engine::TaskHandle floating_;
};

}  // namespace thunk::Scripts::Utilities
