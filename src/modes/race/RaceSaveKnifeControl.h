#pragma once
// The Race checkpoint on the play screen: a button (with a message beside it) that fades in
// after landings at low weapons, and the window that buys the checkpoint for the current
// weapon or, with too few coins, offers the coin bank. Every Show or Hide starts its own fade;
// a fade does not stop one already running, so the last to end decides what is shown.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;

class RaceSaveKnifeControl : public engine::Component {
 public:
  enum class ShowType { Hide = 0, AllShow = 1, OnlyButton = 2 };

  void Awake() override;
  // Shown with the Race read-outs: starts hidden, then shows what the weapon and checkpoint ask.
  void OnEnable() override;

  // Fades in the button, and the message when asked.
  void Show(bool withMessage);
  // Hides everything (full) or keeps the button only.
  void Hide(bool full);
  // The checkpoint button and the window's buttons.
  void SetSaveWindow();
  void ButtonConfirmSave();
  void SetGetWindow();
  void ButtonClose();

  // Set in the scene.
  engine::Ref<engine::GameObject> saveWindow;
  engine::Ref<engine::GameObject> saveButton;
  engine::Ref<engine::GameObject> getButton;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::CanvasGroup> buttonGroup;
  engine::Ref<engine::CanvasGroup> messageGroup;
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 0.35f, 1);

  float curveLenght = 0;
  ShowType showtype = ShowType::Hide;
  GuiManager* guiManager = nullptr;
  GameManager* gameManager = nullptr;

 private:
  engine::Task FadeIn(bool withMessage);
  engine::Task FadeOut(bool full);
  float At(double elapsed) const;
  void SetButtonAlpha(float a);
  void SetMessageAlpha(float a);
  float MessageAlpha() const;
  void SetButtonInteractable(bool value);
  int RaceWeaponIndex() const;
  int Checkpoint() const;
  // The window is open and not closing: its buttons act once per opening.
  bool windowOpen_ = false;
};

}  // namespace thunk
