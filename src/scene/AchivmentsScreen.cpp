/*
 * Builds the achievements screen inside an existing window and fills the manager's fields with the
 * parts it works on. BuildAchivmentsScreen reads the tuning, lays out one Card per list entry in a
 * scrolling grid, then adds the covers with the counter and the detail panel, and after them the
 * reward pop-up on a canvas of its own. Creation order is drawing order among siblings, so the
 * covers must follow the grid. The manager also receives two picture functions; the one for
 * weapons paints on demand and keeps its results. Clicks reach the manager through ButtonAction
 * closures that hold an engine::Ref.
 */
#include "scene/AchivmentsScreen.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "core/hub/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "progression/AchivmentsItems.h"
#include "progression/AchivmentsManager.h"
#include "scene/AnimationData.h"
#include "scene/ButtonAction.h"
#include "scene/GuiLook.h"
#include "scene/PopUpBuilder.h"
#include "scene/PrizeViewsBuilder.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "scene/WeaponCardPainter.h"
#include "scene/WeaponPreviewBuilder.h"
#include "screens/GuiManager.h"
#include "screens/widgets/BetterToggleGroup.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;

// Anchors at the parent's corners with no size difference: the child takes exactly the parent's
// rectangle and follows it when it is resized.
const RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
// The grid: five cards a row; the covers above and below it hide what scrolls past.
constexpr int kColumns = 5;
constexpr float kCard = 176, kStep = 196;
// The viewport is what the covers leave free. In a window 1920 high it is 1920 - 350 - 700 = 870
// high, and its centre is moved up by (700 - 350) / 2 = 175, so it spans -260 to 610.
constexpr float kTopCover = 350, kBottomCover = 700;
// Card indexes of the rating and social-page achievements.
constexpr int kRateCard = 4, kFbCard = 5, kTwCard = 6, kInstCard = 7;

// Pictures do not take touches unless asked to, so a tap on an icon reaches the card or button
// underneath.
GameObject* Image(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name,
                  std::shared_ptr<engine::Sprite> sprite, Color color, bool raycast = false) {
  GameObject* g = b.Box(parent, rect, name);
  g->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = std::move(sprite), .color = color, .raycastTarget = raycast});
  return g;
}

// The closure is stored in a ButtonAction on the button's own object, so the listener registered
// with onClick sits beside the button. Each call adds another component and another listener.
void OnClick(engine::Button& button, std::function<void()> action) {
  auto* bound = button.GetGameObject().AddComponent<ButtonAction>();
  bound->action = std::move(action);
  button.onClick.Add(bound, &ButtonAction::Invoke);
}

