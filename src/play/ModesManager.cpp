/*
 * Opens and closes the lockable modes and draws the controls of the one card in focus. The saved
 * flags in the records are the lasting state: LoadModesState copies them to the cards, and
 * UpdateLockState and UpdateItemOptions draw from the cards, so loading comes first. Buying or
 * claiming a mode sets its saved flag, waits for the animation, then reloads and redraws. Announce
 * works apart from this, setting marks in memory that steer GetActualModeIndex until a load finds
 * the mode open.
 */
#include "play/ModesManager.h"

#include <algorithm>
#include <cstdio>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/ParticlesManager.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "screens/TextNotificationManager.h"
#include "screens/FirstDateGates.h"

namespace thunk {

namespace {

// What opens a mode's card and how it reads; modes without a row are never locked.
enum class Progress { None, WeaponsOwned, EndlessPlatforms };

struct UnlockRow {
  GameMode mode;
  const char* nameKey;
  const char* descriptionKey;
  // Gives the address of the bool in the live record, so writing through it changes the record.
  // The flags sit in two different records, which one function type can reach.
  bool* (*savedFlag)(GameManager&);  // null: always open
  Progress progress;
};

// Each WeaponsOwned row needs a savedFlag, because LoadModesState writes through it without a null
// test. Boom has a flag but no progress kind, so the weapon count never closes it.
constexpr UnlockRow kRows[] = {
    {GameMode::Meditation, "g_mod1", "g_mod1text", nullptr, Progress::None},
    {GameMode::Endless, "g_mod2", "g_mod2text", [](GameManager& g) { return &g.DataU11().arcadeLevelUnlocked; },
     Progress::WeaponsOwned},
    {GameMode::Trees, "g_mod3", "g_mod3text", [](GameManager& g) { return &g.DataU11().climbLevelUnlocked; },
     Progress::WeaponsOwned},
    {GameMode::Target, "g_mod4", "g_mod4text", [](GameManager& g) { return &g.DataU11().targetLevelUnlocked; },
     Progress::WeaponsOwned},
    {GameMode::Race, "g_mod5", "g_mod5text", [](GameManager& g) { return &g.DataU11().raceLevelUnlocked; },
     Progress::EndlessPlatforms},
    {GameMode::Fight, "g_mod6", "g_mod6text", [](GameManager& g) { return &g.DataU4().fightLevelUnlocked; },
     Progress::WeaponsOwned},
    {GameMode::Boom, "g_mod7", "g_mod7text", [](GameManager& g) { return &g.DataU11().boomLevelUnlocked; },
     Progress::None},
};

const UnlockRow* RowOf(GameMode mode) {
  for (const UnlockRow& row : kRows)
    if (row.mode == mode) return &row;
  return nullptr;
}

void Show(engine::Ref<engine::GameObject>& go, bool value) {
  if (engine::GameObject* g = go.Get()) g->SetActive(value);
}

}  // namespace

void ModesManager::Awake() {
  gameManager = ServiceProvider::GameManager();
  guiManager = ServiceProvider::GuiManager();
  particlesManager = ServiceProvider::ParticlesManager();
}

void ModesManager::Start() {
  LoadModesState();
  // Measured before SetQuestStats shortens the bar; a later reading would take the shortened width
  // for the full one.
  if (questProgressRect) questProgressMax = questProgressRect->GetRect().width;
}

int ModesManager::OnboardingState() const { return gameManager ? gameManager->FirstDateState() : 0; }

int ModesManager::WeaponsOwned() const {
  return gameManager && gameManager->pdCollector ? static_cast<int>(gameManager->Data().allWeapons.size()) + 1 : 1;
}

int ModesManager::GetModeIndex(GameMode mode) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].mode == mode) return static_cast<int>(i);
  return 0;
}

int ModesManager::PriceOf(GameMode mode) const {
  if (items.empty()) return 0;
  return items[static_cast<size_t>(GetModeIndex(mode))].unlockPrice;
}

// Tells whether a mode was announced but not yet found open; the marks live in memory only.
// Meditation and Boom have none and give false.
bool ModesManager::NeedUnlock(GameMode mode) const {
  switch (mode) {
    case GameMode::Endless: return needUnlockArcade;
    case GameMode::Trees: return needUnlockClimb;
    case GameMode::Target: return needUnlockTarget;
    case GameMode::Race: return needUnlockRace;
    case GameMode::Fight: return needUnlockFight;
    default: return false;
  }
}

