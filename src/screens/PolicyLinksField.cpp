/*
 * Builds a single rich text line holding two coloured links. The label is taken from the same
 * object and kept, and each Show writes the whole line anew from the two addresses and the
 * localized words.
 */
#include "screens/PolicyLinksField.h"

#include <cstdio>

#include "core/LocalizationManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace thunk {

namespace {

// Channels from 0 to 1 are rounded to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written "80".
// Alpha is left out.
std::string Hex(engine::Color c) {
  char out[10];
  auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

}  // namespace

std::string PolicyLinksField::Line(const std::string& privacyUrl, const std::string& termsUrl, engine::Color linkColor) {
  const std::string color = "<color=" + Hex(linkColor) + ">";
  return "<link=\"" + privacyUrl + "\">" + color + LocalizationManager::GetTextByKey("ab_privacy") + "</color></link>   ·   " +
         "<link=\"" + termsUrl + "\">" + color + LocalizationManager::GetTextByKey("ab_terms") + "</color></link>";
}

void PolicyLinksField::TakeLabel() {
  if (!mText) mText = GetComponent<engine::Text>();
}

void PolicyLinksField::Show(engine::UiFont* font) {
  engine::Text* text = mText.Get();
  if (!text) return;
  // A null font leaves the label's present font in place.
  if (font) text->SetFont(font);
  text->SetText(Line(privacyUrl, termsUrl, linkColor));
}

}  // namespace thunk
