/*
 * Fills an existing window with the weapon shop's widgets in one pass and hands them to
 * ShopManager, which works with them afterwards. BuildWeaponsScreen reads the frame colours first,
 * then makes the detail area, the stacked action buttons and the paged strip of cards, storing
 * pieces in the shop as it goes. Weapon files pass through Card into Pictures, which leaves blank
 * sprites and a paint callback on the ShopCard, so the drawing is put off until later. The
 * AutoScroller comes last and shares its page offsets with the layout here.
 */
#include "scene/WeaponsScreen.h"

#include <algorithm>
#include <string>

#include "core/UILocalizationField.h"
#include "core/hub/GameManager.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "progression/AutoScroller.h"
#include "progression/ShopCard.h"
#include "progression/ShopManager.h"
#include "progression/WeaponPreview3D.h"
#include "scene/ButtonAction.h"
#include "scene/GuiLook.h"
#include "scene/PopUpBuilder.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "scene/WeaponCardPainter.h"
#include "scene/WeaponPreviewBuilder.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::Vector2;

// The strip, in its own units: pages of twelve cards, four by three.
constexpr float kPageWidth = 650;
// The view is 13 units wider than a page. Its height holds three rows: the third row's centre lies
// 4 + 79 + 2 * 158 = 399 below the top, so its cards end at 472 of 480.
constexpr float kViewWidth = 663;
constexpr float kViewHeight = 480;
constexpr float kCard = 146;
// Steps run from centre to centre; with cards of 146 they leave gaps of 14 across and 12 down.
// Four steps make 640, which has to fit in the page width of 650.
constexpr float kStepX = 160, kStepY = 158;
constexpr int kColumns = 4;
// Cards per page: twelve, six on M3.
constexpr int kPageCards[AutoScroller::kPageCount] = {12, 12, 12, 12, 12, 6, 12, 12, 12, 12, 12};

// Covers the whole parent: the anchors sit at its corners and the zero size adds no margin.
const RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// Scales the three colour channels and leaves alpha alone, so the result is as opaque as the
// colour it came from.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Makes a box whose picture lets touches through, so icons and badges laid over a card or a button
// don't take its clicks. With rounded set, the given sprite is ignored in favour of
// RoundedSprite(), drawn sliced so that its corners keep their shape when stretched; callers pass
// null for the sprite then.
GameObject* Image(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name,
                  std::shared_ptr<engine::Sprite> sprite, Color color, bool rounded = false) {
  GameObject* g = b.Box(parent, rect, name);
  g->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = rounded ? RoundedSprite() : std::move(sprite),
                                                      .color = color,
                                                      .raycastTarget = false,
                                                      .type = rounded ? engine::ImageType::Sliced : engine::ImageType::Simple});
  return g;
}

// The click event takes an object and a member function, so a ButtonAction component carries the
// function object for it. It sits on the button's own game object and so shares its lifetime.
void OnClick(engine::Button& button, std::function<void()> action) {
  auto* bound = button.GetGameObject().AddComponent<ButtonAction>();
  bound->action = std::move(action);
  button.onClick.Add(bound, &ButtonAction::Invoke);
}

// A big button with an icon before its label; the label is returned.
engine::Text* ActionButton(ScreenBuilder& b, GameObject* parent, const std::string& name, const std::string& key,
                           const std::string& icon, Color color, engine::Button*& out) {
  // Action buttons all get this same rect at the bottom centre of their parent, so those in one
  // column lie on top of each other. That is why each is switched off at the end, and why only one
  // should be shown at a time.
  out = BigButton(b, parent, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                              .anchoredPosition = {0, 14}, .sizeDelta = {420, 140}},
                  name, key, color);
  GameObject& g = out->GetGameObject();
  // Relies on BigButton having made a child "Label" with a Text on it.
  engine::Text* label = g.GetTransform().Find("Label")->GetGameObject().GetComponent<engine::Text>();
  if (!icon.empty()) {
    Image(b, &g, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {70, 6}, .sizeDelta = {84, 84}},
          "Icon", IconSprite(icon), icon == "coin" ? Theme::Current().coinGold : Color::White());
    // The icon spans 28 to 112 from the button's left edge (centre 70, width 84), so the label
    // moves right by 50 and gets narrower to clear it. A button without an icon keeps the layout
    // BigButton gave it.
    auto* rect = label->GetGameObject().GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({50, 6});
    rect->SetSizeDelta({-150, -40});
  }
  g.SetActive(false);
  return label;
}

