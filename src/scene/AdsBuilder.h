#pragma once
// The ads of the scene ("AdsManager" and "RewardedCrossPromoControl" in
// data/Scene/MainScene.json): the ad service's SDK key, ad units and debug flag, and the
// cross-promotion's sibling app, link and impression address.
#include "engine/json/JsonFwd.h"

namespace thunk {
class AdsManager;
class RewardedCrossPromoControl;
}  // namespace thunk

namespace thunk::scene {

void ConfigureAds(const engine::Json& tuning, AdsManager& ads);
void ConfigureCrossPromo(const engine::Json& tuning, RewardedCrossPromoControl& promo);

}  // namespace thunk::scene
