#pragma once
// Keeps one interface label in the current language, in the language's font.
#include <string>

#include "core/LocalizationField.h"
#include "engine/base/Object.h"

namespace engine {
class Text;
}

namespace thunk {

class UILocalizationField : public LocalizationField {
 public:
  std::string TypeName() const override { return "UILocalizationField"; }

  engine::Ref<engine::Text> mText;
  // The label keeps its own font (the display face, which falls back to the language's own
  // glyphs where it has none).
  bool keepFont = false;

 protected:
  void TakeLabel() override;
  // Sets the text and takes the font (when there is one and the label does not keep its own).
  void Show(engine::UiFont* font) override;
};

}  // namespace thunk
