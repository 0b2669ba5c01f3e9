/*
 * Builds the read-outs of the play screen and stores them in the GuiManager, which is how other
 * code reaches them afterwards. BuildPlayReadOuts runs the private builders one after another on
 * the same window; BuildNotice makes the notice with its own manager, and AttachModeReadOuts links
 * counters that already exist in the play module. Objects start hidden in one of two ways:
 * inactive, to be switched on, or scaled to zero while still active, for their animator to bring
 * up. Positions are fixed in code, while colours come mostly from the current theme.
 */
#include "scene/PlayScreenBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "modes/boom/BoomAttemptCounter.h"
#include "modes/endless/EndlessPrizeCounterControl.h"
#include "modes/meditation/ZenComboCounterBarControl.h"
#include "modes/race/RacLivesCounterControl.h"
#include "modes/target/TargetChestCounterControl.h"
#include "play/GamePlayModule.h"
#include "scene/AnimationData.h"
#include "scene/GuiLook.h"
#include "scene/IconPainter.h"
#include "scene/PopUpBuilder.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"
#include "screens/TextNotificationManager.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

// The width of the row of markers is written out as 8 * 96, so it has to change along with this
// count.
constexpr int kTargetAttempts = 8;

// Measures from the middle of the parent's top edge, so a negative y moves down the screen.
engine::RectDef Top(float x, float y, float w, float h) {
  return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {x, y}, .sizeDelta = {w, h}};
}

// The returned animator is owned by the object; callers keep it to play the states of the named
// controller.
engine::Animator* Animate(GameObject* object, const char* controller) {
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(GuiAnimation(controller));
  return animator;
}

// The image gets a box of its own below the parent and ignores touches, so a picture laid over a
// button does not block it.
engine::UiImage* Picture(ScreenBuilder& b, GameObject* parent, const engine::RectDef& rect, const std::string& name,
                         std::shared_ptr<engine::Sprite> sprite, Color color) {
  return b.Box(parent, rect, name)->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = std::move(sprite), .color = color, .raycastTarget = false});
}

void CoinCounter(ScreenBuilder& b, GameObject* window, GuiManager& gui) {
  const Theme& theme = Theme::Current();
  // With the pivot on the right edge, the panel spans from 370 to 40 left of the window's right
  // side, and a wider panel would grow to the left.
  GameObject* coins = b.Box(window, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 0.5f},
                                     .anchoredPosition = {-40, -110}, .sizeDelta = {330, 110}},
                            "Coins");
  RoundedPanel(coins, Color{0, 0, 0, 0.35f}, false);
  // Needs the image that RoundedPanel puts on this same object, as the pointer is used without a
  // check. The other backing panels of this kind below rely on the same thing.
  coins->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  // The animator sits on the whole panel, so icon and number pulse together.
  gui.coinsAnim = Animate(coins, "CoinsPulse");
  Picture(b, coins, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {55, 0}, .sizeDelta = {90, 90}},
          "CoinIcon", IconSprite("coin"), theme.coinGold);
  // Stretched over the panel and then narrowed: 330 - 130 leaves 200 for the number, moved 45 to
  // the right to keep clear of the coin.
  gui.coinsText = b.Label(coins, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {45, 0}, .sizeDelta = {-130, -20}},
                          "CoinsText", 64, TextAnchor::MiddleCenter, theme.coinGold);
  UseDisplayFont(gui.coinsText.Get());
  gui.coinsText->SetText("0");
  // The burst on every change of the balance: a gold ring that spreads from the coin.
  GameObject* burst = b.Box(coins, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {55, 0},
                                    .sizeDelta = {150, 150}},
                            "CoinsBurst");
  Picture(b, burst, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Ring", IconSprite("spark"),
          theme.coinGold);
  Animate(burst, "CoinBurst");
  // The emission rate is 0, so what shows is the ring driven by CoinBurst; this component adds a
  // duration of 0.45 beside it.
  burst->AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{.duration = 0.45f, .rateOverTime = 0, .maxParticles = 1});
  // Hidden only after its children and components are in place; the manager turns the whole burst
  // on through this one object.
  burst->SetActive(false);
  gui.boomParticles = burst;
}

