#pragma once
// What the three text fields share: at its first enabling a field takes its label,
// subscribes to language changes for the run and shows the text of its key. Localize takes
// the key's text into `value` and hands it to the label; each field decides about the font.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class UiFont;
}

namespace thunk {

class LocalizationField : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  // Shows the key's text; what happens to the font is the field's own choice.
  void Localize(engine::UiFont* font);
  // An empty key returns the empty text and keeps stringID and value as they were.
  std::string GetValue(const std::string& id);

  std::string stringID;
  std::string value;

 protected:
  // Finds the label on the object when the scene set none.
  virtual void TakeLabel() = 0;
  virtual void Show(engine::UiFont* font) = 0;

 private:
  bool subscribed_ = false;
};

}  // namespace thunk
