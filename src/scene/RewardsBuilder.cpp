/*
 * Builds the reward windows on a canvas of their own from the data in "Gui/RewardWindows" and
 * fills the body of the bank screen. BuildRewards makes the canvas, loads the data, runs a builder
 * for each control it finds, then turns the "popUps" list into windows and stores each one in the
 * control member its "field" names. BankBody lays out the offers through OfferRows and OfferTile,
 * which fill the button and label lists of BankOffers as they go. BankBody has to run before the
 * pop-up loop, because the purchase window is handed to the BankOffers component it adds.
 */
#include "scene/RewardsBuilder.h"

#include <algorithm>

#include "core/hub/ServiceProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "progression/BankOffers.h"
#include "progression/GoldenShopControl.h"
#include "progression/PremiumRewardControl.h"
#include "progression/RewardWindow.h"
#include "scene/ButtonAction.h"
#include "scene/GuiLook.h"
#include "scene/SceneData.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"
#include "scene/PopUpBuilder.h"
#include "scene/PrizeViewsBuilder.h"
#include "scene/DailyPrizeBuilder.h"
#include "scene/GachaBuilder.h"
#include "progression/GachaControl.h"
#include "progression/DailyPrizeControl.h"
#include "progression/PrizeCostControl.h"
#include "engine/runtime/World.h"
#include "scene/ScreenBuilder.h"

namespace thunk::scene {
namespace {

using engine::GameObject;

// One tile of an offer: a rounded button with its icon over its label, or, on a wide and low
// tile, beside it.
void OfferTile(ScreenBuilder& b, GameObject* parent, BankOffers& offers, int index, const engine::RectDef& rect,
               const std::string& icon, engine::Color iconColor) {
  const Theme& theme = Theme::Current();
  GameObject* tile = b.Box(parent, rect, "Offer" + std::to_string(index));
  RoundedPanel(tile, theme.screen, false);
  auto* button = tile->AddComponent<engine::Button>();
  auto* action = tile->AddComponent<ButtonAction>();
  // The index is copied and the component is held through a Ref that is tested on each press, so a
  // press does nothing once the Ref is empty.
  action->action = [ref = engine::Ref<BankOffers>(&offers), index] {
    if (ref) ref->ButtonOffer(index);
  };
  button->onClick.Add(action, &ButtonAction::Invoke);
  // A tile more than twice as wide as it is high puts its icon at the left. The 292 by 80 weapon
  // tiles do (292 > 160), while the 218 by 130 and 106 by 96 tiles stack icon over label.
  const bool beside = rect.sizeDelta.x > 2 * rect.sizeDelta.y;
  // A stacked icon takes 42% of the height, at most 64: 54.6 on a tile 130 high and about 40 on
  // one 96 high.
  const float side = beside ? 52.f : std::min(64.f, rect.sizeDelta.y * 0.42f);
  GameObject* picture =
      beside ? b.Box(tile, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                            .anchoredPosition = {14, 0}, .sizeDelta = {side, side}},
                     "Icon")
             : b.Box(tile, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                            .anchoredPosition = {0, -10}, .sizeDelta = {side, side}},
                     "Icon");
  picture->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite(icon), .color = iconColor, .raycastTarget = false});
  // The label gets what the icon leaves. Beside a 52 wide icon it is 82 narrower than the tile and
  // shifted right by 33, so a 292 wide tile has a label 210 wide. Stacked on a 130 high tile it is
  // 130 - 54.6 - 16 = 59.4 high and starts 4 above the bottom edge, ending just below the icon.
  const engine::RectDef labelRect =
      beside ? engine::RectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {(side + 14) / 2, 0},
                               .sizeDelta = {-(side + 30), -12}}
             : engine::RectDef{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 4},
                               .sizeDelta = {-12, rect.sizeDelta.y - side - 16}};
  engine::Text* label = b.Label(tile, labelRect, "Label", 40, engine::TextAnchor::MiddleCenter, theme.nonActiveColor);
  // Label would stop shrinking at half the size, 20 here; the lower limit of 14 lets long names
  // fit the small tiles.
  label->SetBestFit(true, 14, 40);
  // Both lists grow together, one entry per tile. BankBody asks for the tiles in ascending index
  // from 0 without gaps, so in lists that start empty an entry's position equals its offer index;
  // keep that order when adding rows.
  offers.buttons.push_back(button);
  offers.labels.push_back(label);
}

