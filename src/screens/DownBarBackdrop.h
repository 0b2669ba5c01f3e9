#pragma once
// The down bar's panel shows only while one of its buttons does: the bar rule and the
// onboarding switch the buttons, and an empty panel would hang over the play surface.
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace thunk {

class DownBarBackdrop : public engine::Component {
 public:
  std::string TypeName() const override { return "DownBarBackdrop"; }
  void LateUpdate() override {
    bool any = false;
    for (const auto& button : buttons) any = any || (button && button->ActiveSelf());
    for (const auto& part : panel)
      if (part && part->ActiveSelf() != any) part->SetActive(any);
  }

  std::vector<engine::Ref<engine::GameObject>> buttons;
  // The panel's face and shadow.
  std::vector<engine::Ref<engine::GameObject>> panel;
};

}  // namespace thunk
