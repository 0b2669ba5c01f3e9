/*
 * Edits a UTF-8 string from the frame's input events while the field has focus. Update walks the
 * events in order, and each edit goes through SetText, which applies the limit, refreshes the text
 * component and fires onValueChanged only when the text differs. Losing focus, also by being
 * disabled, fires onEndEdit once.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
namespace {
int CodePoints(std::string_view s) {
  int n = 0;
  // Skips continuation bytes (10xxxxxx), so a two-byte letter counts as 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void InputField::SetText(std::string_view t) {
  std::string next(t);
  if (def_.characterLimit > 0) {
    std::u32string cps;
    DecodeUtf8(next, cps);
    if (static_cast<int>(cps.size()) > def_.characterLimit) {
      next.clear();
      for (int i = 0; i < def_.characterLimit; ++i) AppendUtf8(cps[static_cast<size_t>(i)], next);
    }
  }
  if (next == text_) return;
  text_ = std::move(next);
  Show();
  onValueChanged.Fire(text_);
}

void InputField::Show() {
  if (def_.textComponent) def_.textComponent->SetText(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Fire(text_);
}

void InputField::OnPointerDown(PointerEventData&) {
  pressFrame_ = Time::FrameCount();
  pressedThisFrame_ = true;
  ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
  // The frame number is compared too, so a press noted in a frame without an Update does not
  // excuse a later one.
  const bool pressedHere = pressedThisFrame_ && pressFrame_ == Time::FrameCount();
  pressedThisFrame_ = false;
  if (!focused_) return;
  Input* input = Input::Current();
  if (!input) return;
  for (const InputEvent& e : input->FrameEvents()) {
    // An earlier event in the list may have ended the edit; later ones must not change the text.
    if (!focused_) break;
    switch (e.type) {
      case InputEventType::Text:
        if (def_.characterLimit <= 0 || CodePoints(text_) < def_.characterLimit) SetText(text_ + e.key);
        break;
      case InputEventType::Key:
        if (e.key == "Backspace" && !text_.empty()) {
          // Moves back to the lead byte so a character goes whole: in a three-byte text of "a" and
          // a two-byte letter, cut goes from 2 to 1.
          size_t cut = text_.size() - 1;
          while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
          SetText(std::string_view(text_).substr(0, cut));
        } else if (e.key == "Return" || e.key == "Keypad Enter") {
          DeactivateInputField();
        }
        break;
      case InputEventType::Down:
        // The press that gave focus can be among these events and must not end the edit it began.
        if (!pressedHere) DeactivateInputField();
        break;
      default: break;
    }
  }
}

}  // namespace engine
