#pragma once
// The language list: one toggle per language, named after it, in one toggle group. The
// current language's label takes checkColor; choosing another language applies it and
// closes the list.
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"

namespace engine {
class Toggle;
class ToggleGroup;
}

namespace thunk {

class GameManager;
class SettingsControl;

class LanguageControl : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnValueChanged(bool value);

  std::string TypeName() const override { return "LanguageControl"; }

  engine::Color checkColor = engine::Color::White();
  engine::Color uncheckColor = engine::Color::White();
  engine::Ref<engine::ToggleGroup> toggleGroup;
  engine::Ref<SettingsControl> settingsControl;
  engine::Ref<engine::Toggle> cur;
  bool uncheck = false;
  engine::Ref<GameManager> gameManager;

 private:
  void Toggles(std::vector<engine::Toggle*>& out) const;
  void Paint(engine::Toggle* toggle, engine::Color color);
};

}  // namespace thunk