// Scales brightness and keeps alpha; k above 1 lightens, so 0.4 at 1.25 becomes 0.5.
Color Dim(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// One card: a clear tap target holding the selection frame, the plate, "Background" with the
// icon and the checkmark, and the "New" marker.
GameObject* Card(ScreenBuilder& b, GameObject* content, int index, const Achivment* entry, engine::ToggleGroup& group) {
  const Theme& theme = Theme::Current();
  // Columns are centred on the content: index 0 gives (0 - 2) * 196 = -392, index 2 gives 0 and
  // index 4 gives 392.
  const float x = (static_cast<float>(index % kColumns) - (kColumns - 1) / 2.f) * kStep;
  // Counted down from the content's top edge, with 10 units of margin: index 7 is in row 1 and
  // gets -98 - 196 - 10 = -304.
  const float y = -kStep / 2 - kStep * static_cast<float>(index / kColumns) - 10;
  GameObject* card = b.Box(content, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {x, y},
                                     .sizeDelta = {kCard, kCard}},
                           "Card" + std::to_string(index));
  // An invisible image still takes touches, which makes the whole square the toggle's tap area.
  card->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear()});
  auto* toggle = card->AddComponent<engine::Toggle>();
  toggle->SetGroup(&group);
  // The frame is 16 larger than the card, 8 on each side, and is created before the plate, so just
  // its rim shows around it. At 192 wide it stays within the step of 196.
  GameObject* selected = b.Box(card, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {16, 16}}, "Selected");
  RoundedPanel(selected, theme.accent, false);
  selected->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  selected->SetActive(false);
  GameObject* plate = b.Box(card, kFill, "Plate");
  RoundedPanel(plate, theme.panel, true);

  GameObject* background = b.Box(card, {.anchoredPosition = {0, 4}, .sizeDelta = {136, 136}}, "Background");
  background->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("disc"), .color = Dim(theme.screen, 1.0f), .raycastTarget = false});
  // Until the reward is taken the card shows its picture as a dark silhouette.
  const std::string icon = entry && !entry->imageOpened.empty() ? entry->imageOpened : "medal";
  // The colour multiplies the sprite, which darkens it. An entry that is null or names no opened
  // image falls back to the medal.
  Image(b, background, {.sizeDelta = {92, 92}}, "Icon", IconSprite(icon), Color::FromBytes(120, 128, 160, 255));
  GameObject* check = b.Box(background, {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .anchoredPosition = {-8, 10},
                                         .sizeDelta = {52, 52}},
                            "Checkmark");
  check->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = IconSprite("disc"), .color = theme.positive, .raycastTarget = false});
  Image(b, check, {.sizeDelta = {34, 34}}, "Tick", IconSprite("check"), Color::White());

  GameObject* isNew = b.Box(card, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {30, -28},
                                   .sizeDelta = {62, 40}},
                            "New");
  RoundedPanel(isNew, theme.sign, false);
  isNew->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  Image(b, isNew, {.sizeDelta = {28, 28}}, "Star", IconSprite("star"), Color::White());
  isNew->SetActive(false);
  return card;
}

// The counter plate on the top cover: the medal and "taken/total".
void Counter(ScreenBuilder& b, GameObject* cover, AchivmentsManager& manager) {
  const Theme& theme = Theme::Current();
  GameObject* plate = b.Box(cover, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                    .anchoredPosition = {0, 14}, .sizeDelta = {360, 92}},
                            "Amount");
  RoundedPanel(plate, Dim(theme.background, 1.1f), false);
  Image(b, plate, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {56, 0}, .sizeDelta = {70, 70}}, "Medal",
        IconSprite("medal"), theme.coinGold);
  // The label is 360 - 110 = 250 wide with its centre 40 right of the plate's, so it runs from 95
  // to 345 and clears the medal, which ends at 91.
  manager.amountText = b.Label(plate, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {40, 0}, .sizeDelta = {-110, -12}},
                               "AmountText", 56, TextAnchor::MiddleCenter, theme.ribbonText);
  UseDisplayFont(manager.amountText.Get());
}