// Lays the offers out in rows of `perRow` tiles of `size`, from `top` down.
void OfferRows(ScreenBuilder& b, GameObject* panel, BankOffers& offers, int first, int count, int perRow,
               engine::Vector2 size, float top, float gap) {
  const Theme& theme = Theme::Current();
  const auto& all = BankOffers::All();
  // Only the gaps between tiles count, one fewer than the tiles: 4 * 218 + 3 * 12 = 908, which
  // fits the 980 wide panel.
  const float rowWidth = perRow * size.x + (perRow - 1) * gap;
  for (int n = 0; n < count; ++n) {
    const int index = first + n;
    // Tiles hang by their top centre, so x is a tile's middle and the row is centred on the panel.
    // For the 908 wide row the four tiles sit at -345, -115, 115 and 345.
    const float x = -rowWidth / 2 + size.x / 2 + static_cast<float>(n % perRow) * (size.x + gap);
    // The integer division gives the row number, and y falls by a tile and a gap for each row:
    // with 8 per row, tile 9 is in row 1, 106 below the first.
    const float y = top - static_cast<float>(n / perRow) * (size.y + gap);
    // These defaults are what a single weapon keeps; a weapons pack changes only the icon and
    // keeps the accent colour.
    std::string icon = "knife";
    engine::Color color = theme.accent;
    // The lookup has no range check, so first + count must not exceed the number of offers. The
    // calls in BankBody reach index 35 and so need at least 36 offers.
    switch (all[static_cast<size_t>(index)].kind) {
      case BankOffers::Kind::Coins: icon = "coin", color = theme.coinGold; break;
      case BankOffers::Kind::WeaponsPack: icon = "swords"; break;
      case BankOffers::Kind::NoAds: icon = "video", color = theme.negative; break;
      case BankOffers::Kind::StarterPack: icon = "gift", color = theme.positive; break;
      case BankOffers::Kind::Premium: icon = "star", color = theme.coinGold; break;
      case BankOffers::Kind::Club: icon = "trophy", color = theme.coinGold; break;
      case BankOffers::Kind::Weapon: break;
    }
    OfferTile(b, panel, offers, index,
              {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {x, y},
               .sizeDelta = size},
              icon, color);
  }
}

