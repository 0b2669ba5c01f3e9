/*
 * Builds the settings screen in two steps and wires it to its SettingsControl. BuildSettingsScreen
 * creates the main, language and consent panels, binds their buttons and stores in the control the
 * panels, texts and switch animators it works with. AddSettingsPopUpButtons must come after it,
 * because it finds the main and consent panels through those stored fields. The four switches
 * share one animator controller, whose states move the knob and tint the track. The language
 * panel, the consent panel and the root are left inactive.
 */
#include "scene/SettingsScreen.h"

#include <string>

#include "screens/LanguageControl.h"
#include "core/LocalizationManager.h"
#include "screens/SettingsControl.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/json/Json.h"
#include "scene/AnimationData.h"
#include "scene/AboutBuilder.h"
#include "scene/GuiLook.h"
#include "scene/PopUpBuilder.h"
#include "scene/Theme.h"
#include "screens/PopUpWindow.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::Vector2;

using namespace look;

// Puts the knob left or right and tints the track as its state is entered.
class SwitchLook final : public engine::StateMachineBehaviour {
 public:
  // Each state of the controller gets a behaviour with its own fixed on_, so entering a state sets
  // the whole look without asking what it was before.
  explicit SwitchLook(bool on) : on_(on) {}
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
    GameObject& track = animator.GetGameObject();
    if (auto* image = track.GetComponent<engine::UiImage>()) image->SetColor(on_ ? kTrackOn : kTrackOff);
    // The animator sits on the track, so the knob is found as its child. Each child with a rect
    // transform is moved, so anything else put under the track would slide too. At 55 a knob 90
    // wide reaches 100 of the track's half width of 110, which leaves a margin of 10.
    for (engine::Transform* child : track.GetTransform().Children())
      if (auto* rect = engine::RectTransform::Of(child->GetGameObject())) rect->SetAnchoredPosition({on_ ? 55.f : -55.f, 0});
  }

 private:
  bool on_;
};

std::shared_ptr<const engine::AnimatorController> SwitchController() {
  // Built on the first call and shared by every switch; the behaviours hold no track of their own
  // and take it from the animator passed in. "on" and "off" each name the state to reach, for
  // setting a switch to a known value, while "switch" flips it: On goes to Off and Off to On.
  static const auto controller = engine::AnimatorController::Create({
      .name = "Switch",
      .parameters = {{.name = "on"}, {.name = "off"}, {.name = "switch"}},
      .states = {{.name = "Off", .behaviours = {[] { return std::make_unique<SwitchLook>(false); }}},
                 {.name = "On", .behaviours = {[] { return std::make_unique<SwitchLook>(true); }}}},
      .transitions = {{.from = "", .to = "On", .conditions = {{.parameter = "on"}}},
                      {.from = "", .to = "Off", .conditions = {{.parameter = "off"}}},
                      {.from = "On", .to = "Off", .conditions = {{.parameter = "switch"}}},
                      {.from = "Off", .to = "On", .conditions = {{.parameter = "switch"}}}},
      .defaultState = "Off",
  });
  return controller;
}

// A labelled row with an animated switch on its right; returns the switch's animator.
engine::Animator* SwitchRow(ScreenBuilder& b, GameObject* parent, float y, const std::string& name,
                            engine::Button*& button) {
  // The row is 900 wide: the label takes 40 to 600 from the left and the track 640 to 860, so the
  // two never overlap. A wider label needs a narrower track.
  GameObject* row = b.Box(parent, {.anchoredPosition = {0, y}, .sizeDelta = {900, 150}}, name + "Row");
  // The row's background ignores raycasts; the button is on the track alone.
  row->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = RoundedSprite(), .color = kPanel, .raycastTarget = false, .type = engine::ImageType::Sliced});
  b.Label(row, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .anchoredPosition = {40, 0},
                .sizeDelta = {560, 110}},
          name + "Label", 56, engine::TextAnchor::MiddleLeft);
  GameObject* track = b.Box(row, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f},
                                  .anchoredPosition = {-40, 0}, .sizeDelta = {220, 100}},
                            name + "Switch");
  track->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = RoundedSprite(), .color = kTrackOff, .type = engine::ImageType::Sliced});
  // Handed back through the reference so that the caller can bind the handler for this row.
  button = track->AddComponent<engine::Button>();
  // The knob starts on the left over a track in the off colour, which matches the controller's
  // default state "Off".
  GameObject* knob = b.Box(track, {.anchoredPosition = {-55, 0}, .sizeDelta = {90, 90}}, "Knob");
  knob->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("disc"), .color = Color::White(), .raycastTarget = false});
  // The animator has to be on the track itself, since SwitchLook takes the image to tint and the
  // knob from the animator's own object.
  auto* animator = track->AddComponent<engine::Animator>();
  animator->SetController(SwitchController());
  return animator;
}

}  // namespace

const engine::Json& SettingsLabels(const engine::Json& tuning) { return ScreenLabels(tuning); }