// The detail panel of the selected card: icon, description, progress bar, reward, and the
// social card's button.
void Details(ScreenBuilder& b, GameObject* cover, AchivmentsManager& manager) {
  const Theme& theme = Theme::Current();
  GameObject* panel = b.Box(cover, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                    .anchoredPosition = {0, -20}, .sizeDelta = {1000, 420}},
                            "Details");
  // Dark, so the descriptions' own colours (white unless the list says otherwise) read on it.
  RoundedPanel(panel, theme.background, true);
  GameObject* disc = Image(b, panel, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {150, 30},
                                      .sizeDelta = {220, 220}},
                           "PreviewDisc", IconSprite("disc"), Dim(theme.screen, 1.25f));
  manager.preview = Image(b, disc, {.sizeDelta = {150, 150}}, "Preview", IconSprite("medal"), Color::White())
                        ->GetComponent<engine::UiImage>();
  // The box starts at 290 and is 1000 - 560 = 440 wide, so it ends at 730. The progress bar below
  // has the same start and width, and the reward column begins at 740; the three have to be
  // changed together.
  manager.discription = b.Label(panel, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1}, .anchoredPosition = {290, -30},
                                        .sizeDelta = {-560, 190}},
                                "Discription", 46, TextAnchor::MiddleLeft, theme.bodyText);

  // Progress / Track / Fill, the fill scaled along x from its left edge.
  GameObject* progress = b.Box(panel, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {290, 150},
                                       .sizeDelta = {440, 44}},
                               "Progress");
  GameObject* track = b.Box(progress, kFill, "Track");
  RoundedPanel(track, Dim(theme.nonActiveColor, 0.8f), false);
  GameObject* fill = b.Box(track, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f}, .sizeDelta = {0, 0}}, "Fill");
  RoundedPanel(fill, theme.positive, false);
  manager.progressFillImage = fill->GetComponent<engine::UiImage>();
  manager.progressGo = progress;
  progress->SetActive(false);

  // The reward: its picture, or a coin and the amount.
  GameObject* reward = b.Box(panel, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {-140, 40},
                                     .sizeDelta = {240, 260}},
                             "Reward");
  b.KeyLabel(reward, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 56}}, "RewardLabel", "ach_reward",
             36, TextAnchor::MiddleCenter, theme.nonActiveColor);
  GameObject* previewGo = b.Box(reward, {.anchoredPosition = {0, -26}, .sizeDelta = {190, 190}}, "RewardPreview");
  manager.previewImage = Image(b, previewGo, kFill, "PreviewImage", nullptr, Color::White())->GetComponent<engine::UiImage>();
  manager.rewardPreviewGo = previewGo;
  // Picture and coins share one place in the reward box, so the picture starts hidden and the
  // coins visible; showing both would overlap them.
  previewGo->SetActive(false);
  GameObject* coins = b.Box(reward, {.anchoredPosition = {0, -26}, .sizeDelta = {240, 110}}, "RewardCoins");
  Image(b, coins, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {44, 0}, .sizeDelta = {80, 80}}, "Coin",
        IconSprite("coin"), theme.coinGold);
  manager.rewardCoinsCount = b.Label(coins, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {44, 0}, .sizeDelta = {-88, 0}},
                                     "RewardCoinsCount", 62, TextAnchor::MiddleLeft, theme.ribbon);
  UseDisplayFont(manager.rewardCoinsCount.Get());
  manager.rewardCoinsGo = coins;

  engine::Button* open = BigButton(b, panel, {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .anchoredPosition = {-30, 30},
                                              .sizeDelta = {300, 110}},
                                   "DescriptionButton", "ach_open", theme.accent);
  // The closure holds an engine::Ref, not the pointer, and tests it at each click, so a click does
  // nothing when the reference is empty.
  const engine::Ref<AchivmentsManager> ref(&manager);
  OnClick(*open, [ref] {
    if (ref) ref->DescriptionButton();
  });
  manager.descriptionButtonGo = &open->GetGameObject();
  open->GetGameObject().SetActive(false);
}

// A take button of the pop-up: a rounded button with an icon and an amount.
engine::Button* TakeButton(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name, const std::string& icon,
                           Color color, engine::Text** amount) {
  const Theme& theme = Theme::Current();
  GameObject* g = b.Box(parent, rect, name);
  RoundedPanel(g, color, true);
  auto* button = g->AddComponent<engine::Button>();
  g->AddComponent<engine::Animator>()->SetController(GuiAnimation("ButtonPress"));
  Image(b, g, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {70, 4}, .sizeDelta = {84, 84}}, "Icon",
        IconSprite(icon), icon == "coin" ? theme.coinGold : theme.ribbonText);
  // The amount is optional: for null no label is made and the button carries just its icon.
  // Otherwise the label is handed back through the pointer for the caller to store.
  if (amount) {
    *amount = b.Label(g, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {50, 4}, .sizeDelta = {-130, -24}}, "Amount", 64,
                      TextAnchor::MiddleCenter, theme.ribbonText);
    UseDisplayFont(*amount);
  }
  return button;
}

