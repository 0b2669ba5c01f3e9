#pragma once
// Reveals a text letter by letter: a mesh effect on the text graphic of its object. Each
// rebuilt mesh (six vertices per letter) is kept whole, and a writing task hands the graphic
// a growing part of it, one letter every LetterDelay seconds (one a frame at 0), the first at
// once. Disabling the object stops the reveal where it is.
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"

namespace thunk {

class TypeWritterTextEffect : public engine::Component, public engine::IMeshModifier {
 public:
  static constexpr int VERT_PER_LETTER = 6;

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "TypeWritterTextEffect"; }

  float LetterDelay() const { return delay; }
  void SetLetterDelay(float seconds) { delay = seconds; }
  // Starts the reveal again from the first letter of the kept mesh.
  void PlayEffect();
  void ModifyMesh(engine::Graphic& graphic, std::vector<engine::UIVertex>& stream) override;

  // Letters shown so far and in all; for tests and the screenshots.
  int LettersShown() const { return static_cast<int>(tempStream.size()) / VERT_PER_LETTER; }
  int Letters() const { return static_cast<int>(stream.size()) / VERT_PER_LETTER; }
  bool Writing() const { return writing_.IsRunning(); }

 private:
  engine::Task Write();

  engine::Ref<engine::Graphic> graphic_;
  std::vector<engine::UIVertex> stream, tempStream;
  float delay = 0;
  bool received_ = false;
  engine::TaskHandle writing_;
};

}  // namespace thunk
