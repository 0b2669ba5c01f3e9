/*
 * Scrolls a line's texture by 2 units per second while enabled.
 */
#include "play/weapons/lightsaber.h"

#include "engine/object/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Time.h"

namespace thunk {

void lightsaber::Start() { line_ = GetComponent<engine::LineRenderer>(); }

void lightsaber::Update() {
  textureOffset -= 2 * static_cast<float>(engine::Time::DeltaTime());
  // An offset of -10.02 becomes -0.02.
  if (textureOffset < -10) textureOffset += 10;
  if (line_) line_->SetTextureOffset({textureOffset, 0});
}

void lightsaber::OnDisable() {
  // Only the line is set back; textureOffset stays, so scrolling resumes from it.
  if (line_) line_->SetTextureOffset({0, 0});
}

}  // namespace thunk
