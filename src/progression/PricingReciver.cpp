/*
 * Animation events are matched by name against a table whose single entry leads to GetPricing;
 * until Awake has fetched the game manager, that event does nothing.
 */
#include "progression/PricingReciver.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"

namespace thunk {

namespace {

const engine::AnimationEventTable<PricingReciver> kEvents{{"GetPricing", &PricingReciver::GetPricing}};

}  // namespace

void PricingReciver::Awake() { gm = ServiceProvider::GameManager(); }

void PricingReciver::GetPricing() {
  if (gm) gm->SetPricing();
}

bool PricingReciver::ReceiveAnimationEvent(const engine::AnimationEvent& event) { return kEvents.Call(*this, event); }

}  // namespace thunk