// The reward pop-up: a full-screen catcher, the panel with its header, rays, icon and text,
// the three take buttons and their bursts.
void PopUp(ScreenBuilder& b, GameObject* canvas, AchivmentsManager& manager, const engine::Json& tuning) {
  const Theme& theme = Theme::Current();
  GameObject* root = b.Box(canvas, kFill, "AchivmentsPopUp");
  // The clear image covers the canvas and takes the touches that miss the pop-up's buttons, so
  // they do not reach the screen behind.
  root->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear()});
  manager.popUp = root;

  GameObject* panel = b.Box(root, {.anchoredPosition = {0, 40}, .sizeDelta = {880, 1060}}, "Panel");
  RoundedPanel(panel, theme.panel, true);
  GameObject* header = b.Box(panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, 0},
                                     .sizeDelta = {820, 150}},
                             "Unlocked");
  RoundedPanel(header, theme.ribbon, true);
  Image(b, header, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {80, 0}, .sizeDelta = {96, 96}}, "Medal",
        IconSprite("medal"), theme.coinGold);
  UseDisplayFont(b.KeyLabel(header, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {60, 0}, .sizeDelta = {-170, -30}},
                            "Title", "ach_unlocked", 46, TextAnchor::MiddleCenter, theme.ribbonText));
  manager.popUpUnlocked = header;

  GameObject* glow = Image(b, panel, {.anchoredPosition = {0, 210}, .sizeDelta = {440, 440}}, "Rays", IconSprite("rays"),
                           Color{1.0f, 0.82f, 0.3f, 0.55f});
  // Disc and preview are children of the rays, centred and smaller in turn (440, 300, 200), so
  // each leaves a rim of the one behind it visible.
  Image(b, glow, {.sizeDelta = {300, 300}}, "Disc", IconSprite("disc"), theme.screen);
  manager.popUpPreview = Image(b, glow, {.sizeDelta = {200, 200}}, "Preview", IconSprite("medal"), Color::White())
                             ->GetComponent<engine::UiImage>();
  manager.popUpDiscription = b.Label(panel, {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {0, -70},
                                             .sizeDelta = {-100, 150}},
                                     "Description", 54, TextAnchor::MiddleCenter, theme.bodyText);

  // A weapon reward shows the weapon itself over its take button.
  GameObject* weapon = b.Box(panel, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, 300},
                                     .sizeDelta = {170, 170}},
                             "RewardWeapon");
  // It spans 215 to 385 above the panel's lower edge, and the take button below it ends at 205. No
  // sprite is set yet, so it stays inactive.
  manager.popUpWeaponImage = weapon->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::White(), .raycastTarget = false});
  weapon->SetActive(false);

  // Coins: the plain take (fading in after a pause) and the x3 for a video, side by side.
  engine::Text* amount = nullptr;
  GameObject* take = b.Box(panel, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {-200, 130},
                                   .sizeDelta = {360, 150}},
                           "TakeButton");
  // The group sits on the wrapper, not on the button, so one alpha fades the button, its icon and
  // its amount together.
  manager.takeRewardButtonCanvasGroup = take->AddComponent<engine::CanvasGroup>();
  // The amount variable is reused by the x3 button below, so rewardText has to be set before the
  // second TakeButton call overwrites it.
  manager.rewardButton = TakeButton(b, take, kFill, "Button", "coin", theme.positive, &amount);
  manager.rewardText = amount;
  manager.takeRewardButtonGo = take;
  GameObject* x3 = b.Box(panel, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {200, 130},
                                 .sizeDelta = {360, 150}},
                         "X3Button");
  manager.x2rewardButton = TakeButton(b, x3, kFill, "Button", "video", theme.accent, &amount);
  manager.x2rewardText = amount;
  GameObject* badge = b.Box(x3, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-20, -8}, .sizeDelta = {100, 64}}, "Badge");
  RoundedPanel(badge, theme.sign, false);
  badge->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  UseDisplayFont(b.Label(badge, kFill, "Times", 42, TextAnchor::MiddleCenter, theme.ribbonText));
  // The label is fetched again by its name, so the name here and in the Label call must stay the
  // same.
  badge->GetTransform().Find("Times")->GetGameObject().GetComponent<engine::Text>()->SetText("x3");
  manager.x2takeRewardButtonGo = x3;
  // A weapon: one button.
  GameObject* knife = b.Box(panel, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, 130},
                                    .sizeDelta = {480, 150}},
                            "TakeWeaponButton");
  // The weapon's button is centred between the coin pair and overlaps both, so its wrapper and
  // theirs must not be active together.
  engine::Button* knifeButton = BigButton(b, knife, kFill, "Button", "gw_take", theme.positive);
  manager.knifeRewardButton = knifeButton;
  manager.takeKnifeRewardButtonGo = knife;
  const engine::Ref<AchivmentsManager> ref(&manager);
  // The plain coin button and the weapon button share one handler, which gets no sign of which was
  // pressed, while the video button has its own.
  for (engine::Button* button : {manager.rewardButton.Get(), knifeButton})
    OnClick(*button, [ref] {
      if (ref) ref->RewardButton();
    });
  OnClick(*manager.x2rewardButton, [ref] {
    if (ref) ref->AdsRewardButton();
  });

  // Both coin bursts read the same section and the weapon burst its own, so one change to
  // coinParticles alters the two alike.
  const engine::Json& coins = data::Section(tuning, "coinParticles");
  manager.rewardParticles = BuildUiParticles(b, take, "RewardParticles", coins, "coin");
  manager.x2rewardParticles = BuildUiParticles(b, x3, "X3RewardParticles", coins, "coin");
  manager.knifeRewardParticles = BuildUiParticles(b, knife, "KnifeRewardParticles", data::Section(tuning, "knifeParticles"), "star");
  // The animator binds its tracks to the children that exist when it is given its controller.
  manager.popUpAnim = root->AddComponent<engine::Animator>();
  manager.popUpAnim->SetController(GuiAnimation("AchivmentPopUp"));
  root->SetActive(false);
}

