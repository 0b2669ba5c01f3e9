// The screen buttons of the down bar, their closes, and play, home and restart.
#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "play/CameraControl.h"
#include "play/ModesManager.h"
#include "progression/AchivmentsManager.h"
#include "progression/GoldenShopControl.h"
#include "progression/ShopManager.h"
#include "progression/WeaponPreview3D.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AnalyticsEventsControl.h"
#include "services/CrossPromoControl.h"
#include "engine/ui/UiImage.h"
#include "screens/FirstDateGates.h"

namespace thunk {
namespace {

constexpr int kSkipState = first_date_gates::kSkipState;

// GameOver counts as play, so bar clicks made on that screen are reported to analytics too.
bool InPlay(GuiState state) { return state == GuiState::GamePlay || state == GuiState::GameOver; }

}  // namespace

engine::UiImage* GuiManager::BarImage(Bar bar) const {
  switch (bar) {
    case Bar::Weapons: return weaponsButtonImage.Get();
    case Bar::Achivments: return achievementsButtonImage.Get();
    case Bar::Modes: return modesButtonImage.Get();
    case Bar::GoldenShop: return goldenShopButtonImage.Get();
  }
  return nullptr;
}

// Closes a side screen that is current (not a full close); true when it did.
bool GuiManager::CloseIfCurrent(GuiState screen) {
  // The closes are called with false, so they make no tap sound and raise no Restart: the button
  // that called is about to open its own screen.
  if (curGuiState != screen) return false;
  switch (screen) {
    case GuiState::Weapons: ButtonCloseWeapons(false); break;
    case GuiState::Achivments: ButtonCloseAchivments(false); break;
    case GuiState::Modes: ButtonCloseModes(false); break;
    case GuiState::GoldenShop: ButtonCloseGoldenShop(false); break;
    default: return false;
  }
  return true;
}

// Works as a toggle: it opens the screen, or closes it fully when it is already current. While
// onboarding is in kSkipState with its collections step incomplete, the click goes to onboarding
// instead.
void GuiManager::ButtonWeapons() {
  FirstDateModule* onboarding = gameManager_ ? gameManager_->firstDateModule.Get() : nullptr;
  // A non-null onboarding was read through gameManager_, so gameManager_ needs no check of its own
  // here.
  if (onboarding && gameManager_->FirstDateState() == kSkipState && !onboarding->CollectionsComplete) {
    onboarding->ButtonCollections();
    return;
  }
  // Comes before the closes, which change the state being tested.
  if (InPlay(curGuiState) && gameManager_)
    if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance())
      analytics->ModeClickKnifes(gameManager_->GetGeneratorMode());
  // When Achivments was current it is closed and the second test is skipped. Otherwise a click
  // with Weapons current is a full close.
  if (!CloseIfCurrent(GuiState::Achivments) && curGuiState == GuiState::Weapons) {
    ButtonCloseWeapons(true);
    return;
  }
  // Another open side screen must be closed before ChangeState below, since CloseIfCurrent acts
  // only on the current state and also gives that screen's button its inactive colour back.
  CloseIfCurrent(GuiState::Modes);
  CloseIfCurrent(GuiState::GoldenShop);
  if (weaponsButtonImage) weaponsButtonImage->SetColor(activeColor);
  SignWeapons(false);
  if (CrossPromoControl* promo = CrossPromoControl::Instance()) promo->CheckNeedSetPromoKnife();
  ChangeState(GuiState::Weapons);
  if (shopManager_) shopManager_->InitShop(true);
  if (WeaponPreview3D* preview = WeaponPreview3D::Instance()) preview->Enable();
  SoundTap();
}

void GuiManager::ButtonAchivments() {
  if (InPlay(curGuiState) && gameManager_)
    if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance())
      analytics->ModeClickBadges(gameManager_->GetGeneratorMode());
  if (!CloseIfCurrent(GuiState::Weapons) && curGuiState == GuiState::Achivments) {
    ButtonCloseAchivments(true);
    return;
  }
  CloseIfCurrent(GuiState::Modes);
  CloseIfCurrent(GuiState::GoldenShop);
  if (achievementsButtonImage) achievementsButtonImage->SetColor(activeColor);
  SignAchivments(false);
  ChangeState(GuiState::Achivments);
  if (achivmentsManager_) achivmentsManager_->InitAchivments(true);
  SoundTap();
  // Raised only outside the Menu state. The Modes and GoldenShop buttons do the same;
  // ButtonWeapons does not.
  if (gameManager_ && gameManager_->GameState() != GameState::Menu) EventManager::SetWeapon();
}