void Numbers(ScreenBuilder& b, GameObject* window, GuiManager& gui) {
  const Theme& theme = Theme::Current();
  // Both colours are stored before the labels are made, because the default one is read back for
  // them. The Fight colour is only kept here for later use.
  gui.bestColorDefault = theme.ribbonText;
  gui.bestColorFight = theme.negative;
  gui.bestText = b.KeyLabel(window, Top(0, -100, 420, 56), "BestText", "g_bestscrore", 42, TextAnchor::MiddleCenter,
                            gui.bestColorDefault);
  UseDisplayFont(gui.bestText.Get());
  gui.bestText->SetRaycastTarget(false);
  gui.bestNumber = b.Label(window, Top(0, -160, 420, 70), "BestNumber", 60, TextAnchor::MiddleCenter, gui.bestColorDefault);
  UseDisplayFont(gui.bestNumber.Get());
  gui.bestNumber->SetText("0");
  gui.bestNumber->SetRaycastTarget(false);
  // This animator is on the label's own object, whereas the current number is animated through the
  // box around it.
  gui.bestNumberAnim = Animate(&gui.bestNumber->GetGameObject(), "NumberBoom");

  GameObject* current = b.Box(window, Top(0, -320, 700, 230), "CurrentNumber");
  gui.currentNumber = b.Label(current, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Number", 200,
                              TextAnchor::MiddleCenter, Color::White());
  UseDisplayFont(gui.currentNumber.Get());
  gui.currentNumber->SetRaycastTarget(false);
  gui.currentNumber->SetText("0");
  gui.currentNumberAnim = Animate(current, "CurrentNumber");
  // Has the same place, size and font size as CurrentNumber, so the accent-coloured copy starts
  // exactly over the original. A change to one layout has to be made to the other. Its text is not
  // set here.
  GameObject* copy = b.Box(window, Top(0, -320, 700, 230), "CurrentNumberCopy");
  gui.currentNumberAnimCopy = b.Label(copy, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Number", 200,
                                      TextAnchor::MiddleCenter, theme.accent);
  UseDisplayFont(gui.currentNumberAnimCopy.Get());
  gui.currentNumberAnimCopy->SetRaycastTarget(false);
  gui.currentNumberCopyAnim = Animate(copy, "NumberCopy");
}

// Binds the named action and leaves the button inactive, so a caller has to activate it before it
// can be seen or pressed. The action strings must be ones that BindAction knows.
engine::Button* RoundButton(ScreenBuilder& b, GameObject* window, const engine::RectDef& rect, const std::string& name,
                            const std::string& icon, Color color, const char* action, GuiManager& gui, GameManager& gm) {
  engine::Button* button = IconButton(b, window, rect, name, icon, color);
  BindAction(*button, action, gui, gm);
  button->GetGameObject().SetActive(false);
  return button;
}

void ModeObjects(ScreenBuilder& b, GameObject* window, GuiManager& gui, GameManager& gm) {
  const Theme& theme = Theme::Current();
  // The manager keeps the buttons' objects rather than the Button components, since what changes
  // later is whether they are shown.
  gui.arrowLeft = &RoundButton(b, window, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {100, -960},
                                           .sizeDelta = {130, 130}},
                               "ArrowLeft", "back", theme.bar, "ButtonSwitchMode.Previous", gui, gm)
                       ->GetGameObject();
  gui.endlessTakeShoot = &RoundButton(b, window, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-100, -300},
                                                  .sizeDelta = {130, 130}},
                                      "EndlessTakeShoot", "camera", theme.ribbon, "ButtonShootEndlessRecord", gui, gm)
                              ->GetGameObject();
  gui.endlessMultiPlayer = &RoundButton(b, window, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-100, -640},
                                                    .sizeDelta = {130, 130}},
                                        "EndlessMultiPlayer", "people", theme.positive, "ButtonSwitchMode.EndlessMultiPlayer",
                                        gui, gm)
                                ->GetGameObject();

  // Trees: the height left to the record, and the drone's message.
  // The preparation shows the arrow's root; its animator pops the arrow in and out.
  GameObject* arrowRoot = b.Box(window, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "TreesArrow");
  // Child of a root that fills the window: the root carries the active flag, and this box carries
  // the animated scale. Keeping them apart lets the arrow be prepared without appearing at once.
  GameObject* arrow = b.Box(arrowRoot, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {-110, 260},
                                     .sizeDelta = {170, 230}},
                            "ArrowUp");
  GameObject* plate = b.Box(arrow, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Plate");
  RoundedPanel(plate, Color{0, 0, 0, 0.35f}, false);
  plate->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  Picture(b, arrow, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -70}, .sizeDelta = {110, 110}},
          "Icon", IconSprite("arrowUp"), theme.positive);
  gui.arrowUpText = b.Label(arrow, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 14},
                                    .sizeDelta = {-16, 80}},
                            "Text", 64, TextAnchor::MiddleCenter, Color::White());
  UseDisplayFont(gui.arrowUpText.Get());
  gui.arrowUpText->SetText("0");
  gui.arrowUpAnim = Animate(arrow, "ArrowUp");
  // Starts at scale zero, so activating the root does not flash a full-size arrow before the
  // animator moves it.
  arrow->GetTransform().SetLocalScale({0, 0, 1});
  gui.arrowUp = arrowRoot;
  arrowRoot->SetActive(false);

  GameObject* drone = b.Box(window, Top(0, -580, 640, 96), "DroneMessage");
  RoundedPanel(drone, Color{0, 0, 0, 0.35f}, false);
  drone->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  Picture(b, drone, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {60, 0}, .sizeDelta = {80, 80}}, "Icon",
          IconSprite("drone"), theme.accent);
  b.KeyLabel(drone, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {45, 0}, .sizeDelta = {-130, -16}}, "Text",
             "t_drone", 40, TextAnchor::MiddleCenter, Color::White())
      ->SetRaycastTarget(false);
  gui.droneMessage = drone;
  drone->SetActive(false);

  // Target: one marker and one number per attempt of a series.
  GameObject* row = b.Box(window, Top(0, -590, 8 * 96.f, 110), "TargetAttempts");
  // Image and number are appended once per pass, so the same index in both lists belongs to the
  // same attempt.
  for (int i = 0; i < kTargetAttempts; ++i) {
    // The centres run from 48 to 48 + 96 * 7 = 720 in a row 768 wide, which leaves the same 48 at
    // both ends and 16 between markers.
    GameObject* marker = b.Box(row, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {48 + 96.f * i, 10},
                                     .sizeDelta = {80, 80}},
                               "Attempt" + std::to_string(i));
    gui.attemptsImages.emplace_back(Picture(b, marker, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Image",
                                            IconSprite("logoRings"), theme.negative));
    // Only the image component is switched off; the marker stays active. The number is a child of
    // the marker and not of the image, so it can show without it.
    gui.attemptsImages.back()->SetEnabled(false);
    engine::Text* number = b.Label(marker, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Number", 46,
                                   TextAnchor::MiddleCenter, Color::White());
    UseDisplayFont(number);
    number->SetRaycastTarget(false);
    number->SetText("");
    gui.attemptsNumbers.emplace_back(number);
  }
  gui.attemptsAnim = Animate(row, "Attempts");
}

