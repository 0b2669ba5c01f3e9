#pragma once
// A one-line text entry: a click focuses it, typed text is appended (up to a character
// limit, in code points), Backspace deletes the last character, Return or a press anywhere
// else ends the edit and raises onEndEdit with the text.
#include <string>

#include "engine/events/Multicast.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

struct InputFieldDef {
  Text* textComponent = nullptr;
  int characterLimit = 0;  // 0: no limit
};

class InputField : public Selectable, public IPointerDownHandler {
 public:
  InputField() = default;
  explicit InputField(const InputFieldDef& def) : def_(def) {}

  Multicast<const std::string&> onValueChanged;
  Multicast<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view t);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  Text* TextComponent() const { return def_.textComponent; }

  void OnPointerDown(PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Show();
  InputFieldDef def_;
  std::string text_;
  bool focused_ = false;
  bool pressedThisFrame_ = false;
  uint64_t pressFrame_ = 0;
};

}  // namespace engine
