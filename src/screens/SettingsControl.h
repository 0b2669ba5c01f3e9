#pragma once
// The settings screen: four animated switches (sound, music, drag line, reactions) that
// change the settings record in place (saved with the records at the next save point), the
// cloud-save identifier that can be copied, and the language and consent panels. Opening
// the screen always shows the main panel.
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}

namespace thunk {

class CloudSaveService;
class GameManager;
class GuiManager;
class SoundController;

class SettingsControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

  void OnPrimaryIdPointerDown();
  void SwitchSound();
  void SwitchMusic();
  void SwitchDrag();
  void SwitchSmile();
  void ButtonLanguage();
  void ButtonCloseLanguage();
  void ButtonConcent();

  std::string TypeName() const override { return "SettingsControl"; }

  engine::Ref<engine::Animator> soundAnimator, musicAnimator, smileAnimator, dragAnimator;
  engine::Ref<engine::GameObject> mainGO, languageGo, concentGo;
  engine::Ref<engine::Text> agreePrivacyText, primaryIdText;

  engine::Ref<GameManager> gameManager;
  engine::Ref<SoundController> soundController;
  engine::Ref<GuiManager> guiManager;
  engine::Ref<CloudSaveService> cloudSaveService;

 private:
  std::string PrimaryId() const;
  static void Trigger(engine::Animator* animator, const char* name);
  void ShowPanel(engine::GameObject* panel);
};

}  // namespace thunk
