#pragma once
// A rich-text line of the two policy links, "Privacy policy · Terms of use", kept in the
// current language; OpenHyperlinks on the same text opens them.
#include <string>

#include "core/LocalizationField.h"
#include "engine/base/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}

namespace thunk {

class PolicyLinksField : public LocalizationField {
 public:
  std::string TypeName() const override { return "PolicyLinksField"; }

  // The line for these addresses in the current language.
  static std::string Line(const std::string& privacyUrl, const std::string& termsUrl, engine::Color linkColor);

  engine::Ref<engine::Text> mText;
  std::string privacyUrl, termsUrl;
  engine::Color linkColor = engine::Color::White();

 protected:
  void TakeLabel() override;
  void Show(engine::UiFont* font) override;
};

}  // namespace thunk
