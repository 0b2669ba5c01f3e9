/*
 * Turns the calendar's JSON into a list of day cells, falling back on defaults where the data
 * can't be used. Load fetches the asset and hands it to FromJson, which fills the colours and then
 * adds one cell per row. Bad rows are kept as coin cells, since a claim finds its cell by position
 * and a dropped row would move the later prizes.
 */
#include "progression/DailyPrizeItems.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {

namespace {

// Needs at least three entries, all numbers, otherwise the whole fallback is used; a fourth is the
// alpha, so [1, 0.5, 0] gives an opaque colour.
engine::Color ColorAt(const engine::Json& json, const char* key, engine::Color fallback) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_array() || it->size() < 3) return fallback;
  for (const auto& v : *it)
    if (!v.is_number()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), it->size() > 3 ? (*it)[3].get<float>() : 1.f};
}

}  // namespace

DailyPrizeItems DailyPrizeItems::FromJson(const engine::Json& json) {
  DailyPrizeItems items;
  if (!json.is_object()) return items;
  items.whiteFullColor = ColorAt(json, "whiteFullColor", items.whiteFullColor);
  items.whiteAlphaColor = ColorAt(json, "whiteAlphaColor", items.whiteAlphaColor);
  items.greenFullColor = ColorAt(json, "greenFullColor", items.greenFullColor);
  items.goldColorFull = ColorAt(json, "goldColorFull", items.goldColorFull);
  int row = 0;
  for (const engine::Json& entry : json.value("list", engine::Json::array())) {
    DailyPrizeItem item;
    if (entry.is_object()) {
      // Only type 0 is a weapon; a missing type or another number pays coins.
      item.type = entry.value("type", 1) == 0 ? PrizeType::Knife : PrizeType::Money;
      item.moneyAmount = std::max(entry.value("moneyAmount", 0), 0);
      item.knifeIndex = entry.value("knifeIndex", 0);
      if (item.type == PrizeType::Knife && (item.knifeIndex < kFirstGiftWeapon || item.knifeIndex > kLastGiftWeapon)) {
        engine::Log::Error("[DailyPrizeItems] row " + std::to_string(row) + ": weapon " + std::to_string(item.knifeIndex) +
                           " is not a daily gift (60 to 65); the cell pays its " + std::to_string(item.moneyAmount) +
                           " coins");
        item.type = PrizeType::Money;
      }
    } else {
      engine::Log::Error("[DailyPrizeItems] row " + std::to_string(row) + " is not a record");
    }
    // A row that is not a record still adds a default cell: coins, amount 0.
    items.list.push_back(std::move(item));
    ++row;
  }
  return items;
}

DailyPrizeItems DailyPrizeItems::Load() {
  auto loaded = engine::Resources::LoadJson("DailyPrize/DailyPrizeItems");
  if (!loaded || !loaded->is_object()) {
    engine::Log::Error("[DailyPrizeItems] DailyPrize/DailyPrizeItems is missing: the calendar is empty");
    return {};
  }
  return FromJson(*loaded);
}

}  // namespace thunk