// Puts a child last among its siblings, so it draws over them.
void DrawLast(GameObject* child) {
  if (!child) return;
  // The parent is read before the detach, which clears it. Leaving and rejoining puts the child at
  // the end of the list, and false keeps its local placement instead of its world position.
  engine::Transform* parent = child->GetTransform().Parent();
  child->GetTransform().SetParent(nullptr, false);
  child->GetTransform().SetParent(parent, false);
}

}  // namespace

void BuildAchivmentsScreen(engine::World& world, GameObject* window, AchivmentsManager& manager, GuiManager& gui,
                           GameManager& gameManager, int weaponCount) {
  if (!window) {
    engine::Log::Error("[AchivmentsScreen] no Achivments window: the screen stays empty");
    return;
  }
  // An empty object stands in when the tuning is absent or not an object, so the later lookups
  // still have an object to search.
  engine::Json tuning = engine::Json::object();
  if (auto loaded = engine::Resources::LoadJson("Gui/Achivments"); loaded && loaded->is_object())
    tuning = std::move(*loaded);
  else
    engine::Log::Error("[AchivmentsScreen] Gui/Achivments is missing: the screen takes its defaults");
  const Theme& theme = Theme::Current();
  ScreenBuilder b(world, tuning);
  // The manager's own value is passed as the default, so it survives when the tuning lacks the
  // key.
  manager.takeRewardButtonPauseValue = data::Float(tuning, "takeRewardButtonPauseValue", manager.takeRewardButtonPauseValue);
  const AchivmentsItems items = AchivmentsItems::Load({});

  // The grid, scrolled vertically between the covers.
  GameObject* view = b.Box(window, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, (kBottomCover - kTopCover) / 2},
                                    .sizeDelta = {0, -(kTopCover + kBottomCover)}},
                           "Viewport");
  // Takes drags that start between the cards, where no other image would receive them.
  view->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear()});
  const int count = std::max(items.Length(), 1);
  // Division rounded up: 12 entries give (12 + 4) / 5 = 3 rows and a height of 3 * 196 + 20 = 608.
  // The 20 is the margin of 10 above the first row, set in Card, and 10 below the last.
  const int rows = (count + kColumns - 1) / kColumns;
  GameObject* content = b.Box(view, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                     .sizeDelta = {kStep * kColumns, kStep * static_cast<float>(rows) + 20}},
                              "Group");
  auto* toggles = content->AddComponent<BetterToggleGroup>();
  // Lets a tap on the selected card switch it off, leaving no card selected.
  toggles->allowSwitchOff = true;
  std::vector<GameObject*> cards;
  // Card copies what it needs from the entry, so the pointers into items, a local, are not kept
  // after the loop. The order of cards is the order of the list, on which the fixed card indexes
  // depend.
  for (int i = 0; i < items.Length(); ++i) cards.push_back(Card(b, content, i, &items.Item(i), *toggles));
  view->AddComponent<engine::ScrollRect>(engine::ScrollRectDef{.content = engine::RectTransform::Of(*content),
                                                               .viewport = engine::RectTransform::Of(*view),
                                                               .horizontal = false,
                                                               .movementType = engine::MovementType::Elastic});
  manager.toggleGroup = toggles;
  manager.group = content;
  // Gives null for an index past the end instead of reading outside the vector. With six cards the
  // rating and first social toggle are set, and the other two are null.
  auto card = [&cards](int i) -> engine::Toggle* {
    return i < static_cast<int>(cards.size()) ? cards[static_cast<size_t>(i)]->GetComponent<engine::Toggle>() : nullptr;
  };
  manager.rateToggle = card(kRateCard);
  manager.fbToggle = card(kFbCard);
  manager.twToggle = card(kTwCard);
  manager.instToggle = card(kInstCard);

  // The covers, then the title ribbon over them.
  GameObject* top = b.Box(window, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, kTopCover}}, "TopCover");
  top->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.screen});
  Counter(b, top, manager);
  GameObject* bottom = b.Box(window, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, kBottomCover}},
                             "BottomCover");
  bottom->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.screen});
  Details(b, bottom, manager);
  // The ribbon was in the window before the covers were added, so they would draw over it; a
  // window without one is left as it is.
  if (engine::Transform* ribbon = window->GetTransform().Find("Ribbon")) DrawLast(&ribbon->GetGameObject());

  // The pop-up over the dimming layer and the down bar.
  GameObject* canvas = world.CreateGameObject("AchivmentsCanvas", window->GetTransform().Parent()->Parent());
  // This canvas is created under the window's grandparent, beside the window's own branch, so the
  // window must already have a parent.
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  // Order 6 also keeps the pop-up under the about canvas, which has order 30.
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 6});
  PopUp(b, canvas, manager, tuning);
  gui.achievementPopUp = manager.popUp.Get();

  // Pictures: the icons of the list, and the achievement weapons' cards painted once.
  manager.iconOf = [](const std::string& name) { return IconSprite(name); };
  const int pixels = tuning.value("weaponPixels", 160);
  // Kept behind a shared pointer, so copies of the function share one set of loaded files and
  // painted sprites, and the state lives as long as the last copy.
  struct Pictures {
    std::vector<engine::Json> files;
    std::map<int, std::shared_ptr<engine::Sprite>> painted;
  };
  manager.weaponPictureOf = [weaponCount, pixels, pictures = std::make_shared<Pictures>()](int index) {
    // An index outside the weapons gives an empty pointer, as does a weapon entry further down
    // that is not an object.
    if (index < 0 || index >= weaponCount) return std::shared_ptr<engine::Sprite>();
    if (auto it = pictures->painted.find(index); it != pictures->painted.end()) return it->second;
    // The weapon data is read at the first request for a picture, not while the screen is built.
    // The lookup by index needs one entry per weapon.
    if (pictures->files.empty()) pictures->files = WeaponFiles(weaponCount);
    const engine::Json& weapon = pictures->files[static_cast<size_t>(index)];
    if (!weapon.is_object()) return std::shared_ptr<engine::Sprite>();
    auto texture = std::make_shared<engine::Texture>(pixels, pixels, Color::Clear());
    texture->name = "AchievementWeapon" + std::to_string(index);
    PaintWeaponCard(texture->image, WeaponCardPicture(weapon).open);
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    sprite->name = texture->name;
    // Stored under its index, so a later request returns this sprite and paints nothing.
    pictures->painted[index] = sprite;
    return sprite;
  };
  (void)gameManager;
}

}  // namespace thunk::scene
