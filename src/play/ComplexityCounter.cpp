/*
 * Shows the current difficulty ratio in a text label, through a repeating task that runs only
 * while the component is enabled.
 */
#include "play/ComplexityCounter.h"

#include <charconv>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "play/ComplexityModule.h"

namespace thunk {

void ComplexityCounter::Awake() {
  gameManager = ServiceProvider::GameManager();
  if (!text) text = GetComponent<engine::Text>();
}

void ComplexityCounter::OnEnable() {
  // Stopping the old task first keeps two loops from writing the same label.
  StopTask(countTask_);
  countTask_ = StartTask(Count());
}

void ComplexityCounter::OnDisable() { StopTask(countTask_); }

engine::Task ComplexityCounter::Count() {
  for (;;) {
    Write();
    co_await engine::WaitForSeconds(1);
  }
}

void ComplexityCounter::Write() {
  engine::Text* label = text.Get();
  ComplexityModule* module = gameManager ? gameManager->complexityModule.Get() : nullptr;
  if (label && module) label->SetText(RatioText(module->GetComplexityRatio()));
}

std::string ComplexityCounter::RatioText(float ratio) {
  // The shortest form of a float takes far fewer than 32 characters, so the "NaN" fallback is only
  // a guard.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, ratio);
  return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace thunk
