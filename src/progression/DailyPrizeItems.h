#pragma once
// The daily prize calendar's asset "DailyPrize/DailyPrizeItems": four colours and one row per
// day cell, in calendar order. A weapon row must name a weapon of the daily-gift set (catalogue
// indexes 60 to 65); one outside it is refused at load, logged, and its cell pays its coins.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/json/JsonFwd.h"
#include "engine/math/Color.h"
#include "progression/PrizeParams.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class UiImage;
struct Sprite;
}  // namespace engine

namespace thunk {

struct DailyPrizeItem {
  PrizeType type = PrizeType::Money;
  std::shared_ptr<engine::Sprite> knifeSprite, moneySprite;
  int moneyAmount = 0;
  int knifeIndex = 0;
  // The cell's parts, bound when the calendar is created.
  engine::Ref<engine::UiImage> giftImage, borderImage, maskImage, checkImage, arrowImage;
  engine::Ref<engine::Text> coinsCountText, statusText;
  engine::Ref<engine::GameObject> glowGo;
  engine::Ref<engine::Animator> animator;
};

struct DailyPrizeItems {
  static constexpr int kFirstGiftWeapon = 60, kLastGiftWeapon = 65;

  engine::Color whiteFullColor = engine::Color::White();
  engine::Color whiteAlphaColor{1, 1, 1, 0.45f};
  engine::Color greenFullColor{0.35f, 0.85f, 0.4f, 1};
  engine::Color goldColorFull{1, 0.8f, 0.2f, 1};
  std::vector<DailyPrizeItem> list;

  DailyPrizeItem& operator[](int index) { return list[static_cast<size_t>(index)]; }
  int Length() const { return static_cast<int>(list.size()); }

  // Reads the asset's JSON; a bad row is logged and kept as coins.
  static DailyPrizeItems FromJson(const engine::Json& json);
  // Loads "DailyPrize/DailyPrizeItems"; an empty calendar (logged) when it is missing.
  static DailyPrizeItems Load();
};

}  // namespace thunk