void ModesManager::LoadModesState() {
  if (!gameManager || !gameManager->pdCollector) return;
  const int owned = WeaponsOwned();
  // Runs before the cards are read so that they pick up the result. It only closes: with a price
  // of 10, owning 9 clears the flag and owning 10 leaves it as it was. Race and Boom are not
  // touched.
  for (const UnlockRow& row : kRows)
    if (row.progress == Progress::WeaponsOwned && owned < PriceOf(row.mode)) *row.savedFlag(*gameManager) = false;
  for (ModeData& card : items) {
    const UnlockRow* row = RowOf(card.mode);
    if (!row) continue;
    card.unlocked = row->savedFlag ? *row->savedFlag(*gameManager) : true;
    if (!card.unlocked) continue;
    // An open mode has nothing left to announce, so its mark is dropped and GetActualModeIndex
    // stops choosing it.
    switch (card.mode) {
      case GameMode::Endless: needUnlockArcade = false; break;
      case GameMode::Trees: needUnlockClimb = false; break;
      case GameMode::Target: needUnlockTarget = false; break;
      case GameMode::Race: needUnlockRace = false; break;
      case GameMode::Fight: needUnlockFight = false; break;
      default: break;
    }
  }
}

void ModesManager::UpdateLockState() {
  for (ModeData& card : items)
    if (card.animator) card.animator->SetTrigger(card.unlocked ? "DisableLock" : "EnableLock");
}

void ModesManager::Init() {
  LoadModesState();
  UpdateLockState();
  // Forced, because the chosen index may equal currentIndex while the card's open state has
  // changed.
  UpdateItemOptions(GetActualModeIndex(), true);
}

int ModesManager::GetActualModeIndex() const {
  // The list order is the priority, not the carousel order: with Trees and Target both pending,
  // Target's card is chosen.
  for (GameMode mode : {GameMode::Endless, GameMode::Target, GameMode::Trees, GameMode::Race, GameMode::Fight})
    if (NeedUnlock(mode)) return GetModeIndex(mode);
  return GetModeIndex(gameManager ? gameManager->GetGeneratorMode() : GameMode::Meditation);
}

void ModesManager::UpdateItemOptions(int index, bool foreUpdate) {
  if (!foreUpdate && index == currentIndex) return;
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  currentIndex = index;
  Show(playButtonGo, false);
  Show(buyButtonGo, false);
  Show(priceLabelGo, false);
  Show(questLabelGo, false);
  Show(unlockButtonGo, false);
  alreadyUnlockInformed = false;
  const ModeData& card = items[static_cast<size_t>(index)];
  // The controls were all hidden above, so until the onboarding is past this state the card shows
  // only its name and description. After that one branch applies, and only the quest branch can
  // add a second control, the unlock button.
  if (OnboardingState() > first_date_gates::kGameOpenAbove) {
    if (card.unlocked) {
      Show(playButtonGo, true);
    } else if (card.unlockType == ModeUnlockType::Quest) {
      SetQuestStats(card);
      Show(questLabelGo, true);
    } else if (gameManager && gameManager->Coins() < card.unlockPrice) {
      // Reached with 499 coins against a price of 500; exactly 500 goes to the buy button.
      std::snprintf(textBuffer_, sizeof textBuffer_, "%d", card.unlockPrice);
      if (lockedPriceText) lockedPriceText->SetText(textBuffer_);
      Show(priceLabelGo, true);
    } else {
      std::snprintf(textBuffer_, sizeof textBuffer_, "%d", card.unlockPrice);
      if (buyPriceText) buyPriceText->SetText(textBuffer_);
      Show(buyButtonGo, true);
    }
  }
  SetModeDescription(card.mode);
}

