/*
 * Lays out the consent window and wires its controls to the two managers. A press on the row flips
 * the toggle, whose listener in GuiManager is told of the change; the play-now button calls
 * GameManager. ConsentLook works apart from those handlers: it polls the toggle and the button
 * each frame and paints the check mark and the button to match, so whoever changes their state
 * need not touch the graphics.
 */
#include "scene/ConsentScreen.h"

#include "core/hub/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "scene/AboutBuilder.h"
#include "scene/GuiLook.h"
#include "scene/ScreenBuilder.h"
#include "screens/GuiManager.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using namespace look;

// Shows the toggle's check mark and greys the play-now button while it cannot be pressed;
// touches the graphics only when a state changed.
class ConsentLook final : public engine::Component {
 public:
  // Forced, because the remembered states start as false while the graphics may show something
  // else, such as a check mark that was created visible.
  void OnEnable() override { Refresh(true); }
  // Runs late in the frame, so a change made in this frame's updates is painted in the same frame.
  void LateUpdate() override { Refresh(false); }
  std::string TypeName() const override { return "ConsentLook"; }

  engine::Ref<engine::Toggle> toggle;
  engine::Ref<GameObject> checkmark;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::UiImage> buttonImage;

 private:
  void Refresh(bool force) {
    // A reference that is not set counts as off, so the component can run before it is wired.
    const bool on = toggle && toggle->IsOn();
    const bool pressable = button && button->Interactable();
    if (force || on != on_) {
      if (checkmark) checkmark->SetActive(on);
      on_ = on;
    }
    if (force || pressable != pressable_) {
      if (buttonImage) buttonImage->SetColor(pressable ? kAccent : kTrackOff);
      pressable_ = pressable;
    }
  }
  bool on_ = false;
  bool pressable_ = false;
};

}  // namespace

GameObject* BuildConsentScreen(engine::World& world, engine::Transform* canvas, const engine::Json& tuning,
                               GuiManager& gui, GameManager& gameManager) {
  ScreenBuilder b(world, tuning);
  // The full-screen background also keeps touches from the play surface below.
  GameObject* root = b.Panel(canvas ? &canvas->GetGameObject() : nullptr, "GdprWindow", kBackground);
  UseDisplayFont(b.Label(root, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -220},
                 .sizeDelta = {900, 150}},
          "GdprTitle", 80, engine::TextAnchor::MiddleCenter, kAccent));
  GameObject* shield = b.Box(root, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                    .anchoredPosition = {0, -50}, .sizeDelta = {170, 170}},
                             "GdprIcon");
  shield->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("shield"), .color = kAccent, .raycastTarget = false});
  b.Label(root, {.anchoredPosition = {0, 260}, .sizeDelta = {900, 520}}, "GdprText", 56);

  // The agreement row: the whole row is the toggle, with a check box on its left.
  GameObject* row = b.Box(root, {.anchoredPosition = {0, -160}, .sizeDelta = {940, 180}}, "AgreePrivacyToggle");
  row->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = RoundedSprite(), .color = kPanel, .type = engine::ImageType::Sliced});
  auto* toggle = row->AddComponent<engine::Toggle>();
  GameObject* box = b.Box(row, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                .anchoredPosition = {40, 0}, .sizeDelta = {110, 110}},
                          "CheckBox");
  // The box lets touches through, as do the check mark and the icon, so that the row below it
  // receives the press.
  box->AddComponent<engine::UiImage>(engine::UiImageDef{
      .sprite = RoundedSprite(), .color = Color::White(), .raycastTarget = false, .type = engine::ImageType::Sliced});
  GameObject* check = b.Box(box, {.sizeDelta = {70, 70}}, "Checkmark");
  check->AddComponent<engine::UiImage>(engine::UiImageDef{.color = kTrackOn, .raycastTarget = false});
  // Stretched over the row with a centred pivot: 940 - 220 = 720 wide and shifted 80 right, it
  // runs from 190 to 910, leaving 40 clear after the check box, which ends at 150.
  b.Label(row, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {80, 0}, .sizeDelta = {-220, -30}},
          "GdprAgreeLabel", 50, engine::TextAnchor::MiddleLeft);

  engine::Button* playNow = b.ButtonBox(root, {.anchoredPosition = {0, -440}, .sizeDelta = {640, 170}}, "GdprPlayNow",
                                        "GdprPlayNowLabel");

  AddPolicyLinks(b, root, {.anchoredPosition = {0, -640}, .sizeDelta = {960, 100}}, gui);

  // The starting state is set silently and before the listeners are added, so building the window
  // never calls a handler. The button therefore has to be disabled by hand to agree with the
  // toggle.
  toggle->SetIsOnWithoutNotify(false);
  playNow->SetInteractable(false);
  toggle->onValueChanged.Add(&gui, &GuiManager::ToggleSetActiveGDPRButton);
  playNow->onClick.Add(&gameManager, &GameManager::GDPRPlayNow);
  gui.gdprWindow = root;
  gui.agreePrivacyToggle = toggle;
  gui.gdprPlayNowButton = playNow;

  auto* consentLook = root->AddComponent<ConsentLook>();
  consentLook->toggle = toggle;
  consentLook->checkmark = check;
  consentLook->button = playNow;
  consentLook->buttonImage = playNow->GetGameObject().GetComponent<engine::UiImage>();
  // Hidden last, when everything is wired; showing it again enables ConsentLook, which then
  // repaints from the real states.
  root->SetActive(false);
  return root;
}

}  // namespace thunk::scene
