#pragma once
// Keeps one rich-text interface label in the current language. The label keeps its own font
// (its markup and styles are set up for it), so language changes only change the text.
#include <string>

#include "core/LocalizationField.h"
#include "engine/base/Object.h"

namespace engine {
class Text;
}

namespace thunk {

class UIRichTextLocalizationField : public LocalizationField {
 public:
  std::string TypeName() const override { return "UIRichTextLocalizationField"; }

  engine::Ref<engine::Text> mText;

 protected:
  void TakeLabel() override;
  void Show(engine::UiFont* font) override;
};

}  // namespace thunk