// One bar of three pips: open ones lit, closed ones (from the second) dark on top of them.
void Bar(ScreenBuilder& b, GameObject* parent, float y, const std::string& key, const std::string& icon, Color lit,
         std::array<engine::Ref<engine::UiImage>, 5>& images) {
  const Theme& theme = Theme::Current();
  b.KeyLabel(parent, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, y},
                      .sizeDelta = {-20, 44}},
             "Caption", key, 38, engine::TextAnchor::MiddleCenter, theme.nonActiveColor)
      ->SetFont(&DisplayUiFont());
  GameObject* row = b.Box(parent, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                   .anchoredPosition = {0, y - 48}, .sizeDelta = {330, 72}},
                          "Pips");
  // Slot centres fall at 55, 165 and 275 in the row of 330. Without an icon the pips are rounded
  // blocks that rise like steps, 30, 48 and 66 high; with one they are equal pictures of 64 by 64.
  auto pip = [&](int slot, const std::string& name, Color color) {
    const float height = icon.empty() ? 30.f + 18.f * static_cast<float>(slot) : 64.f;
    GameObject* g = Image(b, row, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0.5f, 0},
                                   .anchoredPosition = {55 + 110.f * static_cast<float>(slot), 4}, .sizeDelta = {icon.empty() ? 70.f : 64.f, height}},
                          name, icon.empty() ? nullptr : IconSprite(icon), color, icon.empty());
    return engine::Ref<engine::UiImage>(g->GetComponent<engine::UiImage>());
  };
  const Color off = Color{1, 1, 1, 0.16f};
  // Users of the array depend on this order: 0 to 2 are the lit pips, 3 and 4 the covers of the
  // second and third. The covers are made last so that they come later among the row's children
  // and draw over the lit ones. The first pip has no cover.
  images[0] = pip(0, "Open1", lit);
  images[1] = pip(1, "Open2", lit);
  images[2] = pip(2, "Open3", lit);
  images[3] = pip(1, "Close2", off);
  images[4] = pip(2, "Close3", off);
  (void)theme;
}

// The two looks of one card. Both sprites are shared with the card's paint callback, which fills
// their textures later.
struct CardPictures {
  std::shared_ptr<engine::Sprite> open, closed;
};

// Sprites whose pixels are painted when the card first shows.
CardPictures Pictures(const engine::Json& weapon, int pixels, ShopCard& card, int index) {
  auto make = [&](const char* kind) {
    // Each card has textures of its own, clear until they are painted. Their names use the index
    // from zero while the card's object counts from one, so index 0 gives "Card0Open" on the
    // object "Card1".
    auto texture = std::make_shared<engine::Texture>(pixels, pixels, Color::Clear());
    texture->name = "Card" + std::to_string(index) + kind;
    auto sprite = engine::Sprite::Create(texture);
    sprite->name = texture->name;
    return sprite;
  };
  CardPictures pictures{make("Open"), make("Closed")};
  card.opened = pictures.open;
  // The weapon is captured by value because the vector of files it comes from is local to
  // BuildWeaponsScreen; a reference would dangle in a later call. The sprites are held by shared
  // pointers, so they live at least as long as the callback.
  card.paint = [weapon, open = pictures.open, closed = pictures.closed] {
    const WeaponCardShapes shapes = WeaponCardPicture(weapon);
    PaintWeaponCard(open->texture->image, shapes.open);
    open->texture->Apply();
    PaintWeaponCard(closed->texture->image, shapes.closed);
    closed->texture->Apply();
  };
  return pictures;
}

