#pragma once
// Keeps one interface label in the current language: at its first enabling it subscribes to
// language changes for the run and shows the text of its key in the language's font.
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
class UiFont;
}

namespace thunk {

class UILocalizationField : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  // Shows the key's text and takes the font (when there is one).
  void Localize(engine::UiFont* font);
  // An empty key returns the empty text and keeps stringID and value as they were.
  std::string GetValue(const std::string& id);

  std::string TypeName() const override { return "UILocalizationField"; }

  engine::Ref<engine::Text> mText;
  std::string stringID;
  std::string value;

 private:
  bool subscribed_ = false;
};

}  // namespace thunk
