/*
 * Writes value into a text label, looked up only while mText is empty; the font passed in is
 * ignored.
 */
#include "core/UIRichTextLocalizationField.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace thunk {

void UIRichTextLocalizationField::TakeLabel() {
  if (!mText) mText = GetComponent<engine::Text>();
}

void UIRichTextLocalizationField::Show(engine::UiFont*) {
  if (engine::Text* label = mText.Get()) label->SetText(value);
}

}  // namespace thunk
