/*
 * Builds the body of the daily prize screen and hands the finished pieces to DailyPrizeControl
 * through its public fields. The prize list is loaded into the control first; then its items get
 * their sprites and a cell is laid out for each. Two layers fill the body, the calendar and after
 * it the reveal, which as the later sibling lies on top. Clicks return to the control through
 * ButtonAction components that hold a checked reference. Several buttons and panels share one
 * place, so the last step hides the ones that must not show at the start.
 */
#include "scene/DailyPrizeBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/DailyPrizeControl.h"
#include "progression/DailyPrizeTimer.h"
#include "scene/AnimationData.h"
#include "scene/ButtonAction.h"
#include "scene/GuiLook.h"
#include "scene/PrizeViewsBuilder.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "scene/WeaponCardPainter.h"
#include "scene/WeaponPreviewBuilder.h"
#include "screens/GuiManager.h"

namespace thunk::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;

// Anchors on the parent's corners with no size difference give exactly the parent's rectangle.
// With the same anchors a negative sizeDelta is an inset: {-14, -14} leaves 7 units free on each
// side.
const RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// The method pointer is stored next to a Ref that is tested at click time, so a click that comes
// after the control is gone does nothing. The ButtonAction is put on the button's own object, so
// the listener and the button belong to the same object.
void Bind(engine::Button& button, DailyPrizeControl& control, void (DailyPrizeControl::*method)()) {
  auto* action = button.GetGameObject().AddComponent<ButtonAction>();
  action->action = [ref = engine::Ref<DailyPrizeControl>(&control), method] {
    if (ref) (ref.Get()->*method)();
  };
  button.onClick.Add(action, &ButtonAction::Invoke);
}

// Pictures made here take no raycasts, so they can lie over a button without catching its taps.
// The sprite may be null, as it is for a cell's GiftImage.
engine::UiImage* Image(ScreenBuilder& b, GameObject* parent, const RectDef& rect, const std::string& name,
                       std::shared_ptr<engine::Sprite> sprite, Color color) {
  GameObject* object = b.Box(parent, rect, name);
  return object->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = std::move(sprite), .color = color, .raycastTarget = false});
}

// The weapon's card picture, painted once.
std::shared_ptr<engine::Sprite> WeaponSprite(const engine::Json& weapon, int index) {
  auto texture = std::make_shared<engine::Texture>(160, 160, Color::Clear());
  texture->name = "DailyPrizeWeapon" + std::to_string(index);
  // A weapon entry that is not a JSON object leaves the texture fully transparent, so the caller
  // still gets a valid sprite.
  if (weapon.is_object()) PaintWeaponCard(texture->image, WeaponCardPicture(weapon).open);
  texture->Apply();
  auto sprite = engine::Sprite::Create(texture);
  sprite->name = texture->name;
  return sprite;
}

