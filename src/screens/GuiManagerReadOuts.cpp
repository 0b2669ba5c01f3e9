// The play screen's read-outs: coins, the mode's best, the current number, the per-mode
// objects, the Target attempt markers, the Trees height arrow, the smile, the price read-out
// and the combo timer bar.
#include <charconv>
#include <string>

#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ParticlesManager.h"
#include "screens/GuiManager.h"

namespace thunk {

namespace {

// A number as text without a heap allocation (short strings stay in place).
void SetNumber(engine::Text* text, int value) {
  // Null is accepted, so callers pass an unchecked Get() and an unset text is skipped.
  if (!text) return;
  // Sixteen chars hold a 32-bit int at its longest, "-2147483648" with 11, so ec needs no check.
  // to_chars writes no terminator; the length of the view comes from end.
  char buffer[16];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* g = object.Get()) g->SetActive(value);
}

// A trigger for an animator that fails this test is dropped, not kept for later.
bool Ready(const engine::Ref<engine::Animator>& animator) { return animator && animator->IsInitialized(); }

}  // namespace

// Each call fires the burst and the sound, even when the count is the same as before.
void GuiManager::SetCoins(int coins) {
  SetNumber(coinsText.Get(), coins);
  if (particlesManager_ && boomParticles) particlesManager_->EmitSystem(boomParticles.Get(), true);
  SoundManager::Play("guiCoin");
}

void GuiManager::CoinsAnim() {
  if (coinsAnim) coinsAnim->SetTrigger("anim");
}

// The number is written whatever the animator's state; anim only decides whether the "boom" plays.
void GuiManager::SetBestNumber(int number, bool anim) {
  SetNumber(bestNumber.Get(), number);
  if (anim && Ready(bestNumberAnim)) bestNumberAnim->SetTrigger("boom");
}

void GuiManager::SetBestText(GameMode mode) {
  if (!bestText) return;
  const char* key = mode == GameMode::Fight ? "g_mod6" : mode == GameMode::Boom ? "bo_st" : "g_bestscrore";
  bestText->SetText(LocalizationManager::GetTextByKey(key));
}

void GuiManager::SetBestColor(GameMode mode) {
  const engine::Color color = mode == GameMode::Fight ? bestColorFight : bestColorDefault;
  if (bestNumber) bestNumber->SetColor(color);
  if (bestText) bestText->SetColor(color);
}

// Zero counts as a reset: the animator gets "reset" instead of "boom". With copy set, a zero also
// starts the second text, so (0, true) shows "0" on the copy and triggers its "action", while (7,
// true) leaves the copy alone.
void GuiManager::SetCurrentNumber(int number, bool copy) {
  if (number == 0)
    SetActionCurrentNumber(false);
  else if (Ready(currentNumberAnim))
    currentNumberAnim->SetTrigger("boom");
  SetNumber(currentNumber.Get(), number);
  if (number == 0 && copy) {
    if (currentNumberAnimCopy) currentNumberAnimCopy->SetText("0");
    if (Ready(currentNumberCopyAnim)) currentNumberCopyAnim->SetTrigger("action");
  }
}

void GuiManager::SetActionCurrentNumber(bool value) {
  if (Ready(currentNumberAnim)) currentNumberAnim->SetTrigger(value ? "action" : "reset");
}

void GuiManager::PrepareEndless(bool value) {
  // The list holds pointers, so the refs are not copied. arrowLeft is shared with PrepareRace and
  // PrepareFight, so the last call wins: PrepareEndless(true) followed by PrepareRace(false)
  // leaves it hidden.
  for (const auto* object : {&endlessPrize, &arrowLeft, &endlessTakeShoot, &endlessMultiPlayer}) Show(*object, value);
}

void GuiManager::PrepareZen(bool value) { Show(zenCombo, value); }

void GuiManager::PrepareTrees(bool value) {
  Show(arrowUp, value);
  Show(droneMessage, value);
}

void GuiManager::PrepareTarget(bool value) { Show(targetChest, value); }

void GuiManager::PrepareRace(bool value) {
  for (const auto* object : {&arrowLeft, &raceLives, &raceSaveKnife}) Show(*object, value);
}

void GuiManager::PrepareFight(bool value) {
  Show(arrowLeft, value);
  Show(fightPosition, value);
  FightModeBossMessageActivate(value);
  // Hidden for either value: preparing Fight does not bring the timer up.
  Show(fightTimer, false);
}

void GuiManager::PrepareBoom(bool value) { Show(boomAttempt, value); }

