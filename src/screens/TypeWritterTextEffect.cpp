#include "screens/TypeWritterTextEffect.h"

#include "engine/object/GameObject.h"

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

engine::Task TypeWritterTextEffect::Write() {
  if (!received_) co_return;
  tempStream.clear();
  const size_t letters = stream.size() / VERT_PER_LETTER;
  if (letters == 0 && graphic_) graphic_->SetMesh(tempStream);
  for (size_t i = 0; i < letters; ++i) {
    const auto first = stream.begin() + static_cast<std::ptrdiff_t>(i * VERT_PER_LETTER);
    tempStream.insert(tempStream.end(), first, first + VERT_PER_LETTER);
    if (graphic_) graphic_->SetMesh(tempStream);
    if (delay > 0)
      co_await engine::WaitForSeconds(delay);
    else
      co_await engine::NextFrame();
  }
}

}  // namespace thunk