// Makes the card at place slot of its page. inPage is the number of cards the page is laid out
// for, while index counts through the whole strip. The card starts in its closed look, with the
// closed frame and picture, and its price and marks stay hidden until switched on.
void Card(ScreenBuilder& b, GameObject* page, int slot, int inPage, int index, const engine::Json& weapon,
          engine::ToggleGroup& group, int pixels, ShopManager& shop) {
  const Theme& theme = Theme::Current();
  const int row = slot / kColumns;
  // A short last row is centred. On the page of six, slot 4 is in row 1, which has 6 - 4 = 2
  // cards, so the row starts at (650 - 320) / 2 + 80 = 245 and its cards stand at 245 and 405,
  // evenly about the middle at 325. A full row starts at 85.
  const int inRow = std::min(kColumns, inPage - row * kColumns);
  const float rowStart = (kPageWidth - kStepX * static_cast<float>(inRow)) / 2 + kStepX / 2;
  // Measured from the page's top left corner, hence the negative y; the 4 is a small margin above
  // the first row. Slot 5 of a full page lands at x 85 + 160 = 245 and y -79 - 158 - 4 = -241.
  const Vector2 at{rowStart + kStepX * static_cast<float>(slot % kColumns), -kStepY / 2 - kStepY * static_cast<float>(row) - 4};
  GameObject* card = b.Box(page, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = at, .sizeDelta = {kCard, kCard}},
                           "Card" + std::to_string(index + 1));
  card->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = RoundedSprite(), .color = shop.screen.frameClosed,
                                                         .type = engine::ImageType::Sliced});
  card->GetComponent<engine::RectTransform>()->GetTransform().SetLocalScale({1, 1, 1});
  auto* toggle = card->AddComponent<engine::Toggle>();
  toggle->SetGroup(&group);
  auto* picture = card->AddComponent<ShopCard>();
  // The ShopCard has to be there first, since Pictures stores the open sprite and the paint
  // callback on it.
  const CardPictures pictures = Pictures(weapon, pixels, *picture, index);

  // The weapon's picture, and the band along the bottom with the number and the price.
  Image(b, card, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, 12}, .sizeDelta = {-18, -42}},
        "Background", pictures.closed, Color::White());
  Image(b, card, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 5}, .sizeDelta = {-10, 36}},
        "Band", nullptr, Color{0, 0, 0, 0.32f}, true);
  // The number takes x 10 to 50 and the price 54 to 138 of the card's 146, so the two don't meet
  // in the band.
  engine::Text* number = b.Label(card, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {10, 7},
                                        .sizeDelta = {40, 32}},
                                 "Number", 20, engine::TextAnchor::MiddleLeft, Color{1, 1, 1, 0.7f});
  number->SetText(std::to_string(index + 1));
  engine::Text* price = b.Label(card, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .anchoredPosition = {-8, 7},
                                       .sizeDelta = {-62, 32}},
                                "Price", 28, engine::TextAnchor::MiddleRight, Color::White());
  price->SetFont(&DisplayUiFont());
  price->GetGameObject().SetActive(false);

  // Marks: video, grant badge, sale ribbon, new badge.
  Image(b, card, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = {40, 23}, .sizeDelta = {30, 30}}, "Video",
        IconSprite("play"), Color::FromBytes(120, 220, 255, 255))
      ->SetActive(false);
  GameObject* badge = Image(b, card, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-22, -22}, .sizeDelta = {44, 44}},
                            "Grant", IconSprite("disc"), theme.coinGold);
  // The anchors give the icon 64 percent of the badge, about 28 of its 44 units. As a child of the
  // badge it is shown and hidden with it.
  Image(b, badge, {.anchorMin = {0.18f, 0.18f}, .anchorMax = {0.82f, 0.82f}, .sizeDelta = {0, 0}}, "Icon", IconSprite("gift"),
        Color::White());
  badge->SetActive(false);
  Image(b, card, {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .anchoredPosition = {-26, 23}, .sizeDelta = {30, 30}}, "Locked",
        IconSprite("lock"), theme.nonActiveColor)
      ->SetActive(false);
  GameObject* sale = Image(b, card, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .anchoredPosition = {2, 2},
                                     .sizeDelta = {74, 34}},
                           "Sale", nullptr, theme.negative, true);
  // Adding a half before the cast rounds to the nearest whole percent: a ratio of 0.25 gives 25.5
  // and reads "-25%". The text is set once here, so a later change of saleRatio does not reach it
  // by itself.
  b.Label(sale, kFill, "Label", 22, engine::TextAnchor::MiddleCenter, Color::White())
      ->SetText("-" + std::to_string(static_cast<int>(shop.saleRatio * 100 + 0.5f)) + "%");
  sale->SetActive(false);
  GameObject* fresh = Image(b, card, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .anchoredPosition = {-2, 2},
                                      .sizeDelta = {70, 32}},
                            "New", nullptr, theme.positive, true);
  b.KeyLabel(fresh, kFill, "Label", "ws_new", 20, engine::TextAnchor::MiddleCenter, Color::White());
  fresh->SetActive(false);
}

}  // namespace

