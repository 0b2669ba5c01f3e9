// The achievements screen: the cards' looks, the progress values, the detail panel of the
// selected card and the taken/total counter.
#include <algorithm>
#include <cmath>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU7.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "progression/AchivmentsManager.h"
#include "screens/GuiManager.h"

namespace thunk {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// The record behind a card's bar, by index; -1 where none is kept.
int ProgressOf(int index, const PlayerDataCollectorModule& records) {
  const PlayerData& d = records.playerData;
  const PlayerDataU2& u2 = records.playerDataU2;
  // The cases are list positions, so moving or inserting an achievement in the list means changing
  // them too. Steps of one goal share a counter: achievements 0 to 3 all read throws and differ
  // only in their targets.
  switch (index) {
    case 0: case 1: case 2: case 3: return d.throws;
    case 8: case 23: case 24: case 25: return d.meditationMaxThrust;
    // Rounded down so the bar never runs ahead of the height reached: 12.7 counts as 12.
    case 9: case 38: case 39: case 40: return static_cast<int>(std::floor(d.treesMaxHeight));
    case 10: case 26: case 27: case 28: return d.endlessTotalObjects;
    case 11: case 32: case 33: return d.targetMaxCombo;
    case 16: return d.rowThrows;
    case 17: return d.gameVisit;
    case 29: case 30: case 31: return u2.droneKickedCount;
    case 35: case 36: case 37: return u2.goldenBagCount;
    case 42: case 43: case 44: case 45: return u2.allEarnedCoins;
    case 46: case 47: case 48: case 49: return u2.raceTotalObjects;
    case 50: case 51: case 52: return u2.raceTotalWeapons;
    case 53: return d.gachaOpenCount;
    case 56: case 57: case 58: case 59: return records.playerDataU7.boomLevel;
    default: return -1;
  }
}

// Wraps the text in rich-text tags, with the bold and italic pairs properly nested when both
// apply.
std::string Styled(const std::string& text, DescriptionFontStyle style) {
  switch (style) {
    case DescriptionFontStyle::Bold: return "<b>" + text + "</b>";
    case DescriptionFontStyle::Italic: return "<i>" + text + "</i>";
    case DescriptionFontStyle::BoldAndItalic: return "<b><i>" + text + "</i></b>";
    default: return text;
  }
}

}  // namespace

// Rebuilds the queue from the states, so rewards that were only announced by a notice, or left
// over from an earlier session, are offered as well. The new order is that of the list, not of the
// unlocks.
void AchivmentsManager::InitAchivments(bool recalculate) {
  notRewarded.clear();
  // Must come before the loop, since refreshing the selected card draws its bar from curProgress.
  if (recalculate) SetAchievementsProgress();
  for (int i = 0; i < achivmentsData.Length(); ++i) {
    Achivment& a = achivmentsData.Item(i);
    switch (a.state) {
      case AchivmentState::Open:
        if (i != shownIndex) notRewarded.push_back(i);  // the one on the pop-up is not queued twice
        break;
      case AchivmentState::Closed:
        if (a.checkImage) a.checkImage->SetColor(achivmentsData.nonAvailableColor);
        break;
      case AchivmentState::Rewarded:
        // Without an opened picture the card keeps the image it already has.
        if (a.stateImage && a.imageOpenedSprite) {
          a.stateImage->SetSprite(a.imageOpenedSprite);
          a.stateImage->SetColor(a.imageColor);
        }
        if (a.checkImage) a.checkImage->SetColor(achivmentsData.availableColor);
        break;
    }
    if (a.isNewImage) a.isNewImage->GetGameObject().SetActive(a.isNew);
    // Runs after this card's own images are set, because the detail panel copies its sprite and
    // colour from them.
    if (i == curIndex && a.toggle) TglGroupOnChange(a.toggle.Get(), false, false);
  }
  SetAmount();
  // Comes last, so that the pop-up opens over finished cards and a complete queue.
  PrepareForReward();
}