// Puts the markers in their unused state, picture on and number blank; SetTargetAttempt then swaps
// a picture for its result.
void GuiManager::PrepareTargetAttemt() {
  for (auto& image : attemptsImages)
    if (image) image->SetEnabled(true);
  for (auto& number : attemptsNumbers)
    if (number) number->SetText("");
}

void GuiManager::ResetTargetAttempt() {
  for (auto& image : attemptsImages)
    if (image) image->SetEnabled(false);
  for (auto& number : attemptsNumbers)
    if (number) number->SetText("");
}

void GuiManager::SetTargetAttempt(int index, int points) {
  // The index must fit both lists and is checked while still signed, before the casts below. With
  // three images and two numbers, index 2 is refused.
  if (index < 0 || index >= static_cast<int>(attemptsImages.size()) || index >= static_cast<int>(attemptsNumbers.size())) {
    engine::Log::Warning("[GuiManager] no Target attempt marker " + std::to_string(index));
    return;
  }
  if (engine::UiImage* image = attemptsImages[static_cast<size_t>(index)].Get()) image->SetEnabled(false);
  // The trigger's name is the index itself, so the animator needs triggers named "0", "1" and so
  // on.
  if (attemptsAnim) attemptsAnim->SetTrigger(std::to_string(index));
  if (engine::Text* number = attemptsNumbers[static_cast<size_t>(index)].Get()) {
    if (points == 0)
      number->SetText("x");
    else
      SetNumber(number, points);
  }
}

// The arrow is up from 2 onwards. Values 1, 2, 5, 1 from a hidden arrow give nothing, "enter",
// nothing, "exit", once the animator has reached each state. Zero returns early and leaves both
// text and arrow as they were.
void GuiManager::SetTreesArrowUp(int value) {
  const bool entered = arrowUpAnim && arrowUpAnim->IsInState("enter");
  if (value == 0) return;
  SetNumber(arrowUpText.Get(), value);
  if (value >= 2) {
    if (!entered && arrowUpAnim) arrowUpAnim->SetTrigger("enter");
  } else if (entered) {
    // entered is true only if the animator exists, so no further null check is needed.
    arrowUpAnim->SetTrigger("exit");
  }
}

void GuiManager::SetSmile(const std::string& sprite) {
  if (!Ready(smileAnim)) return;
  if (engine::UiImage* image = smileImage.Get()) {
    // An unknown name keeps the previous picture; the tilt and the "enter" below still happen.
    auto it = smileSprites.find(sprite);
    if (it != smileSprites.end())
      image->SetSprite(it->second);
    else
      engine::Log::Warning("[GuiManager] no smile picture " + sprite);
    image->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(smileRandom.Range(-15, 15))});
  }
  smileAnim->SetTrigger("enter");
}

void GuiManager::ResetSmile() {
  if (Ready(smileAnim)) smileAnim->SetTrigger("reset");
}

void GuiManager::SetPricing(int count, int combo) {
  SetNumber(pricingCount.Get(), count);
  // A combo below 2 clears the text: 1 shows nothing, 3 shows "x3".
  if (engine::Text* text = pricingCombo.Get()) text->SetText(combo < 2 ? std::string() : "x" + std::to_string(combo));
  if (pricingAnim) pricingAnim->SetTrigger("enter");
}

void GuiManager::SetComboTimer(bool value) {
  if (value) {
    if (comboTimerAnim) comboTimerAnim->SetTrigger("enter");
    // The earlier shrink is stopped first, or two tasks would write the same bar each frame.
    StopTask(comboTimerTask_);
    comboTimerTask_ = StartTask(ShrinkComboTimer());
  } else {
    if (comboTimerAnim) comboTimerAnim->SetTrigger("exit");
    // The bar keeps the width it had reached; the next start sets it from startWidthComboTimer
    // again.
    StopTask(comboTimerTask_);
  }
}

engine::Task GuiManager::ShrinkComboTimer() {
  const double start = engine::Time::Now();
  // The elapsed seconds serve directly as the blend factor, which fixes the run at one second: a
  // start width of 200 is down to 150 after 0.25 s. The ref is read again each frame, so no raw
  // pointer is held across the wait.
  while (engine::Time::Now() - start <= 1.0) {
    if (engine::RectTransform* bar = comboTimerRect.Get())
      bar->SetSizeDelta({engine::Mathf::Lerp(startWidthComboTimer, 0, static_cast<float>(engine::Time::Now() - start)),
                         bar->SizeDelta().y});
    co_await engine::NextFrame();
  }
  // The last pass of the loop usually falls short of a full second, so the width is set to exactly
  // zero here.
  if (engine::RectTransform* bar = comboTimerRect.Get()) bar->SetSizeDelta({0, bar->SizeDelta().y});
}

}  // namespace thunk
