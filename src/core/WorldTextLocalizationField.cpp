/*
 * Writes value into a text mesh, looked up only while mText is empty; without a mesh Show does
 * nothing.
 */
#include "core/WorldTextLocalizationField.h"

#include "engine/object/GameObject.h"
#include "engine/render/TextMesh.h"

namespace thunk {

void WorldTextLocalizationField::TakeLabel() {
  if (!mText) mText = GetComponent<engine::TextMesh>();
}

void WorldTextLocalizationField::Show(engine::UiFont*) {
  if (engine::TextMesh* label = mText.Get()) label->SetText(value);
}

}  // namespace thunk