// One day cell with its named parts.
void Cell(ScreenBuilder& b, GameObject* grid, int i, int columns, const engine::Json& tuning, bool weapon, bool last) {
  const engine::Vector2 size = data::Vec2(tuning, "cellSize", {190, 250});
  const float gap = data::Float(tuning, "cellGap", 16);
  // Days fill the rows from the left: with 5 columns, index 7 lands in row 1, column 2, and is
  // named "Day8".
  const int row = i / columns, column = i % columns;
  // Width of a full row, used to centre the grid: 5 cells of 190 with gaps of 16 make 5 * 190 + 4
  // * 16 = 1014, so column 0 starts at x = -507. Column 2 starts at -507 + 2 * 206 = -95, which
  // puts a 190 wide cell right in the middle. A short last row keeps these columns and is not
  // centred on its own.
  const float width = static_cast<float>(columns) * size.x + static_cast<float>(columns - 1) * gap;
  GameObject* cell = b.Box(grid, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0, 1},
                                  .anchoredPosition = {-width / 2 + static_cast<float>(column) * (size.x + gap),
                                                       -static_cast<float>(row) * (size.y + gap)},
                                  .sizeDelta = size},
                           "Day" + std::to_string(i + 1));
  const Theme& theme = Theme::Current();
  // The parts of a cell are added from back to front. The shadow comes first, reaching 10 units
  // past the cell on each side and shifted 8 down, so it shows mostly below.
  GameObject* shadow = b.Box(cell, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, -8}, .sizeDelta = {20, 20}},
                             "Shadow");
  shadow->AddComponent<engine::UiImage>(engine::UiImageDef{
      .sprite = ShadowSprite(), .color = theme.shadow, .raycastTarget = false, .type = engine::ImageType::Sliced});
  GameObject* border = b.Box(cell, kFill, "BorderImage");
  RoundedPanel(border, Color::White(), false);
  // The border and the face are taken out of raycasts after RoundedPanel has made their images, so
  // a day cell does not catch taps.
  border->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  auto* pulse = border->AddComponent<engine::Animator>();
  pulse->SetController(GuiAnimation("DailyCell"));
  // The face covers the middle of the border and leaves a frame 7 units wide, which is what
  // remains visible of BorderImage.
  GameObject* face = b.Box(cell, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-14, -14}}, "Face");
  RoundedPanel(face, theme.bar, false);
  face->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  // The glow has to be added before GiftImage to lie behind it. Both share a centre, and at 176
  // against 112 the rays stick out around the picture.
  if (weapon)
    Image(b, cell, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, 30}, .sizeDelta = {176, 176}},
          "Glow", IconSprite("rays"), Color{1, 0.93f, 0.55f, 0.3f});
  // Starts without a sprite: the pictures are kept in the prize items, not passed to the cell.
  Image(b, cell, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, 30}, .sizeDelta = {112, 112}},
        "GiftImage", nullptr, Color::White());
  engine::Text* coins = b.Label(cell, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                       .anchoredPosition = {0, 58}, .sizeDelta = {-20, 52}},
                                "CoinsCountText", 44, engine::TextAnchor::MiddleCenter, Color::White());
  UseDisplayFont(coins);
  b.Label(cell, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 12},
                 .sizeDelta = {-24, 44}},
          "StatusText", 34, engine::TextAnchor::MiddleCenter, Color::White());
  // The mask has the inset of the face and comes after the picture and texts, so it darkens them
  // but leaves the border bright. CheckImage is added later still and stays undimmed.
  Image(b, cell, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-14, -14}}, "MaskImage", RoundedSprite(),
        Color{0.05f, 0.06f, 0.14f, 0.55f})
      ->SetType(engine::ImageType::Sliced);
  Image(b, cell, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, 30}, .sizeDelta = {104, 104}},
        "CheckImage", IconSprite("check"), theme.positive);
  // The arrow hangs on the cell's right edge, centred 2 units past the middle of the gap: with a
  // gap of 16 that is x = 10. The final day has no next one to point to.
  if (!last)
    Image(b, cell, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {gap / 2 + 2, 0}, .sizeDelta = {30, 30}},
          "ArrowImage", IconSprite("play"), Color::White());
}

}  // namespace