// The bank screen's body: the free-coins video card, then the paid offers, sold only when
// a store sells them.
void BankBody(ScreenBuilder& b, GuiManager& gui, GoldenShopControl& bank) {
  // The body is looked up by name, so the bank screen must be built, with a child called "Body",
  // before this runs. Without it neither the video card nor the offers are made.
  engine::Transform* found = gui.goldenShop ? gui.goldenShop->GetTransform().Find("Body") : nullptr;
  if (!found) {
    engine::Log::Error("[RewardsBuilder] the bank screen has no body");
    return;
  }
  const Theme& theme = Theme::Current();
  GameObject* body = &found->GetGameObject();
  GameObject* card = b.Box(body, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                  .anchoredPosition = {0, -20}, .sizeDelta = {940, 400}},
                           "FreeCoins");
  RoundedPanel(card, theme.panel, true);
  b.KeyLabel(card, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -20},
                    .sizeDelta = {-80, 80}},
             "Title", "gs_free_coins", 60, engine::TextAnchor::MiddleCenter, theme.bodyText);
  GameObject* coin = b.Box(card, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {-110, 30},
                                  .sizeDelta = {120, 120}},
                           "Coin");
  coin->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("coin"), .color = theme.coinGold, .raycastTarget = false});
  bank.coinsRewardText = b.Label(card, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                        .anchoredPosition = {80, 30}, .sizeDelta = {240, 120}},
                                 "CoinsReward", 90, engine::TextAnchor::MiddleLeft, theme.bodyText);
  engine::Button* video = BigButton(b, card, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                              .anchoredPosition = {0, 30}, .sizeDelta = {540, 130}},
                                    "ButtonGetCoinsReward", "ws_getcoins", theme.positive);
  auto* action = video->GetGameObject().AddComponent<ButtonAction>();
  action->action = [ref = engine::Ref<GoldenShopControl>(&bank)] {
    if (ref) ref->GetCoinsButtonReward();
  };
  video->onClick.Add(action, &ButtonAction::Invoke);
  bank.buttonGetCoinsReward = video;
  // The control gets the whole card here, not just the button, so switching this object off also
  // takes away the title, the coin and the amount.
  bank.buttonGetCoinsRewardGo = card;

  auto* offers = bank.GetGameObject().GetComponent<BankOffers>();
  // A BankOffers already on the bank object is reused, so the object does not end up with two of
  // them.
  if (!offers) offers = bank.GetGameObject().AddComponent<BankOffers>();
  // The card above covers 20 to 420 from the top of the body, so starting at 450 leaves a gap of
  // 30.
  GameObject* panel = b.Box(body, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                   .anchoredPosition = {0, -450}, .sizeDelta = {980, 990}},
                            "Offers");
  RoundedPanel(panel, theme.bar, false);
  // The group sits on the panel that holds the tiles and the note, so a change to it reaches them
  // all at once.
  offers->grid = panel->AddComponent<engine::CanvasGroup>();
  // Coins, then no-ads, starter, premium and club; the 16 weapon packs; the 12 weapons.
  OfferRows(b, panel, *offers, 0, 4, 4, {218, 130}, -22, 12);
  // The tops are worked out by hand from the tile sizes. The first row runs from -22 to -152, so
  // this one starts 12 lower at -164; the packs cover -306 to -508 and the four weapon rows -522
  // to -872. The note's top edge is at -888, so a taller tile or another row means moving
  // everything below it.
  OfferRows(b, panel, *offers, 4, 4, 4, {218, 130}, -164, 12);
  OfferRows(b, panel, *offers, 8, 16, 8, {106, 96}, -306, 10);
  OfferRows(b, panel, *offers, 24, 12, 3, {292, 80}, -522, 10);
  offers->noteText = b.Label(panel, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                     .anchoredPosition = {0, 18}, .sizeDelta = {-60, 84}},
                             "Note", 46, engine::TextAnchor::MiddleCenter, theme.nonActiveColor);
}

// The gift window's prize displays over the pop-up template: the weapon's picture, the coin
// amount with its light, the celebration and the coins that fly to the balance.
void GiftWindowParts(ScreenBuilder& b, RewardWindow& gift, const PopUpParts& parts, const engine::Json& data,
                     GuiManager& gui) {
  const Theme& theme = Theme::Current();
  gift.rewardWindowGo = parts.window;
  gift.typeText = parts.title;
  gift.coinsAmountText = parts.body;
  // The template's own icon is hidden because the weapon picture and the coin group built below
  // take the middle of the panel.
  if (engine::Transform* icon = parts.panel->GetTransform().Find("Icon")) icon->GetGameObject().SetActive(false);
  // The template's text shows the coin amount here, so it is moved to a strip near the bottom,
  // clear of the pictures.
  if (parts.body)
    engine::RectTransform::Of(parts.body->GetGameObject())
        ->Apply({.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 250},
                 .sizeDelta = {-100, 110}});
  gift.particlesGo = &BuildUiParticles(b, parts.window, "Particles", data::Section(data, "celebration"), "star")
                          ->GetGameObject();
  gift.bgLightGo = b.Box(parts.panel, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, 60},
                                       .sizeDelta = {640, 640}},
                         "BgLight");
  gift.bgLightGo->AddComponent<engine::UiImage>(engine::UiImageDef{
      .sprite = IconSprite("rays"), .color = engine::Color{1, 0.85f, 0.35f, 0.45f}, .raycastTarget = false});
  gift.coinsAmountGroup = b.Box(parts.panel, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                              .anchoredPosition = {0, 60}, .sizeDelta = {340, 340}},
                                "CoinsAmountGroup");
  gift.coinsAmountGroup->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("coin"), .color = theme.coinGold, .raycastTarget = false});
  gift.weaponGo = BuildWeaponPicture(b, parts.panel, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                      .anchoredPosition = {0, 70}, .sizeDelta = {560, 560}});
  gift.coinsParticlesGo =
      &BuildUiParticles(b, parts.window, "CoinsParticles", data::Section(data, "coinParticles"), "coin")->GetGameObject();
  engine::RectTransform::Of(*gift.coinsParticlesGo)->SetAnchoredPosition({0, 100});
  // Data without "giftCoins" leaves the amount the window already has.
  gift.coinsPerPrize = data.value("giftCoins", gift.coinsPerPrize);
  // Without a "curve" an empty array is passed along with the fallback, an ease from 0 to 1 over
  // 0.6.
  gift.curve = CurveOf(data.value("curve", engine::Json::array()), engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1));
  // The coins fly to the balance text of the main interface; without that text the target stays as
  // it was.
  if (gui.coinsText) gift.coinsTarget = engine::RectTransform::Of(gui.coinsText->GetGameObject());
}

}  // namespace

