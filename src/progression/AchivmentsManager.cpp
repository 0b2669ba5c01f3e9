// The achievement states: load, pad and save, and unlocking.
#include "progression/AchivmentsManager.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/types/GameMode.h"
#include "core/types/GuiState.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "play/GamePlayModule.h"
#include "progression/ShopItems.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"
#include "screens/TextNotificationManager.h"
#include "screens/widgets/BetterToggleGroup.h"
#include "screens/FirstDateGates.h"

namespace thunk {

// Every toggle change arrives through OnToggleChanged, which passes on to TglGroupOnChange with
// both the tap sound and the description text turned on.
void AchivmentsManager::Awake() {
  TakeServices();
  if (toggleGroup)
    toggleGroup->OnChange.Add(this, &AchivmentsManager::OnToggleChanged);
}

// The game manager loads the records at its creation, which may come before this one's.
void AchivmentsManager::TakeServices() {
  gameManager_ = ServiceProvider::GameManager();
  guiManager_ = ServiceProvider::GuiManager();
  particlesManager_ = ServiceProvider::ParticlesManager();
  shopManager_ = ServiceProvider::ShopManager();
}

// May run again after the records change: the list is replaced as a whole, so the card bindings go
// with it and InitGroup has to make them anew. The order is services, list, saved states, cards,
// and last the inited flag that opens Target, State and NewAchivment to callers.
void AchivmentsManager::LoadAchivmentsData() {
  TakeServices();
  const ShopItems* catalogue = shopManager_ && shopManager_->shopData ? &*shopManager_->shopData : nullptr;
  AchivmentsItems::WeaponCheck isAchievementWeapon;
  // Without a catalogue the check stays empty and the loader verifies no weapon, which is one
  // reason RewardButton tests the weapon again before granting it.
  if (catalogue)
    isAchievementWeapon = [catalogue](int index) {
      return catalogue->HasIndex(index) && catalogue->Item(index).itemType == ItemType::Achievement;
    };
  achivmentsData = AchivmentsItems::Load(isAchievementWeapon);
  // On a first load this return leaves inited false, so Target and State answer none and
  // NewAchivment does nothing.
  if (!gameManager_ || !gameManager_->pdCollector) {
    engine::Log::Error("[AchivmentsManager] no player records: the achievements stay closed");
    return;
  }
  // Pad a shorter saved list with Closed entries; a longer one keeps its extra entries,
  // which are written back untouched.
  std::vector<AchivmentState>& saved = gameManager_->pdCollector->playerData.achivmentStates;
  // The padding must come before the loop, which reads saved[i] for every index of the list. With
  // 57 saved states and 60 achievements, entries 57 to 59 are added as Closed.
  if (saved.size() < achivmentsData.list.size()) saved.resize(achivmentsData.list.size(), AchivmentState::Closed);
  for (size_t i = 0; i < achivmentsData.list.size(); ++i) {
    // The saved number is tested as an int because an enum variable can hold a value that names no
    // state. The repair also changes the record in memory; it reaches the save with the next
    // SavePlayerData.
    const int number = static_cast<int>(saved[i]);
    if (number < 0 || number > 2) {
      engine::Log::Error("[AchivmentsManager] saved state " + std::to_string(number) + " of achievement " +
                         std::to_string(i) + " is not a state: Closed is used");
      saved[i] = AchivmentState::Closed;
    }
    achivmentsData.list[i].state = saved[i];
  }
  InitGroup();
  inited = true;
}

// Binds the achievements to the cards under group, in order: the card's toggle, its "New"
// marker, and the "Icon" and "Checkmark" of its "Background".
void AchivmentsManager::InitGroup() {
  // Counts the cards bound so far and so doubles as the index of the next achievement. Binding
  // goes by the order of the children alone, so reordering the cards in the scene gives them other
  // achievements.
  initIndex = 0;
  if (!group) return;
  for (engine::Transform* child : group->GetTransform().Children()) {
    // Surplus cards stay unbound. With fewer cards than achievements, the remaining entries keep
    // empty toggle and image references, which is why the screen code tests each one before use.
    if (initIndex >= achivmentsData.Length()) break;
    Achivment& a = achivmentsData.Item(initIndex);
    engine::GameObject& card = child->GetGameObject();
    a.toggle = card.GetComponent<engine::Toggle>();
    engine::Transform* isNew = child->Find("New");
    a.isNewImage = isNew ? isNew->GetGameObject().GetComponent<engine::UiImage>() : nullptr;
    engine::Transform* icon = child->Find("Background/Icon");
    a.stateImage = icon ? icon->GetGameObject().GetComponent<engine::UiImage>() : nullptr;
    engine::Transform* check = child->Find("Background/Checkmark");
    a.checkImage = check ? check->GetGameObject().GetComponent<engine::UiImage>() : nullptr;
    if (iconOf && !a.imageOpened.empty()) a.imageOpenedSprite = iconOf(a.imageOpened);
    // For a Knife reward the number is a catalogue index, so the picture comes from
    // weaponPictureOf; a reward refused at load gets no picture. Money rewards look theirs up by
    // icon name.
    if (a.rewardType == RewardType::Knife) {
      if (a.rewardValid && weaponPictureOf) a.imagePreviewSprite = weaponPictureOf(a.reward);
    } else if (iconOf && !a.imagePreview.empty()) {
      a.imagePreviewSprite = iconOf(a.imagePreview);
    }
    ++initIndex;
  }
}

// The opposite of LoadAchivmentsData. The length is tested again because the record's vector is
// separate from the list, and writing past its end would be undefined. Only the first Length()
// entries are overwritten.
void AchivmentsManager::SaveAchivmentsData() {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  std::vector<AchivmentState>& saved = gameManager_->pdCollector->playerData.achivmentStates;
  if (saved.size() < achivmentsData.list.size()) saved.resize(achivmentsData.list.size(), AchivmentState::Closed);
  for (size_t i = 0; i < achivmentsData.list.size(); ++i) saved[i] = achivmentsData.list[i].state;
  gameManager_->pdCollector->SavePlayerData();
}

// An entry that could not be read answers none rather than its target of 0, which a caller
// comparing a counter could take as already reached.
std::optional<int> AchivmentsManager::Target(int index) const {
  if (!inited || !achivmentsData.HasIndex(index) || !achivmentsData.Item(index).valid) return std::nullopt;
  return achivmentsData.Item(index).target;
}

// Unlike Target, this also answers for an entry that could not be read, with the state that was
// saved for it.
std::optional<AchivmentState> AchivmentsManager::State(int index) const {
  if (!inited || !achivmentsData.HasIndex(index)) return std::nullopt;
  return achivmentsData.Item(index).state;
}

// An Open weapon achievement does not count yet: the number rises only once its reward is taken.
int AchivmentsManager::GetAchievementOpenWeaponsCount() const {
  return static_cast<int>(std::count_if(achivmentsData.list.begin(), achivmentsData.list.end(), [](const Achivment& a) {
    return a.rewardType == RewardType::Knife && a.state == AchivmentState::Rewarded;
  }));
}

void AchivmentsManager::NewAchivment(int index, bool showNotification) {
  if (!inited) return;
  if (!achivmentsData.HasIndex(index)) {
    engine::Log::Error("[AchivmentsManager] NewAchivment(" + std::to_string(index) + ") refused: the list has " +
                       std::to_string(achivmentsData.Length()) + " achievements");
    return;
  }
  Achivment& a = achivmentsData.Item(index);
  // Only the first call for an achievement gets past this test, so callers may repeat it whenever
  // a counter is still above the target, and no repeat queues or saves it again.
  if (!a.valid || a.state != AchivmentState::Closed) return;
  // The state must be Open and the index queued before PrepareForReward runs, since NextReward
  // drops queued entries that are not Open. If the pop-up is already up, the new entry simply
  // waits in the queue.
  a.state = AchivmentState::Open;
  notRewarded.push_back(index);
  const int state = gameManager_ ? gameManager_->FirstDateState() : 0;
  // The gate and the flag hold back only the announcement. The achievement is still opened, queued
  // and saved, and InitAchivments offers it when the screen is next refreshed.
  if (showNotification && first_date_gates::AchievementNoticeShows(state)) {
    if (NoticeInsteadOfPopUp())
      ShowNotice(a);
    else
      PrepareForReward();
  }
  SaveAchivmentsData();
  if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->SaveInCloud();
}

// In Fight, on the coin bank and during the gold rush a pop-up would disturb.
bool AchivmentsManager::NoticeInsteadOfPopUp() const {
  if (gameManager_ && gameManager_->GetGeneratorMode() == GameMode::Fight) return true;
  if (guiManager_ && guiManager_->GetCurrentGuiState() == GuiState::GoldenShop) return true;
  return gameManager_ && gameManager_->gamePlayModule && gameManager_->gamePlayModule->InZenCombo;
}

// Only announces the unlock. The reward stays Open and queued until a pop-up offers it.
void AchivmentsManager::ShowNotice(const Achivment& achivment) {
  if (TextNotificationManager* notices = TextNotificationManager::Instance())
    notices->Add(LocalizationManager::GetTextByKey(achivment.name), true);
  if (guiManager_) guiManager_->SignAchivments(true);
  SoundManager::Play("guiAchive");
}

}  // namespace thunk