// Needs a window with a child "Body"; without one it logs an error and leaves the shop as it was.
// preview may be null. Call it once per window: a second call would add another set of widgets
// under the same body and point the shop at the new ones.
void BuildWeaponsScreen(engine::World& world, GameObject* window, ShopManager& shop, WeaponPreview3D* preview,
                        int weaponCount, GuiManager& gui, GameManager& gameManager, const engine::Json& tuning) {
  engine::Transform* found = window ? window->GetTransform().Find("Body") : nullptr;
  if (!found) {
    engine::Log::Error("[WeaponsScreen] the Weapons window has no body");
    return;
  }
  GameObject* body = &found->GetGameObject();
  const Theme& theme = Theme::Current();
  ScreenBuilder b(world, tuning);
  ShopScreenParts& parts = shop.screen;
  // The colours are read before the cards are built because Card gives each frame frameClosed. The
  // value already in the parts serves as the fallback.
  parts.frameSelected = ColorFrom(tuning, "frameSelected", parts.frameSelected);
  parts.frameOpen = ColorFrom(tuning, "frameOpen", parts.frameOpen);
  parts.frameClosed = ColorFrom(tuning, "frameClosed", parts.frameClosed);

  // --- detail area --------------------------------------------------------------------
  GameObject* detail = b.Box(body, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 650}}, "Detail");
  RoundedPanel(detail, Color{0, 0, 0, 0.2f}, false);
  detail->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  parts.weaponName = b.Label(detail, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -18},
                                      .sizeDelta = {-60, 96}},
                             "WeaponName", 66, engine::TextAnchor::MiddleCenter, Color::White());
  parts.weaponName->SetFont(&DisplayUiFont());

  // The turntable's stage and picture; dragging it spins the model.
  const RectDef stage{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = {290, 285}, .sizeDelta = {520, 520}};
  Image(b, detail, stage, "Stage", IconSprite("disc"), Color{1, 1, 1, 0.08f});
  Image(b, detail, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = {290, 75}, .sizeDelta = {380, 60}}, "Shadow",
        IconSprite("disc"), Color{0, 0, 0, 0.25f});
  GameObject* picture = b.Box(detail, stage, "Preview");
  // The preview's texture is read once here, so it must exist before this call for the turntable
  // to be seen. Without it the picture is made clear and just the stage and its shadow remain.
  std::shared_ptr<engine::Sprite> previewSprite =
      preview && preview->screenTexture ? engine::Sprite::Create(preview->screenTexture) : nullptr;
  // Made directly instead of through Image, which would switch raycasts off: this picture has to
  // receive the drags.
  picture->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = previewSprite, .color = previewSprite ? Color::White() : Color::Clear()});
  if (preview) {
    auto* drag = picture->AddComponent<engine::DragArea>();
    drag->onBeginDrag.Add(preview, &WeaponPreview3D::OnBeginDrag);
    drag->onDrag.Add(preview, &WeaponPreview3D::OnDrag);
    drag->onEndDrag.Add(preview, &WeaponPreview3D::OnEndDrag);
  }

  // The right column: owned count, weight and coin bars, logo and site, the action button.
  GameObject* info = b.Box(detail, {.anchorMin = {0.56f, 0}, .anchorMax = {1, 1}, .anchoredPosition = {-10, -56}, .sizeDelta = {-20, -130}},
                           "Info");
  GameObject* count = b.Box(info, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, 0},
                                   .sizeDelta = {300, 64}},
                            "Count");
  RoundedPanel(count, Color{0, 0, 0, 0.3f}, false);
  count->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  Image(b, count, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {44, 0}, .sizeDelta = {56, 56}}, "Icon",
        IconSprite("knife"), theme.coinGold);
  shop.weaponsCount = b.Label(count, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {30, 0}, .sizeDelta = {-90, -10}},
                              "WeaponsCount", 44, engine::TextAnchor::MiddleCenter, Color::White());
  shop.weaponsCount->SetFont(&DisplayUiFont());
  // A bar is 120 units tall, 48 down to the pips and 72 for their row, so starting the second 126
  // below the first leaves a gap of 6. The empty icon name picks the stepped blocks for the
  // weight.
  Bar(b, info, -76, "ws_weight", "", theme.accent, parts.weightBar);
  Bar(b, info, -202, "ws_coins", "coin", theme.coinGold, parts.ratioBar);

  GameObject* logo = Image(b, detail, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {90, -160}, .sizeDelta = {110, 110}},
                           "Logo", nullptr, Color::White());
  parts.logo = logo->GetComponent<engine::UiImage>();
  // The logo has no sprite yet, so it has to stay hidden until it is given one.
  logo->SetActive(false);
  engine::Button* site = IconButton(b, detail, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {90, -290},
                                                .sizeDelta = {110, 110}},
                                    "SiteButton", "logo", theme.ribbon);
  // The action holds a Ref and tests it on each click instead of keeping a raw pointer to the
  // shop; the buttons below do the same through owner.
  OnClick(*site, [s = engine::Ref<ShopManager>(&shop)] { if (s) s->VisitWeaponSite(); });
  parts.siteButton = &site->GetGameObject();
  site->GetGameObject().SetActive(false);

  // Each ActionButton call below overwrites this pointer, so a button's click action and its entry
  // in parts must be set before the next one is made. Moving such a line down would bind it to the
  // wrong button.
  engine::Button* button = nullptr;
  const engine::Ref<ShopManager> owner(&shop);
  parts.buyText = ActionButton(b, info, "BuyButton", "ws_buy", "coin", theme.positive, button);
  // The buy button reads the card's price, not a text key.
  if (auto* field = parts.buyText->GetGameObject().GetComponent<UILocalizationField>()) world.Destroy(field);
  OnClick(*button, [owner] { if (owner) owner->BuyButton(); });
  parts.buyButton = &button->GetGameObject();
  ActionButton(b, info, "GetCoinsButton", "ws_getcoins", "bank", theme.accent, button);
  // Buttons that don't call the shop directly are bound by an action name. It is a plain string,
  // so a misspelt one still compiles.
  BindAction(*button, "ButtonGoldenShop", gui, gameManager);
  parts.getCoinsButton = &button->GetGameObject();
  engine::Text* video = ActionButton(b, info, "WatchAdsButton", "ws_watch", "play", Color::FromBytes(60, 170, 235, 255), button);
  OnClick(*button, [owner] { if (owner) owner->WatchAdsButton(); });
  parts.watchAdsButton = &button->GetGameObject();
  // The label and the clock are stored separately so that one can be switched without the other.
  // Both are children of the button, so neither shows while the button is off.
  parts.adsTextGo = &video->GetGameObject();
  GameObject* timer = Image(b, &button->GetGameObject(), {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {-70, 6},
                                                          .sizeDelta = {80, 80}},
                            "Timer", IconSprite("clock"), Color::White());
  parts.adsTimerGo = timer;
  timer->SetActive(false);
  ActionButton(b, info, "PlayButton", "ws_play", "play", theme.ribbon, button);
  BindAction(*button, "Close.Weapons", gui, gameManager);
  parts.playButton = &button->GetGameObject();
  // No click action is bound here: the button just states that the weapon is locked, in the
  // inactive colour at 55 percent brightness.
  ActionButton(b, info, "LockedButton", "ws_locked", "lock", Darker(theme.nonActiveColor, 0.55f), button);
  parts.lockedButton = &button->GetGameObject();
  ActionButton(b, info, "DailyPrizeButton", "ws_daily", "calendar", theme.ribbon, button);
  BindAction(*button, "ButtonViewDailyPrize", gui, gameManager);
  parts.dailyPrizeButton = &button->GetGameObject();
  ActionButton(b, info, "AchievementButton", "ws_achievement", "medal", theme.ribbon, button);
  BindAction(*button, "ButtonAchivments", gui, gameManager);
  parts.achievementButton = &button->GetGameObject();
  GameObject* loading = Image(b, info, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 60},
                                        .sizeDelta = {110, 110}},
                              "Loading", IconSprite("clock"), Color{1, 1, 1, 0.7f});
  parts.loadingGo = loading;
  loading->SetActive(false);

  // --- the card strip -------------------------------------------------------------------
  const float scale = tuning.value("stripScale", 1080.f / kViewWidth);
  GameObject* view = b.Box(body, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, -10},
                                  .sizeDelta = {kViewWidth, kViewHeight}},
                           "Viewport");
  // The strip is laid out in its own units and scaled as a whole, so the card sizes and page
  // offsets are all values before scaling. The default of 1080 / 663, about 1.63, makes the view
  // 1080 wide and about 782 high in the body's units.
  view->GetTransform().SetLocalScale({scale, scale, 1});
  GameObject* strip = b.Box(view, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f}, .sizeDelta = {0, 0}}, "Content");
  auto* stripRect = strip->GetComponent<engine::RectTransform>();
  stripRect->SetOffsetMin({0, 0});
  // The right edge starts at the second offset of page 0, and the scroller receives the same value
  // as cacheRectRight below. Change the two together, or its cached edge would differ from the
  // real one.
  stripRect->SetOffsetMax({AutoScroller::kPageOffsets[0].second, 0});
  // A clear surface under the cards catches the swipes between them.
  strip->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear()});
  // One group serves the cards of all pages, so the selection belongs to the strip and not to a
  // single page.
  auto* toggles = strip->AddComponent<engine::ToggleGroup>();

  const std::vector<engine::Json> files = WeaponFiles(weaponCount);
  const int pixels = tuning.value("cardPixels", 128);
  int index = 0;
  // Listed in page order: entry p belongs with entry p of kPageCards and of the scroller's
  // offsets. Page 5, "groupM3", is the one with six cards, so a new order here has to be made in
  // those tables too.
  static const char* kGroups[] = {"groupL", "groupL2", "groupM", "groupH", "groupM2", "groupM3",
                                  "groupM4", "groupM5", "groupM6", "groupM7", "groupL3"};
  for (int p = 0; p < AutoScroller::kPageCount; ++p) {
    // A page stands at the opposite of its scroll offset, so moving the strip by that offset
    // brings the page to the view's left edge: an offset of -700 would put the page at 700.
    const float x = -AutoScroller::kPageOffsets[static_cast<size_t>(p)].first;
    GameObject* page = b.Box(strip, {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .anchoredPosition = {x, 0},
                                     .sizeDelta = {kPageWidth, 0}},
                             kGroups[p]);
    parts.groups[static_cast<size_t>(p)] = page;
    // The last page takes whatever is left. The ten before it hold 9 * 12 + 6 = 114 cards, so 120
    // weapons leave 6 for it; with 114 or fewer it is made but stays empty.
    const int cards = p == AutoScroller::kPageCount - 1 ? std::max(0, weaponCount - index) : kPageCards[p];
    // index runs on from page to page, and its test ends the loop when the weapons run out. With
    // 22 weapons the second page gets 10 cards but is still laid out for 12, so its third row
    // starts at the left and is not centred.
    for (int slot = 0; slot < cards && index < weaponCount; ++slot, ++index)
      Card(b, page, slot, std::min(cards, kPageCards[p]), index, files[static_cast<size_t>(index)], *toggles, pixels, shop);
  }
  // The onboarding gift's marker sits on its card.
  if (engine::Transform* gift = parts.groups[0] ? parts.groups[0]->GetTransform().Find("Card4") : nullptr) {
    // Reached only with at least four weapons, as the fourth card is looked up by name on the
    // first page. Otherwise giftGo is left as it was.
    GameObject* marker = Image(b, &gift->GetGameObject(), {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {30, 24},
                                                           .sizeDelta = {40, 40}},
                               "Gift", IconSprite("gift"), theme.coinGold);
    shop.giftGo = marker;
    marker->SetActive(false);
  }

  auto* scroller = strip->AddComponent<AutoScroller>();
  scroller->rect = stripRect;
  scroller->cacheRectRight = AutoScroller::kPageOffsets[0].second;
  scroller->curve = data::Curve(tuning, "scrollCurve", engine::AnimationCurve::EaseInOut(0, 0, 0.35f, 1));
  // Taken from the curve just loaded, so the length always fits the keys; the default curve gives
  // 0.35.
  scroller->curveLenght = scroller->curve.LastKeyTime();
  scroller->swipeSens = tuning.value("swipeSens", scroller->swipeSens);
  shop.autoScroller = scroller;
}

}  // namespace thunk::scene
