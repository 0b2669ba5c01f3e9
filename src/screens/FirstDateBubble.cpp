/*
 * Derives the bubble's alpha and raycast blocking from its text, changing nothing while the text
 * or group reference is empty.
 */
#include "screens/FirstDateBubble.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace thunk {

void FirstDateBubble::Refresh() {
  engine::CanvasGroup* g = group.Get();
  const engine::Text* t = text.Get();
  if (!g || !t) return;
  const bool said = !t->GetText().empty();
  if (g->Alpha() != (said ? 1.f : 0.f)) g->SetAlpha(said ? 1.f : 0.f);
  g->SetBlocksRaycasts(said);
}

}  // namespace thunk
