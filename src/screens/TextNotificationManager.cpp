/*
 * Plays queued notices one at a time. Add appends a notice and starts the show only when none is
 * playing; ShowNext displays the head without removing it; the animation's end event pops it and
 * either shows the next or clears the playing flag. The notice on screen therefore stays at index
 * 0 until its animation ends, and RefreshValue relies on that.
 */
#include "screens/TextNotificationManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace thunk {

namespace {
// The box a notice's text is measured in, canvas units.
constexpr float kMeasureWidth = 500, kMeasureHeight = 300;
}  // namespace

int TextNotificationManager::Add(const std::string& text, bool striked) {
  // The id stays with its notice while queue positions shift at each pop, which is why
  // RefreshValue searches by id.
  const int id = m_lastId++;
  m_queue.emplace_back(text, striked, id);
  if (!playing) {
    playing = true;
    ShowNext();
  }
  return id;
}

void TextNotificationManager::ShowNext() {
  if (m_queue.empty()) return;
  const NotificatinData& head = m_queue.front();
  engine::Text* text = m_text.Get();
  if (text) text->SetText(head.text);
  // The label must already hold the new text, because the line is sized from what the label
  // contains.
  if (head.striked) SizeStrikeLine();
  if (engine::RectTransform* line = m_strikeImage.Get()) line->GetGameObject().SetActive(head.striked);
  if (text) text->GetGameObject().SetActive(true);
  if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger("play");
}

void TextNotificationManager::EndShow() {
  // A second end of the same animation finds nothing more to take down.
  if (m_queue.empty()) {
    playing = false;
    return;
  }
  m_queue.pop_front();
  if (m_queue.empty())
    playing = false;
  else
    ShowNext();
}

bool TextNotificationManager::RefreshValue(int id, const std::string& value) {
  for (size_t i = 0; i < m_queue.size(); ++i) {
    if (m_queue[i].id != id) continue;
    // A waiting notice needs no more than this: ShowNext reads the stored text when its turn
    // comes.
    m_queue[i].text = value;
    // Only the notice on screen is shown.
    if (i == 0 && playing)
      if (engine::Text* text = m_text.Get()) text->SetText(value);
    return true;
  }
  // No queued notice has this id: it has finished, or the id was never given out.
  return false;
}

// The line is centred on the text and as long as the text on one line.
void TextNotificationManager::SizeStrikeLine() {
  engine::Text* text = m_text.Get();
  engine::RectTransform* line = m_strikeImage.Get();
  if (!text || !line) return;
  const engine::TextGenerationSettings settings = text->GetGenerationSettings({kMeasureWidth, kMeasureHeight});
  float width = text->CachedTextGeneratorForLayout().GetPreferredWidth(text->GetText(), settings);
  const int screenWidth = engine::Application::ScreenWidth();
  // Scales the width by reference width over screen width: with a reference of 1080 on a 2160
  // pixel screen, 600 becomes 300.
  if (engine::CanvasScaler* scaler = m_canvasScaler.Get(); scaler && screenWidth > 0)
    width *= scaler->ReferenceResolution().x / static_cast<float>(screenWidth);
  const float textWidth = engine::RectTransform::Of(text->GetGameObject())->SizeDelta().x;
  // Half of the leftover space goes before the line: a text box 500 wide and a line of 300 give x
  // = 100.
  line->SetAnchoredPosition({(textWidth - width) * 0.5f, line->AnchoredPosition().y});
  line->SetSizeDelta({width, line->SizeDelta().y});
}

bool TextNotificationManager::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName != "EndShow") return false;
  EndShow();
  return true;
}

}  // namespace thunk