void Smile(ScreenBuilder& b, GameObject* window, GuiManager& gui) {
  engine::Json smiles = engine::Json::object();
  // A missing file, or one whose root is not an object, is logged and leaves the set empty. The
  // loop below then does nothing and the holder is still built, without a picture.
  if (auto loaded = engine::Resources::LoadJson("Gui/Smiles"); loaded && loaded->is_object())
    smiles = loaded->value("smiles", engine::Json::object());
  else
    engine::Log::Error("[PlayScreenBuilder] Gui/Smiles is missing: no smile pictures");
  for (auto it = smiles.begin(); it != smiles.end(); ++it) {
    auto sprite = engine::Sprite::Create(PaintLayers(it.value(), 160));
    // The key from the data is both the sprite's name and its key in the map, so a smile is looked
    // up by the name used in the file.
    sprite->name = it.key();
    gui.smileSprites[it.key()] = sprite;
  }
  GameObject* holder = b.Box(window, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {200, -760},
                                      .sizeDelta = {190, 190}},
                             "Smile");
  // The check guards begin(), which must not be dereferenced on an empty map. Otherwise the first
  // sprite of the map stands in until another is chosen.
  gui.smileImage = Picture(b, holder, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Image",
                           smiles.empty() ? nullptr : gui.smileSprites.begin()->second, Color::White());
  gui.smileAnim = Animate(holder, "Smile");
  // Hidden by scale, so the holder and its animator stay active and an animation can bring it up
  // without SetActive.
  holder->GetTransform().SetLocalScale({0, 0, 1});
}

