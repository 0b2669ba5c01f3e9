/*
 * Runs the settings screen on top of the live settings record. Awake takes the services, and
 * OnEnable brings the panels and switch animators in line with the stored values. Each switch
 * method then flips its value in the record, animates the switch and plays the toggle sound; sound
 * and music are also passed on to the audio side. Without the game manager or its collector the
 * switches do nothing.
 */
#include "screens/SettingsControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "play/SoundController.h"
#include "core/SoundManager.h"
#include "core/records/PlayerDataU1.h"
#include "core/records/PlayerDataU6.h"
#include "engine/animation/Animator.h"
#include "engine/host/Clipboard.h"
#include "engine/runtime/Application.h"
#include "engine/object/GameObject.h"
#include "engine/time/CultureFormat.h"
#include "engine/ui/Text.h"
#include "screens/GuiManager.h"
#include "services/CloudSaveService.h"

namespace thunk {

void SettingsControl::Awake() {
  gameManager = ServiceProvider::GameManager();
  soundController = ServiceProvider::SoundController();
  guiManager = ServiceProvider::GuiManager();
  cloudSaveService = ServiceProvider::CloudSaveService();
}

// A missing animator is skipped, so the setting itself still changes.
void SettingsControl::Trigger(engine::Animator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

// Gives an empty string when there is no cloud service; the label and the clipboard both take
// their text from here.
std::string SettingsControl::PrimaryId() const {
  const CloudSaveService* cloud = cloudSaveService.Get();
  return cloud ? cloud->PrimaryId() : std::string();
}

// One pass turns the given panel on and the other two off, so a caller need not know which was
// open. A null panel would hide all three.
void SettingsControl::ShowPanel(engine::GameObject* panel) {
  for (engine::GameObject* g : {mainGO.Get(), languageGo.Get(), concentGo.Get()})
    if (g) g->SetActive(g == panel);
}

void SettingsControl::OnEnable() {
  ShowPanel(mainGO.Get());
  if (gameManager && gameManager->pdCollector) {
    // The switch methods send only "switch", which carries no direction, so the animators must
    // first be put in the stored state here.
    const PlayerDataU1& s = gameManager->DataU1();
    Trigger(soundAnimator.Get(), s.sound ? "on" : "off");
    Trigger(musicAnimator.Get(), s.music ? "on" : "off");
    Trigger(dragAnimator.Get(), s.drag ? "on" : "off");
    Trigger(smileAnimator.Get(), s.smile ? "on" : "off");
  }
  if (engine::Text* id = primaryIdText.Get()) id->SetText(PrimaryId());
}

void SettingsControl::OnPrimaryIdPointerDown() { engine::Clipboard::SetText(PrimaryId()); }

void SettingsControl::SwitchSound() {
  if (!gameManager || !gameManager->pdCollector) return;
  // A reference into the record, so the flip below is already the stored value.
  bool& sound = gameManager->DataU1().sound;
  sound = !sound;
  Trigger(soundAnimator.Get(), "switch");
  SoundManager::SetSound(sound);
  // The argument is the reverse of the setting: sound off passes true.
  if (soundController) soundController->StopAmbientSounds(!sound);
  SoundManager::Play("guiToggle");
}

void SettingsControl::SwitchMusic() {
  if (!gameManager || !gameManager->pdCollector) return;
  bool& music = gameManager->DataU1().music;
  music = !music;
  Trigger(musicAnimator.Get(), "switch");
  if (soundController) soundController->SwapGameMusic(music);
  SoundManager::Play("guiToggle");
}

void SettingsControl::SwitchDrag() {
  if (!gameManager || !gameManager->pdCollector) return;
  bool& drag = gameManager->DataU1().drag;
  drag = !drag;
  Trigger(dragAnimator.Get(), "switch");
  SoundManager::Play("guiToggle");
}

void SettingsControl::SwitchSmile() {
  if (!gameManager || !gameManager->pdCollector) return;
  bool& smile = gameManager->DataU1().smile;
  smile = !smile;
  Trigger(smileAnimator.Get(), "switch");
  SoundManager::Play("guiToggle");
}

void SettingsControl::ButtonLanguage() {
  ShowPanel(languageGo.Get());
  if (guiManager) guiManager->SoundTap();
  else SoundManager::Play("guiTap");
}

void SettingsControl::ButtonCloseLanguage() { ShowPanel(mainGO.Get()); }

void SettingsControl::ButtonConcent() {
  // The date is formatted at each opening. Without a label or record the text stays as it was, and
  // the panel still opens.
  if (engine::Text* text = agreePrivacyText.Get(); text && gameManager && gameManager->pdCollector)
    text->SetText(engine::CultureFormat::DateTimeText(gameManager->DataU6().date.ToDateTime(), engine::Application::Locale()));
  ShowPanel(concentGo.Get());
  if (guiManager) guiManager->SoundTap();
  else SoundManager::Play("guiTap");
}

}  // namespace thunk
