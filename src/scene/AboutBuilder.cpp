/*
 * Builds the about window and hands its parts to the gui manager. The documents are loaded into
 * gui.aboutDocuments first, because the loop over them measures the tallest, and that height fixes
 * both the text's place and the scroll time. The ribbon and bar are created after the text so that
 * they cover it, and the finished window is left inactive, reachable through gui.
 */
#include "scene/AboutBuilder.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "scene/AnimationData.h"
#include "scene/GuiLook.h"
#include "scene/PopUpBuilder.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/AboutAutoScroll.h"
#include "screens/GuiManager.h"
#include "screens/OpenHyperlinks.h"
#include "screens/PolicyLinksField.h"
#include "screens/PopUpWindow.h"

namespace thunk::scene {

namespace {

using engine::Color;
using engine::GameObject;

// The text between the ribbon and the bottom bar, canvas units.
constexpr float kViewTop = 700, kViewBottom = -560, kTextWidth = 900;

std::string Document(const std::string& path) {
  auto text = engine::Resources::LoadText(path);
  // A document that cannot be loaded is logged and becomes an empty string, so the window is still
  // built with that text blank.
  if (!text) {
    engine::Log::Error("[AboutBuilder] " + path + " is missing");
    return {};
  }
  return *text;
}

}  // namespace

GameObject* AddPolicyLinks(ScreenBuilder& b, GameObject* parent, const engine::RectDef& rect, GuiManager& gui) {
  const Color linkColor = Theme::Current().accent;
  engine::Text* links = b.Label(parent, rect, "PolicyLinks", 42);
  links->SetBestFit(false, 10, 42);
  auto* field = links->GetGameObject().AddComponent<PolicyLinksField>();
  field->mText = links;
  field->stringID = "ab_privacy";
  field->privacyUrl = gui.privacyPolicyUrl;
  field->termsUrl = gui.termsOfUseUrl;
  field->linkColor = linkColor;
  // The line is also written here, with the same addresses and colour the field receives, so the
  // label has its text as soon as it is built.
  links->SetText(PolicyLinksField::Line(gui.privacyPolicyUrl, gui.termsOfUseUrl, linkColor));
  links->GetGameObject().AddComponent<OpenHyperlinks>();
  return &links->GetGameObject();
}

void BuildAbout(engine::World& world, engine::Transform* parent, GuiManager& gui, GameManager& gameManager) {
  const Theme& theme = Theme::Current();
  const engine::Json none = engine::Json::object();
  ScreenBuilder b(world, none);
  gui.aboutDocuments = {{"credits", Document("About/Credits.txt")},
                        {"privacy", Document("About/PrivacyPolicy.txt")},
                        {"terms", Document("About/TermsOfUse.txt")}};

  GameObject* canvas = world.CreateGameObject("AboutCanvas", parent);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = kAboutSortingOrder});
  GameObject* window = b.Panel(canvas, "About", theme.screen);

  // The scrolled text, tall enough for the longest document.
  engine::Text* text = b.Label(window, {.sizeDelta = {kTextWidth, 100}}, "Text", 44, engine::TextAnchor::UpperCenter, Color::White());
  // A fixed font size keeps the measured heights valid; best fit would shrink the text to its box
  // instead.
  text->SetBestFit(false, 10, 44);
  text->SetLineSpacing(1.15f);
  float height = 0;
  for (const auto& [name, document] : gui.aboutDocuments) {
    text->SetText(document);
    // The width is the real one, since it decides the line breaks; the height of 100000 is just
    // room enough not to limit the result.
    const engine::TextGenerationSettings settings = text->GetGenerationSettings({kTextWidth, 100000});
    // The generator answers in scaled units, so the result is divided by the scale factor: 6000 at
    // a factor of 2 is 3000 canvas units. The lower bound prevents a division by zero.
    height = std::max(height, text->CachedTextGeneratorForLayout().GetPreferredHeight(document, settings) /
                                  std::max(settings.scaleFactor, 1e-6f));
  }
  // The margin is 120, and the text is never shorter than the view of 1260. A measured 3000 gives
  // 3120 and a centre at 700 - 1560 = -860, which puts the top at 700; a short document gives 1260
  // and a centre at 70.
  height = std::max(height + 120, kViewTop - kViewBottom);
  auto* content = engine::RectTransform::Of(text->GetGameObject());
  content->SetSizeDelta({kTextWidth, height});
  // At rest the text's top meets the ribbon; the scroll ends with its bottom at the bar.
  content->SetAnchoredPosition({0, kViewTop - height / 2});
  // The loop leaves the last document in the label, so the credits are put back.
  text->SetText(gui.aboutDocuments["credits"]);
  gui.aboutText = text;
  auto* scroll = window->AddComponent<AboutAutoScroll>();
  scroll->rect = content;
  scroll->pauseStart = 2;
  scroll->pauseAfterScroll = 1.5f;
  // About 55 canvas units a second, held at the end.
  const float seconds = std::max(10.f, (height - (kViewTop - kViewBottom)) / 55.f);
  // The curve maps seconds to scroll progress from 0 to 1. A height of 3120 leaves 1860 to scroll,
  // about 34 seconds; a text that fits gets the minimum of 10.
  scroll->curve = engine::AnimationCurve::Linear(0, 0, seconds, 1);

  // The ribbon and the bar draw over the text, which passes under them.
  GameObject* ribbon = b.Box(window, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 260}},
                             "Ribbon");
  ribbon->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.background});
  GameObject* plate = b.Box(ribbon, {.anchoredPosition = {0, -10}, .sizeDelta = {640, 140}}, "TitlePlate");
  RoundedPanel(plate, theme.ribbon, true);
  UseDisplayFont(b.KeyLabel(plate, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-60, -30}}, "Title", "ab_title",
                            66, engine::TextAnchor::MiddleCenter, theme.ribbonText));
  BindAction(*CloseCross(b, ribbon, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {-90, -10},
                                     .sizeDelta = {130, 130}}),
             "ButtonCloseAbout", gui, gameManager);

  // On a canvas 1920 units high the bar's top edge lies at -560 and the ribbon's lower edge at
  // 700, the values of kViewBottom and kViewTop; a change to either height needs the matching
  // constant changed.
  GameObject* bar = b.Box(window, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 400}}, "Bar");
  bar->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.background});
  BindAction(*BigButton(b, bar, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {-230, -110},
                                 .sizeDelta = {520, 140}},
                        "RateButton", "ab_rate", theme.accent),
             "ButtonRate", gui, gameManager);
  const struct {
    const char* name;
    const char* icon;
    const char* action;
  } social[] = {{"FaceBookButton", "people", "ButtonFaceBook"}, {"TwitterButton", "star", "ButtonTwitter"},
                {"InstagramButton", "camera", "ButtonInstagram"}};
  // Centres at 150, 300 and 450: buttons 130 wide leave gaps of 20, and the rate button to their
  // left ends at 30.
  for (int i = 0; i < 3; ++i)
    BindAction(*IconButton(b, bar, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                    .anchoredPosition = {150 + 150.f * static_cast<float>(i), -110}, .sizeDelta = {130, 130}},
                           social[i].name, social[i].icon, theme.positive),
               social[i].action, gui, gameManager);
  AddPolicyLinks(b, bar, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 60},
                          .sizeDelta = {960, 90}},
                 gui);

  window->AddComponent<PopUpWindow>();
  window->AddComponent<engine::Animator>()->SetController(GuiAnimation("FullScreenPopUp"));
  window->SetActive(false);
  gui.aboutWindow = window;
  gui.popUpWindows.emplace_back(window);
}

}  // namespace thunk::scene