// The price read-out and the combo timer bar: placed, hidden until something calls them.
void Hidden(ScreenBuilder& b, GameObject* window, GuiManager& gui) {
  const Theme& theme = Theme::Current();
  GameObject* pricing = b.Box(window, Top(0, -720, 420, 110), "Pricing");
  RoundedPanel(pricing, Color{0, 0, 0, 0.35f}, false);
  pricing->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  Picture(b, pricing, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {55, 0}, .sizeDelta = {80, 80}}, "Coin",
          IconSprite("coin"), theme.coinGold);
  // Count and combo share the panel at 60 per cent of its width: of 420 the count gets 252 less
  // 60, so 192, and the combo gets 168 less 16, so 152.
  gui.pricingCount = b.Label(pricing, {.anchorMin = {0, 0}, .anchorMax = {0.6f, 1}, .anchoredPosition = {60, 0},
                                       .sizeDelta = {-60, -16}},
                             "Count", 60, TextAnchor::MiddleCenter, theme.coinGold);
  UseDisplayFont(gui.pricingCount.Get());
  gui.pricingCombo = b.Label(pricing, {.anchorMin = {0.6f, 0}, .anchorMax = {1, 1}, .sizeDelta = {-16, -16}}, "Combo", 56,
                             TextAnchor::MiddleCenter, theme.accent);
  UseDisplayFont(gui.pricingCombo.Get());
  gui.pricingAnim = Animate(pricing, "Pricing");
  pricing->GetTransform().SetLocalScale({0, 0, 1});

  GameObject* timer = b.Box(window, Top(0, -540, 600, 28), "ComboTimer");
  RoundedPanel(timer, Color{0, 0, 0, 0.35f}, false);
  // Fixed at its left edge, so a smaller width empties the bar from the right: at 300 the left
  // half remains.
  GameObject* fill = b.Box(timer, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .sizeDelta = {600, 28}},
                           "Fill");
  RoundedPanel(fill, theme.accent, false);
  gui.comboTimerRect = engine::RectTransform::Of(*fill);
  // Must equal the width given to the fill above, as it records the bar's full length; the frame
  // around it is 600 wide too.
  gui.startWidthComboTimer = 600;
  gui.comboTimerAnim = Animate(timer, "ComboTimer");
  timer->GetTransform().SetLocalScale({0, 0, 1});
}

}  // namespace

// Expects the canvas object itself, because the scaler is looked up on it. The manager is added
// early and its fields are filled as the parts are made, so the notice is ready for use only after
// this returns.
void BuildNotice(ScreenBuilder& b, GameObject* canvas) {
  const Theme& theme = Theme::Current();
  GameObject* notice = b.Box(canvas, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -760},
                                      .sizeDelta = {900, 150}},
                             "Notice");
  auto* manager = notice->AddComponent<TextNotificationManager>();
  GameObject* pill = b.Box(notice, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Pill");
  RoundedPanel(pill, Color{0.08f, 0.1f, 0.22f, 0.88f}, true);
  // The panel's images take touches unless told otherwise, so its direct children and then the
  // pill itself are switched off; a notice must not block the buttons beneath it. Images nested
  // deeper would not be reached by this loop.
  for (engine::Transform* child : pill->GetTransform().Children())
    if (auto* image = child->GetGameObject().GetComponent<engine::UiImage>()) image->SetRaycastTarget(false);
  if (auto* image = pill->GetComponent<engine::UiImage>()) image->SetRaycastTarget(false);
  engine::Text* text = b.Label(notice, {.sizeDelta = {840, 120}}, "Text", 54, TextAnchor::MiddleCenter, theme.ribbonText);
  UseDisplayFont(text);
  text->SetRaycastTarget(false);
  manager->m_text = text;
  // A child of the text, so it follows the text when that moves. The pivot on the left lets it
  // grow to the right from its starting width of 10 once the manager widens it.
  GameObject* line = b.Box(&text->GetGameObject(), {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                                    .sizeDelta = {10, 8}},
                           "StrikeLine");
  line->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.negative, .raycastTarget = false});
  line->SetActive(false);
  manager->m_strikeImage = engine::RectTransform::Of(*line);
  // Stays null if the canvas object has no CanvasScaler.
  manager->m_canvasScaler = canvas->GetComponent<engine::CanvasScaler>();
  manager->m_animator = Animate(notice, "Notice");
  notice->GetTransform().SetLocalScale({0, 0, 1});
}

// The helpers do not read each other's results, but they add their objects to the same window, so
// the order of the calls is also the order of those objects among its children.
void BuildPlayReadOuts(ScreenBuilder& b, GameObject* window, GuiManager& gui, GameManager& gameManager) {
  CoinCounter(b, window, gui);
  Numbers(b, window, gui);
  ModeObjects(b, window, gui, gameManager);
  Smile(b, window, gui);
  Hidden(b, window, gui);
}

// Call it after the play module has its counters: a counter that is absent at that moment is
// skipped, and the matching field of the manager keeps its old value. Only references are stored,
// and the counters stay where they were built.
void AttachModeReadOuts(GuiManager& gui, GamePlayModule& play) {
  if (play.endlessPrizeCounterControl) gui.endlessPrize = &play.endlessPrizeCounterControl->GetGameObject();
  if (play.zenComboCounterBarControl) gui.zenCombo = &play.zenComboCounterBarControl->GetGameObject();
  if (play.targetChestCounterControl) gui.targetChest = &play.targetChestCounterControl->GetGameObject();
  if (play.racLivesCounterControl) gui.raceLives = &play.racLivesCounterControl->GetGameObject();
  if (play.boomAttemptCounter) gui.boomAttempt = &play.boomAttemptCounter->GetGameObject();
}

}  // namespace thunk::scene
