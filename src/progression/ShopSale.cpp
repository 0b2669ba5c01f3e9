#include "progression/ShopSale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace thunk {

namespace {
// The decimal a float was written as (0.3f reads back as 0.3, not 0.30000001).
double AsWritten(float f) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  if (ec != std::errc()) return f;
  *end = '\0';
  return std::strtod(buffer, nullptr);
}
}  // namespace

int ShopSale::SalePrice(float price, float ratio) {
  const double p = AsWritten(price);
  // Rounded to a millionth first: products of short decimals land a hair off their value.
  const double exact = std::round((p - AsWritten(ratio) * p) * 1e6) / 1e6;
  return static_cast<int>(std::trunc(exact));
}

ShopSale::Draw ShopSale::Run(ShopItems& items, engine::DateTime& lastNewSale, engine::DateTime utcNow,
                             engine::Random& random) {
  Draw draw;
  // The candidates are counted and the pick found by its rank: no list at each rebuild.
  auto candidate = [](const ShopItem& i) { return i.IsClosedSelling() && i.priceType == PriceType::InGame; };
  int candidates = 0;
  for (const ShopItem& item : items.list) candidates += candidate(item);
  ShopItem* current = items.GetNowSale();
  // A sale weapon that was bought or granted leaves the sale but still counts below.
  if (current && !current->IsClosed()) {
    current->isNowSale = false;
    draw.previous = current;
  }
  if (candidates == 0) return draw;
  if (current && engine::DateTime::SecondsBetween(lastNewSale, utcNow) <= kSaleSpanSeconds) return draw;

  int rank = random.Range(0, candidates);
  ShopItem* picked = nullptr;
  for (ShopItem& item : items.list)
    if (candidate(item) && rank-- == 0) {
      picked = &item;
      break;
    }
  if (current) {
    current->isNowSale = false;
    draw.previous = current;
  }
  picked->isNowSale = true;
  draw.drawn = picked;
  lastNewSale = utcNow;
  return draw;
}

}  // namespace thunk
