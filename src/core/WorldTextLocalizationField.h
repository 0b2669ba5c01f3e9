#pragma once
// Keeps one text mesh of the 3D scene in the current language. The mesh keeps its own font.
#include <string>

#include "core/LocalizationField.h"
#include "engine/base/Object.h"

namespace engine {
class TextMesh;
}

namespace thunk {

class WorldTextLocalizationField : public LocalizationField {
 public:
  std::string TypeName() const override { return "WorldTextLocalizationField"; }

  engine::Ref<engine::TextMesh> mText;

 protected:
  void TakeLabel() override;
  void Show(engine::UiFont* font) override;
};

}  // namespace thunk
