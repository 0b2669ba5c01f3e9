/*
 * Each frame builds a line from the current mode's two difficulty values and their ratio, and puts
 * it into the text element.
 */
#include "screens/ComplexityReadout.h"

#include <cstdio>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/ui/Text.h"
#include "play/ComplexityModule.h"
#include "play/ModeTable.h"

namespace thunk {

void ComplexityReadout::Awake() { gameManager = ServiceProvider::GameManager(); }

void ComplexityReadout::Update() {
  if (text) text->SetText(Line());
}

// Gives an empty string, which blanks the text, until the manager, the records and the complexity
// module are all there.
std::string ComplexityReadout::Line() const {
  GameManager* gm = gameManager.Get();
  if (!gm || !gm->pdCollector || !gm->complexityModule) return {};
  const GameMode mode = gm->GetGeneratorMode();
  const auto row = static_cast<size_t>(mode);
  // A mode outside the table, a negative one included since the cast makes it huge, shows as "?".
  const char* name = row < ModeRows().size() ? ModeRows()[row].name : "?";
  float* sticks = nullptr;
  float* notSticks = nullptr;
  // Both pointers start null, so a mode for which Pair sets none takes the "no difficulty" line.
  ComplexityModule::Pair(gm->pdCollector->playerComplexity, mode, sticks, notSticks);
  char line[128];
  if (!sticks || !notSticks)
    std::snprintf(line, sizeof line, "%s  no difficulty", name);
  else
    std::snprintf(line, sizeof line, "%s  stick %g  miss %g\nratio %.4f", name, static_cast<double>(*sticks),
                  static_cast<double>(*notSticks),
                  static_cast<double>(gm->complexityModule->GetModeComplexityRatio(mode)));
  return line;
}

}  // namespace thunk