SettingsControl* BuildSettingsScreen(engine::World& world, engine::Transform* canvas, const engine::Json& tuning) {
  ScreenBuilder b(world, tuning);
  // A null canvas is passed on as a null parent. Anchors from 0 to 1 with a zero size delta
  // stretch the root over its whole parent.
  GameObject* root = b.Box(canvas ? &canvas->GetGameObject() : nullptr,
                           {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Settings");
  root->AddComponent<engine::UiImage>(engine::UiImageDef{.color = kBackground});
  // Added before the panels, because the button handlers bind to it and its fields are filled in
  // as the parts are made.
  auto* settings = root->AddComponent<SettingsControl>();

  // Main panel.
  GameObject* main = b.Panel(root, "Main", Color::FromBytes(0, 0, 0, 0));
  UseDisplayFont(b.Label(main, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -120},
                 .sizeDelta = {900, 150}},
          "Title", 80, engine::TextAnchor::MiddleCenter, kAccent));
  // These stay null until SwitchRow fills them, so the handlers are bound after all four rows
  // exist.
  engine::Button* soundButton = nullptr;
  engine::Button* musicButton = nullptr;
  engine::Button* dragButton = nullptr;
  engine::Button* smileButton = nullptr;
  // Rows are 150 high and 180 apart, which leaves a gap of 30.
  settings->soundAnimator = SwitchRow(b, main, 480, "Sound", soundButton);
  settings->musicAnimator = SwitchRow(b, main, 300, "Music", musicButton);
  settings->dragAnimator = SwitchRow(b, main, 120, "Drag", dragButton);
  settings->smileAnimator = SwitchRow(b, main, -60, "Smile", smileButton);
  soundButton->onClick.Add(settings, &SettingsControl::SwitchSound);
  musicButton->onClick.Add(settings, &SettingsControl::SwitchMusic);
  dragButton->onClick.Add(settings, &SettingsControl::SwitchDrag);
  smileButton->onClick.Add(settings, &SettingsControl::SwitchSmile);
  b.ButtonBox(main, {.anchoredPosition = {0, -280}, .sizeDelta = {700, 140}}, "LanguageButton", "LanguageLabel")
      ->onClick.Add(settings, &SettingsControl::ButtonLanguage);
  b.ButtonBox(main, {.anchoredPosition = {0, -460}, .sizeDelta = {700, 140}}, "ConcentButton", "ConcentLabel")
      ->onClick.Add(settings, &SettingsControl::ButtonConcent);
  GameObject* idRow = b.Box(main, {.anchoredPosition = {0, -680}, .sizeDelta = {900, 160}}, "PrimaryId");
  idRow->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = RoundedSprite(), .color = kPanel, .type = engine::ImageType::Sliced});
  // The button is on the row itself, so a press anywhere on the id panel reaches the handler, not
  // just one on the text.
  idRow->AddComponent<engine::Button>()->onClick.Add(settings, &SettingsControl::OnPrimaryIdPointerDown);
  b.Label(idRow, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -10},
                  .sizeDelta = {-60, 64}},
          "PrimaryIdLabel", 44);
  // Kept in the control, as the value is not known here. The two lines just fit the row of 160:
  // the label ends 86 above the bottom and the value's box ends at 82.
  settings->primaryIdText = b.Label(idRow, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                            .anchoredPosition = {0, 12}, .sizeDelta = {-60, 70}},
                                    "PrimaryIdValue", 40, engine::TextAnchor::MiddleCenter, kAccent);
  // AddSettingsPopUpButtons reads this field to place the about button.
  settings->mainGO = main;

  // Language list: two columns of toggles, each named after its language.
  GameObject* language = b.Panel(root, "Language", Color::FromBytes(0, 0, 0, 0));
  UseDisplayFont(b.Label(language, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -90},
                     .sizeDelta = {900, 130}},
          "LanguageTitle", 72, engine::TextAnchor::MiddleCenter, kAccent));
  GameObject* list = b.Box(language, {.anchoredPosition = {0, -10}, .sizeDelta = {1000, 1400}}, "Languages");
  auto* group = list->AddComponent<engine::ToggleGroup>();
  // The same two colours go to LanguageControl further down, so the labels start in the colour it
  // uses for an unchecked language.
  const Color checkColor = ColorFrom(tuning, "checkColor", kAccent);
  const Color uncheckColor = ColorFrom(tuning, "uncheckColor", Color::White());
  // Maps a language to the name shown for it. Without it the list is made from the localization
  // manager's languages alone.
  const engine::Json names = tuning.value("languageNames", engine::Json::object());
  const std::vector<std::string> languages = LocalizationManager::Languages().empty()
                                                 ? std::vector<std::string>{}
                                                 : LocalizationManager::Languages();
  // Languages named in the scene data come first, then those the localization manager has beyond
  // them. With names for English and French, and a manager that has French and Polish, the list is
  // English, French, Polish.
  std::vector<std::string> order;
  for (const auto& [name, _] : names.items()) order.push_back(name);
  for (const std::string& name : languages)
    if (!names.contains(name)) order.push_back(name);
  for (size_t i = 0; i < order.size(); ++i) {
    // Even entries go left and odd ones right, and the integer division gives both of a pair the
    // same row. Entry 5 lands at x 250 and y 650 - 2 * 104 = 442. The list's height of 1400 holds
    // 13 such rows, so 26 languages; more would run past its lower edge.
    const float x = i % 2 == 0 ? -250.f : 250.f;
    const float y = 650.f - static_cast<float>(i / 2) * 104.f;
    GameObject* item = b.Box(list, {.anchoredPosition = {x, y}, .sizeDelta = {480, 92}}, order[i]);
    item->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = RoundedSprite(), .color = kPanel, .type = engine::ImageType::Sliced});
    auto* toggle = item->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    engine::Text* label = b.Label(item, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-24, -12}},
                                  order[i] + "Name", 44, engine::TextAnchor::MiddleCenter, uncheckColor);
    // A language with no display name shows its own key.
    label->SetText(names.value(order[i], order[i]));
  }
  b.ButtonBox(language, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 60},
                         .sizeDelta = {500, 130}},
              "LanguageBack", "LanguageBackLabel")
      ->onClick.Add(settings, &SettingsControl::ButtonCloseLanguage);
  language->SetActive(false);
  settings->languageGo = language;

  // Consent panel.
  GameObject* concent = b.Panel(root, "Concent", Color::FromBytes(0, 0, 0, 0));
  UseDisplayFont(b.Label(concent, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -120},
                    .sizeDelta = {900, 150}},
          "ConcentTitle", 72, engine::TextAnchor::MiddleCenter, kAccent));
  b.Label(concent, {.anchoredPosition = {0, 200}, .sizeDelta = {900, 200}}, "ConcentText", 52);
  // Stored in the control because the text depends on the player's consent, not on the scene data.
  settings->agreePrivacyText = b.Label(concent, {.anchoredPosition = {0, 20}, .sizeDelta = {900, 100}}, "ConcentDate", 52,
                                       engine::TextAnchor::MiddleCenter, kAccent);
  // Bound to the same handler as the language panel's back button, so a change to
  // ButtonCloseLanguage affects both panels.
  b.ButtonBox(concent, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 60},
                        .sizeDelta = {500, 130}},
              "ConcentBack", "ConcentBackLabel")
      ->onClick.Add(settings, &SettingsControl::ButtonCloseLanguage);
  concent->SetActive(false);
  settings->concentGo = concent;

  // Comes after the list, as it needs the finished toggle group and both colours.
  auto* languageControl = root->AddComponent<LanguageControl>();
  languageControl->toggleGroup = group;
  languageControl->settingsControl = settings;
  languageControl->checkColor = checkColor;
  languageControl->uncheckColor = uncheckColor;
  // Hidden last, once every part is built and linked.
  root->SetActive(false);
  return settings;
}