void GuiManager::ButtonModes() {
  FirstDateModule* onboarding = gameManager_ ? gameManager_->firstDateModule.Get() : nullptr;
  // The same detour as in ButtonWeapons, tied to the onboarding's modes step.
  if (onboarding && gameManager_->FirstDateState() == kSkipState && !onboarding->ModesComplete) {
    onboarding->ButtonModes();
    return;
  }
  if (!CloseIfCurrent(GuiState::Achivments) && curGuiState == GuiState::Modes) {
    ButtonCloseModes(true);
    return;
  }
  CloseIfCurrent(GuiState::Weapons);
  CloseIfCurrent(GuiState::GoldenShop);
  if (modesButtonImage) modesButtonImage->SetColor(activeColor);
  SignModes(false);
  ChangeState(GuiState::Modes);
  if (modesManager_) modesManager_->Init();
  SoundTap();
  if (gameManager_ && gameManager_->GameState() != GameState::Menu) EventManager::SetWeapon();
}

void GuiManager::ButtonGoldenShop() {
  if (InPlay(curGuiState) && gameManager_)
    if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance())
      analytics->ModeClickShop(gameManager_->GetGeneratorMode());
  // Offline, the pop-up appears and the current screen stays open, because this returns before the
  // closes. The click has already been reported by then.
  if (gameManager_ && !gameManager_->IsInternetAvaliable) {
    SetNoConnectionPopUp();
    return;
  }
  // If Modes was current, it closes and both checks inside are skipped. Otherwise the click is
  // ignored during DailyPrize, and closes the shop when that is current.
  if (!CloseIfCurrent(GuiState::Modes)) {
    if (curGuiState == GuiState::DailyPrize) return;
    if (curGuiState == GuiState::GoldenShop) {
      ButtonCloseGoldenShop(true);
      return;
    }
  }
  CloseIfCurrent(GuiState::Achivments);
  CloseIfCurrent(GuiState::Weapons);
  if (goldenShopButtonImage) goldenShopButtonImage->SetColor(activeColor);
  if (goldenShopControl_) goldenShopControl_->Init();
  ChangeState(GuiState::GoldenShop);
  SoundTap();
  if (gameManager_ && gameManager_->GameState() != GameState::Menu) EventManager::SetWeapon();
}

// The shared close for the four side screens: it restores the button colour, goes back to
// prevGuiState and resets the camera parameters. Only a full close adds the tap sound and Restart.
void GuiManager::CloseScreen(Bar bar, bool full) {
  if (engine::UiImage* image = BarImage(bar)) image->SetColor(nonActiveColor);
  ChangeState(prevGuiState);
  if (bar == Bar::Weapons)
    if (WeaponPreview3D* preview = WeaponPreview3D::Instance()) preview->Disable();
  if (cameraControl_) cameraControl_->SetParametrs(true);
  if (full) {
    SoundTap();
    EventManager::Restart();
  }
  // Kept last because it may open Modes, which must not be overwritten by the return to
  // prevGuiState above. It runs for partial closes as well.
  if (bar == Bar::Weapons) CheckNeedOpenModes();
}

void GuiManager::ButtonCloseWeapons(bool full) { CloseScreen(Bar::Weapons, full); }
void GuiManager::ButtonCloseAchivments(bool full) { CloseScreen(Bar::Achivments, full); }
void GuiManager::ButtonCloseModes(bool full) { CloseScreen(Bar::Modes, full); }
void GuiManager::ButtonCloseGoldenShop(bool full) { CloseScreen(Bar::GoldenShop, full); }

void GuiManager::ButtonPlay() {
  SoundTap();
  ResetButtonsDownGroupColor();
  if (WeaponPreview3D* preview = WeaponPreview3D::Instance()) preview->Disable();
  EventManager::GamePlay();
  // A pending request to open Modes is served after the GamePlay event, so Modes opens on top of
  // play.
  CheckNeedOpenModes();
}

// Raises Menu and then, through ButtonPlay, GamePlay, so the button does not stop at the menu.
void GuiManager::ButtonHome() {
  ResetButtonsDownGroupColor();
  EventManager::Menu();
  SoundTap();
  if (WeaponPreview3D* preview = WeaponPreview3D::Instance()) preview->Disable();
  ButtonPlay();
}

void GuiManager::ButtonRestart() { EventManager::Restart(); }

void GuiManager::CheckNeedOpenModes() {
  if (!needOpenModes_) return;
  // Cleared before the call: ButtonModes may close Weapons, whose close comes back here, and a
  // flag still set would call ButtonModes again.
  needOpenModes_ = false;
  ButtonModes();
}

void GuiManager::ButtonSwitchMode(bool next) {
  SoundTap();
  if (gameManager_) gameManager_->SetNewMode(next);
}

// The argument type picks the overload: true goes to the bool version, a literal 1 to this one.
void GuiManager::ButtonSwitchMode(int index) {
  SoundTap();
  if (gameManager_) gameManager_->SetNewMode(index);
}

}  // namespace thunk