void ModesManager::SetQuestStats(const ModeData& card) {
  const UnlockRow* row = RowOf(card.mode);
  int progress = 0;
  int price = 0;
  const char* key = nullptr;
  if (row && row->progress == Progress::WeaponsOwned) {
    progress = std::clamp(WeaponsOwned(), 1, 126);
    key = "g_ifknives";
    price = PriceOf(card.mode);
  } else if (row && row->progress == Progress::EndlessPlatforms && gameManager) {
    progress = gameManager->Data().endlessTotalObjects;
    key = "g_ifarcade";
    price = PriceOf(card.mode);
  }
  // A price of 0 gives 0, which avoids the division and keeps the unlock button hidden. With 3 of
  // 12, t is 0.25.
  const float t = card.unlockPrice > 0 ? std::clamp(static_cast<float>(progress) / card.unlockPrice, 0.0f, 1.0f) : 0;
  if (questProgressRect) {
    engine::Vector2 offsetMax = questProgressRect->OffsetMax();
    // The right edge is pulled in by the missing share: with t at 0.25 and a full width of 400,
    // the offset is -300.
    offsetMax.x = -(1 - t) * questProgressMax;
    questProgressRect->SetOffsetMax(offsetMax);
  }
  std::snprintf(textBuffer_, sizeof textBuffer_, "%d\\%d", progress, price);
  if (questProgressText) questProgressText->SetText(textBuffer_);
  if (key && questProgressDescriptionText) {
    // The description's {0} is the card's price.
    const std::string_view text = LocalizationManager::TextByKeyInPlace(key);
    char number[16];
    const int numberLength = std::snprintf(number, sizeof number, "%d", card.unlockPrice);
    size_t n = 0;
    // Copies the text and puts the price in for each {0}, so a price of 12 turns "Own {0}" into
    // "Own 12". Both loops stop one byte short of the buffer size, so longer text is cut. Near the
    // end, compare looks only at the characters left.
    for (size_t i = 0; i < text.size() && n + 1 < sizeof descriptionBuffer_;) {
      if (text.compare(i, 3, "{0}") == 0) {
        for (int d = 0; d < numberLength && n + 1 < sizeof descriptionBuffer_; ++d) descriptionBuffer_[n++] = number[d];
        i += 3;
      } else {
        descriptionBuffer_[n++] = text[i++];
      }
    }
    questProgressDescriptionText->SetText(std::string_view(descriptionBuffer_, n));
  }
  if (t >= 1) Show(unlockButtonGo, true);
}

void ModesManager::SetModeDescription(GameMode mode) {
  const UnlockRow* row = RowOf(mode);
  if (!row) return;
  if (modeNameText) modeNameText->SetText(LocalizationManager::TextByKeyInPlace(row->nameKey));
  if (modeDescriptionText) modeDescriptionText->SetText(LocalizationManager::TextByKeyInPlace(row->descriptionKey));
}

void ModesManager::ButtonChangeMode() {
  if (items.empty() || !items[static_cast<size_t>(currentIndex)].unlocked) return;
  const GameMode mode = items[static_cast<size_t>(currentIndex)].mode;
  if (guiManager) {
    guiManager->SoundTap();
    guiManager->ButtonPlay();
  }
  if (gameManager) {
    gameManager->SetNewMode(mode);
    gameManager->SendChangeModeEvents(mode, currentIndex);
  }
}

// The button shows only while the balance covers the price, but the balance may have
// fallen since: a press that cannot pay opens nothing and shows the price instead.
void ModesManager::ButtonBuyMode() {
  if (items.empty() || !gameManager) return;
  const ModeData& card = items[static_cast<size_t>(currentIndex)];
  // Hidden before any payment and left so until the next redraw, so a second press cannot pay
  // again during the unlock pause.
  Show(buyButtonGo, false);
  if (gameManager->Coins() < card.unlockPrice) {
    std::snprintf(textBuffer_, sizeof textBuffer_, "%d", card.unlockPrice);
    if (lockedPriceText) lockedPriceText->SetText(textBuffer_);
    Show(priceLabelGo, true);
    return;
  }
  if (particlesManager) particlesManager->EmitCoins(buyParticles);
  gameManager->SpendMoney(card.unlockPrice);
  UnlockSelectedMode();
}

void ModesManager::ButtonUnlockMode() {
  Show(unlockButtonGo, false);
  if (unlockParticles) {
    unlockParticles->GetGameObject().SetActive(true);
    unlockParticles->Play();
  }
  UnlockSelectedMode();
}

void ModesManager::UnlockSelectedMode() {
  if (items.empty()) return;
  ModeData& card = items[static_cast<size_t>(currentIndex)];
  SoundManager::Play("modeUnlock");
  if (card.animator) card.animator->SetTrigger("Unlock");
  const UnlockRow* row = RowOf(card.mode);
  // Only the record is set here; the card's unlocked follows when UnlockContinuation reloads the
  // cards.
  if (row && row->savedFlag && gameManager && gameManager->pdCollector) *row->savedFlag(*gameManager) = true;
  StartTask(UnlockContinuation());
}

// Waits unlockPauseValue seconds, 1 by default, then reloads first, since both drawing steps read
// the cards' flags. The last step is forced because the index is unchanged.
engine::Task ModesManager::UnlockContinuation() {
  co_await engine::WaitForSeconds(unlockPauseValue);
  LoadModesState();
  UpdateLockState();
  UpdateItemOptions(currentIndex, true);
}

void ModesManager::SaveModesStates() {
  if (!gameManager || !gameManager->pdCollector) return;
  // The reverse of LoadModesState: the cards overwrite the records, so they must have been loaded
  // before.
  for (const ModeData& card : items)
    if (const UnlockRow* row = RowOf(card.mode); row && row->savedFlag) *row->savedFlag(*gameManager) = card.unlocked;
}