void BuildDailyPrize(ScreenBuilder& b, GuiManager& gui, DailyPrizeControl& control, const engine::Json& tuning,
                     const engine::Json& rewards) {
  // The screen and its "Body" child have to exist before this call. Without them the function logs
  // an error and returns with the control untouched.
  engine::Transform* found = gui.dailyPrize ? gui.dailyPrize->GetTransform().Find("Body") : nullptr;
  if (!found) {
    engine::Log::Error("[DailyPrizeBuilder] the daily prize screen has no body");
    return;
  }
  const Theme& theme = Theme::Current();
  GameObject* body = &found->GetGameObject();
  control.prizeData = DailyPrizeItems::Load();
  const int n = control.prizeData.Length();
  // Cell divides by this count, so the tuning has to give at least 1.
  const int columns = tuning.value("columns", 5);

  // The calendar; "giftExit" sends it away for the reveal.
  GameObject* calendar = b.Box(body, kFill, "Calendar");
  // The group and the animator sit on the calendar root, so they cover the grid, the daily text,
  // both buttons and the timer, but not the reveal, which is a sibling.
  calendar->AddComponent<engine::CanvasGroup>();
  auto* calendarAnimator = calendar->AddComponent<engine::Animator>();
  calendarAnimator->SetController(GuiAnimation("DailyPrize"));
  control.dailyPrizeAnimator = calendarAnimator;
  GameObject* grid = b.Box(calendar, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                      .anchoredPosition = {0, data::Float(tuning, "gridTop", -40)}, .sizeDelta = {1000, 1200}},
                           "AllGifts");
  control.allGifts = grid;
  std::vector<engine::Json> weapons;
  for (int i = 0; i < n; ++i) {
    // Taken by reference on purpose: the sprites set below must land in the control's own list,
    // not in a copy.
    DailyPrizeItem& item = control.prizeData[i];
    item.moneySprite = IconSprite("coin");
    if (item.type == PrizeType::Knife) {
      // The weapon files are read at the first knife prize and reused for later ones; a list
      // without knives reads none. The + 1 turns the last gift index into a count. An item's
      // knifeIndex must lie inside the returned list, because it is not checked here.
      if (weapons.empty()) weapons = WeaponFiles(DailyPrizeItems::kLastGiftWeapon + 1);
      item.knifeSprite = WeaponSprite(weapons[static_cast<size_t>(item.knifeIndex)], item.knifeIndex);
    }
    Cell(b, grid, i, columns, tuning, item.type == PrizeType::Knife, i == n - 1);
  }
  GameObject* daily = b.Box(calendar, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                       .anchoredPosition = {0, 330}, .sizeDelta = {-120, 110}},
                            "DailyText");
  b.KeyLabel(daily, kFill, "Text", "dp_text", 50, engine::TextAnchor::MiddleCenter, Color::White());
  control.dailyTextGo = daily;
  engine::Button* get = BigButton(b, calendar, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                                .anchoredPosition = {0, 120}, .sizeDelta = {560, 170}},
                                  "ButtonGet", "dp_get", theme.positive);
  Bind(*get, control, &DailyPrizeControl::ButtonCollectGift);
  control.buttonGet = &get->GetGameObject();
  // OK takes exactly the place of Get, so the two must not be shown together. Get is left active
  // at the end of this function and OK is hidden.
  engine::Button* ok = BigButton(b, calendar, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                               .anchoredPosition = {0, 120}, .sizeDelta = {560, 170}},
                                 "ButtonOk", "pp_ok", theme.accent);
  Bind(*ok, control, &DailyPrizeControl::ButtonOk);
  control.buttonOk = &ok->GetGameObject();

  // The view mode's countdown: hours, minutes, seconds.
  GameObject* timer = b.Box(calendar, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                       .anchoredPosition = {0, 320}, .sizeDelta = {760, 120}},
                            "Timer");
  RoundedPanel(timer, Color{0, 0, 0, 0.3f}, false);
  b.KeyLabel(timer, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {-20, 0}}, "Next", "dp_next", 44,
             engine::TextAnchor::MiddleRight, Color::White());
  auto* countdown = timer->AddComponent<DailyPrizeTimer>();
  const char* names[] = {"H", "M", "S"};
  engine::Text* parts[3] = {};
  for (int k = 0; k < 3; ++k) {
    // The three numbers stand at x = 70, 180 and 290 from the timer's centre, in the right half,
    // beside the "Next" caption that fills the left half.
    parts[k] = b.Label(timer, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                               .anchoredPosition = {70.f + 110.f * static_cast<float>(k), 0}, .sizeDelta = {90, 90}},
                       names[k], 60, engine::TextAnchor::MiddleCenter, theme.coinGold);
    UseDisplayFont(parts[k]);
    // Two colons for three numbers, each midway between its neighbours: (70 + 180) / 2 = 125, and
    // then 235.
    if (k < 2)
      b.Label(timer, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                      .anchoredPosition = {125.f + 110.f * static_cast<float>(k), 4}, .sizeDelta = {30, 90}},
              "Colon", 60, engine::TextAnchor::MiddleCenter, theme.coinGold)
          ->SetText(":");
  }
  // The indices follow the order of names above: 0 is H, 1 is M, 2 is S.
  countdown->textH = parts[0];
  countdown->textM = parts[1];
  countdown->textS = parts[2];
  countdown->dailyPrizeControl = &control;
  control.timerGo = timer;

  // The reveal over the calendar.
  GameObject* reveal = b.Box(body, kFill, "Reveal");
  // The celebration particles are the first child of the reveal, so the light, texts and prizes
  // built after them lie in front.
  control.particlesGo = &BuildUiParticles(b, reveal, "Particles", data::Section(rewards, "celebration"), "star")->GetGameObject();
  control.bgLightGo = &Image(b, reveal, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, 160},
                                         .sizeDelta = {760, 760}},
                             "BgLight", IconSprite("rays"), Color{1, 0.95f, 0.6f, 0.28f})
                           ->GetGameObject();
  control.bgLightGo->SetActive(false);
  control.typeText = b.Label(reveal, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -60},
                                      .sizeDelta = {-100, 140}},
                             "TypeText", 96, engine::TextAnchor::MiddleCenter, theme.coinGold);
  UseDisplayFont(control.typeText.Get());
  // Emptied so that no text shows before the control sets the prize's type.
  control.typeText->SetText("");

  GameObject* coins = b.Box(reveal, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .anchoredPosition = {0, 160},
                                     .sizeDelta = {420, 420}},
                            "CoinsAmountGroup");
  Image(b, coins, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Coin", IconSprite("coin"), theme.coinGold);
  // Hung by its top edge 70 units under the coin, and wider than the 420 unit group, so that long
  // amounts fit.
  control.coinsAmountText = b.Label(coins, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 1},
                                            .anchoredPosition = {0, -70}, .sizeDelta = {600, 150}},
                                    "CoinsAmountText", 120, engine::TextAnchor::MiddleCenter, Color::White());
  UseDisplayFont(control.coinsAmountText.Get());
  auto* coinsAnimator = coins->AddComponent<engine::Animator>();
  coinsAnimator->SetController(GuiAnimation("PrizeCoins"));
  control.coinsAnimator = coinsAnimator;
  control.coinsAmountGroup = coins;
  // Switched off after its animator has its controller and the control has its references.
  coins->SetActive(false);

  // The weapon is centred on the same point as the coin group and the light, (0, 160), so either
  // prize appears in front of the rays.
  GameObject* weapon = BuildWeaponPicture(b, reveal, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                      .anchoredPosition = {0, 160}, .sizeDelta = {700, 700}});
  auto* weaponsAnimator = weapon->AddComponent<engine::Animator>();
  weaponsAnimator->SetController(GuiAnimation("PrizeWeapon"));
  control.weaponsAnimator = weaponsAnimator;
  control.weaponGo = weapon;

  control.coinsParticlesGo =
      &BuildUiParticles(b, reveal, "CoinsParticles", data::Section(rewards, "coinParticles"), "coin")->GetGameObject();
  // Moves the emitter to the coin's centre, so the coins seem to come out of the prize picture.
  engine::RectTransform::Of(*control.coinsParticlesGo)->SetAnchoredPosition({0, 160});
  // The control's present value is the fallback, so a missing key leaves its default in force.
  control.coinsPerPrize = rewards.value("giftCoins", control.coinsPerPrize);
  // A missing curve becomes an empty array, for which the fallback is supplied: an ease from 0 to
  // 1 over 0.6 seconds.
  control.curve = CurveOf(rewards.value("curve", engine::Json::array()), engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1));
  if (gui.coinsText) control.coinsTarget = engine::RectTransform::Of(gui.coinsText->GetGameObject());

  // The take buttons fade in after a pause.
  GameObject* take = b.Box(reveal, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 80},
                                    .sizeDelta = {0, 420}},
                           "TakeButtons");
  control.takeRewardButtonCanvasGroup = take->AddComponent<engine::CanvasGroup>();
  control.takeRewardButtonPauseValue = data::Float(tuning, "takeRewardButtonPause", 1);
  control.takeRewardButtonSpeedValue = data::Float(tuning, "takeRewardButtonSpeed", 2);
  // In the 420 high group the upper button covers heights 250 to 420 and the lower one 20 to 160,
  // which leaves 90 units between them. The upper place is shared by the X3 button, the loading
  // panel and the weapon button, so one of them at a time should be active.
  const RectDef upper{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, 0},
                      .sizeDelta = {600, 170}};
  const RectDef lower{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 20},
                      .sizeDelta = {460, 140}};
  engine::Button* x3 = BigButton(b, take, upper, "ButtonCollectX3", "dp_x3", theme.positive);
  Bind(*x3, control, &DailyPrizeControl::ButtonGetGiftX3);
  control.buttonCollectX3 = &x3->GetGameObject();
  GameObject* loading = b.Box(take, upper, "Loading");
  RoundedPanel(loading, Color{0, 0, 0, 0.3f}, false);
  Image(b, loading, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {80, 0}, .sizeDelta = {90, 90}},
        "Clock", IconSprite("clock"), theme.nonActiveColor);
  b.KeyLabel(loading, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {50, 0}, .sizeDelta = {-140, 0}}, "Text",
             "dp_loading", 48, engine::TextAnchor::MiddleCenter, theme.nonActiveColor);
  control.loadingGo = loading;
  engine::Button* small = BigButton(b, take, lower, "ButtonCollectSmall", "gw_take", theme.accent);
  Bind(*small, control, &DailyPrizeControl::ButtonGetGift);
  control.buttonCollectSmall = &small->GetGameObject();
  // Calls the same method as the small button; what differs is the place, the name and the colour.
  engine::Button* collectWeapon = BigButton(b, take, upper, "ButtonCollectWeapon", "gw_take", theme.positive);
  Bind(*collectWeapon, control, &DailyPrizeControl::ButtonGetGift);
  control.buttonCollectWeapon = &collectWeapon->GetGameObject();
  // Hiding comes last, when the control already holds its references to these objects. It can then
  // switch on the ones that fit the current prize or mode.
  for (GameObject* go : {control.buttonCollectX3.Get(), control.loadingGo.Get(), control.buttonCollectSmall.Get(),
                         control.buttonCollectWeapon.Get(), control.buttonOk.Get(), control.timerGo.Get()})
    go->SetActive(false);
}

}  // namespace thunk::scene