void AchivmentsManager::SetAchievementsProgress() {
  // With no records the earlier progress values stay as they are.
  if (!gameManager_ || !gameManager_->pdCollector) return;
  for (int i = 0; i < achivmentsData.Length(); ++i) {
    const int value = ProgressOf(i, *gameManager_->pdCollector);
    // The -1 of an achievement without a counter becomes 0, an empty bar.
    achivmentsData.Item(i).curProgress = value < 0 ? 0 : value;
  }
}

void AchivmentsManager::TglGroupOnChange(engine::Toggle* toggle, bool playSound, bool showDescription) {
  Achivment* a = achivmentsData.GetAchivment(toggle);
  if (!a) return;
  // The large picture is copied from the card, so it shows the same look as the card, opened or
  // not.
  if (preview && a->stateImage) {
    preview->SetSprite(a->stateImage->GetSprite());
    preview->SetColor(a->stateImage->GetColor());
  }
  // The picture and the coin amount exclude each other: a reward with a picture hides the number.
  const bool picture = a->imagePreviewSprite != nullptr;
  if (picture && previewImage) previewImage->SetSprite(a->imagePreviewSprite);
  SetActive(rewardPreviewGo, picture);
  SetActive(rewardCoinsGo, !picture);
  if (!picture && rewardCoinsCount) rewardCoinsCount->SetText(std::to_string(a->reward));

  // The bar makes sense only while the achievement is Closed, and the test for a target of 0 also
  // keeps the division below valid.
  const bool bar = a->target != 0 && a->state == AchivmentState::Closed;
  SetActive(progressGo, bar);
  if (bar && progressFillImage) {
    // Progress 30 of 120 gives 0.25, and 150 of 120 is held at 1 so the bar does not outgrow its
    // frame. The result is used as the horizontal scale.
    const float fill = std::clamp(static_cast<float>(a->curProgress) / static_cast<float>(a->target), 0.f, 1.f);
    progressFillImage->GetGameObject().GetTransform().SetLocalScale({fill, 1, 1});
  }
  if (discription) {
    if (showDescription) {
      discription->SetText(Styled(LocalizationManager::GetTextByKey(a->name), a->descriptionFontStyle));
      discription->SetColor(a->descriptionFontColor);
    } else {
      discription->SetText("");
    }
  }
  const engine::Toggle* card = a->toggle.Get();
  // The card is tested first because a social toggle not set in the scene is null too, and would
  // otherwise match an achievement without a card.
  SetActive(descriptionButtonGo, card && (card == rateToggle.Get() || card == fbToggle.Get() || card == twToggle.Get() ||
                                          card == instToggle.Get()));
  // The selected card shows its frame.
  for (Achivment& other : achivmentsData.list) {
    if (!other.toggle) continue;
    // Set without notifying, as an ordinary change would be reported back to this handler while it
    // is still running.
    other.toggle->SetIsOnWithoutNotify(&other == a);
    if (engine::Transform* frame = other.toggle->GetGameObject().GetTransform().Find("Selected"))
      frame->GetGameObject().SetActive(&other == a);
  }
  // The pointer comes from inside the list's own contiguous storage, so subtracting its start
  // gives the index.
  curIndex = static_cast<int>(a - achivmentsData.list.data());
  if (playSound) SoundManager::Play("guiTap");
}

// Writes taken over total, for example 12/60; Open achievements count only in the total.
void AchivmentsManager::SetAmount() {
  if (amountText)
    amountText->SetText(std::to_string(achivmentsData.GetRewardedCount()) + "/" + std::to_string(achivmentsData.Length()));
}

void AchivmentsManager::DescriptionButton() {
  // curIndex is -1 until a card is selected, which HasIndex refuses.
  if (!guiManager_ || !achivmentsData.HasIndex(curIndex)) return;
  const engine::Toggle* card = achivmentsData.Item(curIndex).toggle.Get();
  if (!card) return;
  // These are the same four toggles for which TglGroupOnChange shows the button, so a new social
  // card has to be added in both places.
  if (card == rateToggle.Get()) guiManager_->ButtonRate();
  else if (card == fbToggle.Get()) guiManager_->ButtonFaceBook();
  else if (card == twToggle.Get()) guiManager_->ButtonTwitter();
  else if (card == instToggle.Get()) guiManager_->ButtonInstagram();
}

}  // namespace thunk