// The controls must be registered with ServiceProvider before this call, since they are looked up
// once here and the builder of an absent one is skipped. premium may be null.
void BuildRewards(engine::World& world, engine::Transform* parent, const engine::Json& tuning, GuiManager& gui,
                  GameManager& gameManager, PremiumRewardControl* premium) {
  engine::GameObject* canvas = world.CreateGameObject("RewardsCanvas", parent);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  // The sorting order keeps these windows above the screen controller's dimming layer; a lower
  // value could let the dimming cover them.
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 6});

  auto loaded = engine::Resources::LoadJson("Gui/RewardWindows");
  // The lookups below need an object at the root. On failure the canvas stays empty, and the bank
  // body is not built either, though it takes nothing from this data.
  if (!loaded || !loaded->is_object()) {
    engine::Log::Error("[RewardsBuilder] Gui/RewardWindows is missing: no reward windows");
    return;
  }
  ScreenBuilder b(world, tuning);
  if (PrizeCostControl* prize = world.FindObjectOfType<PrizeCostControl>(true))
    BuildPrizePopUp(world, b, *prize, gui, data::Section(*loaded, "prizePopUp"));
  if (GoldenShopControl* bank = ServiceProvider::GoldenShopControl()) BankBody(b, gui, *bank);
  if (GachaControl* gacha = ServiceProvider::GachaControl()) BuildGacha(world, b, canvas, gui, gameManager, *gacha, *loaded);
  if (DailyPrizeControl* calendar = ServiceProvider::DailyPrizeControl())
    BuildDailyPrize(b, gui, *calendar, data::Section(*loaded, "dailyPrize"), *loaded);
  // A missing "popUps" list gives an empty array, so the loop simply does not run.
  for (const engine::Json& def : loaded->value("popUps", engine::Json::array())) {
    // The window is built before its field is checked, so an entry that names no known field still
    // leaves a window on the canvas besides the logged error.
    PopUpParts parts = BuildPopUp(b, canvas, def, gui, gameManager);
    const std::string field = def.value("field", std::string());
    GoldenShopControl* bank = ServiceProvider::GoldenShopControl();
    // The bank is part of the condition, so without one these three names fall through to the
    // error at the end. The nested choice picks which member receives the window; only the earned
    // and bought gold windows also hand over their text.
    if (bank && (field == "popupEarnedGold" || field == "popupBuyGold" || field == "popupComplete")) {
      (field == "popupEarnedGold" ? bank->popupEarnedGold : field == "popupBuyGold" ? bank->popupBuyGold : bank->popupComplete) =
          parts.window;
      if (field == "popupEarnedGold") bank->earnedGold = parts.body;
      if (field == "popupBuyGold") bank->buyGold = parts.body;
    } else if (field == "purchaseWindow") {
      // Both the bank and its BankOffers are needed here; if either is absent the window is left
      // unassigned without a message.
      if (bank)
        if (auto* offers = bank->GetGameObject().GetComponent<BankOffers>()) {
          offers->purchaseWindow = parts.window;
          offers->purchaseName = parts.body;
        }
    } else if (field == "rewardWindowGo") {
      if (RewardWindow* gift = ServiceProvider::RewardWindow()) GiftWindowParts(b, *gift, parts, *loaded, gui);
    } else if (field == "premiumDailyRewardPopUp" && premium) {
      premium->premiumDailyRewardPopUp = parts.window;
      premium->premiumDailyRewardCoinsText = parts.body;
      // An entry without "coins" keeps the count the control already has.
      premium->premiumDailyReardCount = def.value("coins", premium->premiumDailyReardCount);
    } else {
      engine::Log::Error("[RewardsBuilder] reward window " + def.value("name", std::string()) + " names no field: " + field);
    }
  }
}

}  // namespace thunk::scene