// Call it once for a screen: each call adds another set of buttons and another PopUpWindow and
// Animator.
void AddSettingsPopUpButtons(engine::World& world, SettingsControl& settings, const engine::Json& tuning,
                             GuiManager& gui, GameManager& gameManager) {
  ScreenBuilder b(world, tuning);
  GameObject* root = &settings.GetGameObject();
  // A child of the root and not of a panel, so it stays when one panel is hidden and another
  // shown.
  BindAction(*CloseCross(b, root, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-90, -100},
                                   .sizeDelta = {130, 130}}),
             "ButtonCloseSettings", gui, gameManager);
  // A control without a main panel simply gets no about button. At -855 the button's top edge is
  // at -795, which leaves 35 below the id row that ends at -760.
  if (GameObject* main = settings.mainGO.Get())
    BindAction(*BigButton(b, main, {.anchoredPosition = {0, -855}, .sizeDelta = {700, 120}}, "AboutButton", "ab_title",
                          Theme::Current().accent),
               "ShowAbout", gui, gameManager);
  // The links start at -30, right where the consent date's box ends, and the cancel button follows
  // 35 below them.
  if (GameObject* concent = settings.concentGo.Get())
    AddPolicyLinks(b, concent, {.anchoredPosition = {0, -80}, .sizeDelta = {960, 100}}, gui);
  if (GameObject* concent = settings.concentGo.Get())
    BindAction(*BigButton(b, concent, {.anchoredPosition = {0, -240}, .sizeDelta = {760, 150}}, "CancelConsent",
                          "st_cancel_consent", Theme::Current().negative),
               "CancelConsent", gui, gameManager);
  root->AddComponent<PopUpWindow>();
  // This animator drives the pop-up as a whole and is separate from the ones on the switch tracks.
  root->AddComponent<engine::Animator>()->SetController(GuiAnimation("PopUp"));
}

}  // namespace thunk::scene
