/*
 * Looks up the label only while mText is empty, so a reference set beforehand stays; without a
 * label Show does nothing.
 */
#include "core/UILocalizationField.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace thunk {

void UILocalizationField::TakeLabel() {
  if (!mText) mText = GetComponent<engine::Text>();
}

void UILocalizationField::Show(engine::UiFont* font) {
  engine::Text* label = mText.Get();
  if (!label) return;
  label->SetText(value);
  if (font && !keepFont) label->SetFont(font);
}

}  // namespace thunk
