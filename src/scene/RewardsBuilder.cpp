#include "scene/RewardsBuilder.h"

#include "core/hub/ServiceProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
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

// The bank screen's body: the free-coins video card, then the paid offers, shown but not
// sold (no store in this build).
void BankBody(ScreenBuilder& b, GuiManager& gui, GoldenShopControl& bank) {
  engine::Transform* found = gui.goldenShop ? gui.goldenShop->GetTransform().Find("Body") : nullptr;
  if (!found) {
    engine::Log::Error("[RewardsBuilder] the bank screen has no body");
    return;
  }
  const Theme& theme = Theme::Current();
  GameObject* body = &found->GetGameObject();
  GameObject* card = b.Box(body, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                  .anchoredPosition = {0, -40}, .sizeDelta = {920, 520}},
                           "FreeCoins");
  RoundedPanel(card, theme.panel, true);
  b.KeyLabel(card, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -30},
                    .sizeDelta = {-80, 90}},
             "Title", "gs_free_coins", 64, engine::TextAnchor::MiddleCenter, theme.bodyText);
  GameObject* coin = b.Box(card, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {-120, 20},
                                  .sizeDelta = {140, 140}},
                           "Coin");
  coin->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("coin"), .color = theme.coinGold, .raycastTarget = false});
  bank.coinsRewardText = b.Label(card, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                        .anchoredPosition = {80, 20}, .sizeDelta = {260, 130}},
                                 "CoinsReward", 96, engine::TextAnchor::MiddleLeft, theme.bodyText);
  engine::Button* video = BigButton(b, card, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                              .anchoredPosition = {0, 40}, .sizeDelta = {560, 150}},
                                    "ButtonGetCoinsReward", "ws_getcoins", theme.positive);
  auto* action = video->GetGameObject().AddComponent<ButtonAction>();
  action->action = [ref = engine::Ref<GoldenShopControl>(&bank)] {
    if (ref) ref->GetCoinsButtonReward();
  };
  video->onClick.Add(action, &ButtonAction::Invoke);
  bank.buttonGetCoinsReward = video;
  bank.buttonGetCoinsRewardGo = card;

  GameObject* offers = b.Box(body, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                    .anchoredPosition = {0, -600}, .sizeDelta = {920, 560}},
                             "Offers");
  RoundedPanel(offers, theme.bar, false);
  const int packs[] = {5000, 25000, 50000, 100000};
  for (int i = 0; i < 4; ++i) {
    GameObject* row = b.Box(offers, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                     .anchoredPosition = {0, -30.f - 100.f * static_cast<float>(i)}, .sizeDelta = {-60, 90}},
                            "Pack" + std::to_string(i + 1));
    GameObject* icon = b.Box(row, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {50, 0},
                                   .sizeDelta = {70, 70}},
                             "Coin");
    icon->AddComponent<engine::UiImage>(
        engine::UiImageDef{.sprite = IconSprite("coin"), .color = theme.nonActiveColor, .raycastTarget = false});
    b.Label(row, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {60, 0}, .sizeDelta = {-140, 0}}, "Amount",
            56, engine::TextAnchor::MiddleLeft, theme.nonActiveColor)
        ->SetText(std::to_string(packs[i]));
  }
  b.KeyLabel(offers, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 30},
                      .sizeDelta = {-60, 100}},
             "NotSold", "gs_not_sold", 50, engine::TextAnchor::MiddleCenter, theme.nonActiveColor);
}

// The gift window's prize displays over the pop-up template: the weapon's picture, the coin
// amount with its light, the celebration and the coins that fly to the balance.
void GiftWindowParts(ScreenBuilder& b, RewardWindow& gift, const PopUpParts& parts, const engine::Json& data,
                     GuiManager& gui) {
  const Theme& theme = Theme::Current();
  gift.rewardWindowGo = parts.window;
  gift.typeText = parts.title;
  gift.coinsAmountText = parts.body;
  if (engine::Transform* icon = parts.panel->GetTransform().Find("Icon")) icon->GetGameObject().SetActive(false);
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
  gift.coinsPerPrize = data.value("giftCoins", gift.coinsPerPrize);
  gift.curve = CurveOf(data.value("curve", engine::Json::array()), engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1));
  if (gui.coinsText) gift.coinsTarget = engine::RectTransform::Of(gui.coinsText->GetGameObject());
}

}  // namespace

void BuildRewards(engine::World& world, engine::Transform* parent, const engine::Json& tuning, GuiManager& gui,
                  GameManager& gameManager, PremiumRewardControl* premium) {
  engine::GameObject* canvas = world.CreateGameObject("RewardsCanvas", parent);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 6});

  auto loaded = engine::Resources::LoadJson("Gui/RewardWindows");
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
  for (const engine::Json& def : loaded->value("popUps", engine::Json::array())) {
    PopUpParts parts = BuildPopUp(b, canvas, def, gui, gameManager);
    const std::string field = def.value("field", std::string());
    GoldenShopControl* bank = ServiceProvider::GoldenShopControl();
    if (bank && (field == "popupEarnedGold" || field == "popupBuyGold" || field == "popupComplete")) {
      (field == "popupEarnedGold" ? bank->popupEarnedGold : field == "popupBuyGold" ? bank->popupBuyGold : bank->popupComplete) =
          parts.window;
      if (field == "popupEarnedGold") bank->earnedGold = parts.body;
      if (field == "popupBuyGold") bank->buyGold = parts.body;
    } else if (field == "rewardWindowGo") {
      if (RewardWindow* gift = ServiceProvider::RewardWindow()) GiftWindowParts(b, *gift, parts, *loaded, gui);
    } else if (field == "premiumDailyRewardPopUp" && premium) {
      premium->premiumDailyRewardPopUp = parts.window;
      premium->premiumDailyRewardCoinsText = parts.body;
      premium->premiumDailyReardCount = def.value("coins", premium->premiumDailyReardCount);
    } else {
      engine::Log::Error("[RewardsBuilder] reward window " + def.value("name", std::string()) + " names no field: " + field);
    }
  }
}

}  // namespace thunk::scene