void ModesManager::Announce(GameMode mode) {
  const UnlockRow* row = RowOf(mode);
  if (!row || !row->savedFlag || !gameManager || !gameManager->pdCollector) return;
  // Stops for an open mode, and also after a toast until UpdateItemOptions clears
  // alreadyUnlockInformed; in neither case is the mark set.
  if (*row->savedFlag(*gameManager) || alreadyUnlockInformed) return;
  switch (mode) {
    case GameMode::Endless: needUnlockArcade = true; break;
    case GameMode::Trees: needUnlockClimb = true; break;
    case GameMode::Target: needUnlockTarget = true; break;
    case GameMode::Race: needUnlockRace = true; break;
    case GameMode::Fight: needUnlockFight = true; break;
    default: break;
  }
  // During the onboarding the mark is kept without a toast, and GetActualModeIndex can still
  // choose the card.
  if (OnboardingState() > first_date_gates::kGameOpenAbove) UnlockModeFinished();
}

void ModesManager::UnlockModeFinished() {
  if (TextNotificationManager* toasts = TextNotificationManager::Instance())
    toasts->Add(LocalizationManager::GetTextByKey("u_munlck"), false);
  SoundManager::Play("guiAchive");
  if (guiManager) guiManager->SignModes(true);
  alreadyUnlockInformed = true;
}

// The cards are loaded from the records first: a silent finish at start-up runs before any
// card load and would otherwise write every card's default (closed) over the saved flags.
void ModesManager::FirstDateUnlockMode(bool fullUnlock) {
  if (items.size() < 2) return;
  LoadModesState();
  currentIndex = 1;
  // Read before the flag is set on the next line; afterwards it would always be true and the price
  // would never be taken.
  const bool alreadyUnlocked = items[1].unlocked;
  items[1].unlocked = true;
  SaveModesStates();
  if (!fullUnlock) return;
  SoundManager::Play("modeUnlock");
  if (items[1].animator) items[1].animator->SetTrigger("Unlock");
  // A card unlocked before (a part run again) is never paid for twice.
  if (gameManager && !alreadyUnlocked) gameManager->SpendMoney(items[1].unlockPrice);
  StartTask(FirstDateUnlockContinuation());
}

engine::Task ModesManager::FirstDateUnlockContinuation() {
  co_await engine::WaitForSeconds(unlockPauseValue);
  SaveModesStates();
  UpdateLockState();
  // The onboarding is told last, once the records and the lock animations match the opened card.
  if (FirstDateModule* firstDate = gameManager ? gameManager->firstDateModule.Get() : nullptr)
    firstDate->ModeUnlocked();
}

void ModesManager::FirstDateChangeToEndleesMode() {
  // ButtonChangeMode acts on currentIndex, so card 1 is put in focus first; if that card is
  // closed, nothing starts.
  currentIndex = 1;
  ButtonChangeMode();
}

void ModesManager::UnlockAllModes() { SetAllFlags(true); }
void ModesManager::LockAllModes() { SetAllFlags(false); }

// Reached through the game manager, which may call this during its own creation.
void ModesManager::SetAllFlags(bool value) {
  // Asked from the registry because the gameManager member is null until Awake has run.
  GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->pdCollector) return;
  for (const UnlockRow& row : kRows)
    if (row.savedFlag) *row.savedFlag(*gm) = value;
}

void ModesManager::UnlockOnlyPlayableModes() {
  GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->pdCollector) return;
  const int owned = WeaponsOwned();
  PlayerDataU11& u11 = gm->DataU11();
  // Boom opens without a condition. This method only ever opens modes; it closes none.
  u11.boomLevelUnlocked = true;
  // Either a past result or enough weapons will do: with a height of 0 and a price of 10, owning
  // 10 opens Trees. The lines below follow the same pattern, Race with throws in place of weapons.
  if (gm->Data().treesMaxHeight > 0 || owned >= ClimbPrice()) u11.climbLevelUnlocked = true;
  if (gm->Data().targetMaxCombo > 0 || owned >= TargetPrice()) u11.targetLevelUnlocked = true;
  if (gm->DataU2().raceTotalWeapons > 0 || gm->Data().endleesThrows >= RacePrice()) u11.raceLevelUnlocked = true;
  if (gm->Data().endlessTotalObjects > 0 || owned >= ArcadePrice()) u11.arcadeLevelUnlocked = true;
  if (gm->DataU4().fightLevel > 0 || owned >= FightPrice()) gm->DataU4().fightLevelUnlocked = true;
}

}  // namespace thunk
