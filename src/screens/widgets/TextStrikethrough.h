#pragma once
// A strike line over each line of a text, sized from the text's laid-out characters one frame
// after a change; drawn at once or, when animated, line after line. Lines made once are kept
// and reused; those beyond the text's lines stay at horizontal scale 0.
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace thunk {

class TextStrikethrough : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  std::string TypeName() const override { return "TextStrikethrough"; }

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  // Every line back to horizontal scale 0.
  void ResetStrikeImages();

  // Set in the scene.
  bool enabled = false;
  bool animated = false;
  float animateSpeed = 0.5f;  // seconds for all lines together
  float lineThickness = 6;    // canvas units
  float startPause = 0;       // seconds

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Canvas> canvas;
  std::vector<engine::Ref<engine::RectTransform>> strikeImages;
  int linesCount = 0;
  int charactersCount = 0;

 private:
  void StartRebuild();
  engine::Task Rebuild();
  engine::Task Animate();
  void SetScales();
  void SizeLines();

  engine::TaskHandle rebuildTask_, animateTask_;
};

}  // namespace thunk
