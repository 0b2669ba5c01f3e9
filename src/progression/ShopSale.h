#pragma once
// The daily sale: one closed coin weapon at a time sells at a fraction off its price; a new
// one is drawn when the last was bought or granted, or after 24 hours.
#include "engine/random/Random.h"
#include "engine/time/DateTime.h"
#include "progression/ShopItems.h"

namespace thunk {

class ShopSale {
 public:
  static constexpr double kSaleSpanSeconds = 24 * 3600.0;

  // Price less ratio times price, truncated to whole coins. Worked in decimals, so 150 at
  // 0.3 sells at 105 although 0.3 has no exact binary form.
  static int SalePrice(float price, float ratio);

  struct Draw {
    ShopItem* previous = nullptr;  // the sale weapon whose flag was cleared
    ShopItem* drawn = nullptr;     // the new sale weapon, or none
  };
  // The draw of a list rebuild. lastNewSale is the UTC time of the last draw.
  static Draw Run(ShopItems& items, engine::DateTime& lastNewSale, engine::DateTime utcNow, engine::Random& random);
};

}  // namespace thunk
