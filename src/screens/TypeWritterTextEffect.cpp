#include "screens/TypeWritterTextEffect.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/runtime/World.h"

namespace thunk {

void TypeWritterTextEffect::Awake() {
  graphic_ = GetGameObject().GetComponent<engine::Graphic>();
  if (engine::Graphic* graphic = graphic_.Get()) graphic->AddMeshModifier(this);
}

void TypeWritterTextEffect::OnDestroy() {
  if (engine::Graphic* graphic = graphic_.Get()) graphic->RemoveMeshModifier(this);
}

void TypeWritterTextEffect::ModifyMesh(engine::Graphic&, std::vector<engine::UIVertex>& full) {
  received_ = true;
  stream.assign(full.begin(), full.end());
  PlayEffect();
}

void TypeWritterTextEffect::PlayEffect() {
  StopTask(writing_);
  if (!GetGameObject().ActiveInHierarchy()) return;
  writing_ = StartTask(Write());
}

// Letters follow the clock, not a wait per letter, so a reveal of n letters ends n delays
// after it starts even when a delay is shorter than a frame or falls between two.
engine::Task TypeWritterTextEffect::Write() {
  if (!received_) co_return;
  tempStream.clear();
  const size_t letters = stream.size() / VERT_PER_LETTER;
  if (graphic_) graphic_->SetMesh(tempStream);
  const double start = GetWorld().GetTime().time;
  size_t shown = 0;
  while (true) {
    const double elapsed = GetWorld().GetTime().time - start;
    size_t target = delay > 0 ? static_cast<size_t>(elapsed / delay) + 1 : shown + 1;
    target = std::min(target, letters);
    if (target > shown) {
      const auto first = stream.begin() + static_cast<std::ptrdiff_t>(shown * VERT_PER_LETTER);
      const auto last = stream.begin() + static_cast<std::ptrdiff_t>(target * VERT_PER_LETTER);
      tempStream.insert(tempStream.end(), first, last);
      shown = target;
      if (graphic_) graphic_->SetMesh(tempStream);
    }
    // The last letter's delay runs out too before the reveal counts as done.
    if (shown == letters && (delay <= 0 || elapsed + 1e-9 >= delay * static_cast<double>(letters))) break;
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
