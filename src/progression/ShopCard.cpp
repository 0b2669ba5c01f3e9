/*
 * Listens to one toggle on behalf of one shop and passes on only the switch to on. Rebinding first
 * drops the listener from the old toggle, so that one no longer reports here.
 */
#include "progression/ShopCard.h"

#include "engine/ui/Toggle.h"
#include "progression/ShopManager.h"

namespace thunk {

void ShopCard::Bind(ShopManager& shop, engine::Toggle& toggle) {
  if (engine::Toggle* old = toggle_.Get()) old->onValueChanged.Remove(this, &ShopCard::OnValueChanged);
  shop_ = &shop;
  toggle_ = &toggle;
  toggle.onValueChanged.Add(this, &ShopCard::OnValueChanged);
}

void ShopCard::OnEnable() { Paint(); }

void ShopCard::Paint() {
  if (!paint) return;
  auto once = std::move(paint);
  // Emptied before the call, so a Paint made from inside the painter does not run it again.
  paint = nullptr;
  once();
}

void ShopCard::OnDestroy() {
  if (engine::Toggle* toggle = toggle_.Get()) toggle->onValueChanged.Remove(this, &ShopCard::OnValueChanged);
}

void ShopCard::OnValueChanged(bool on) {
  if (!on) return;
  if (ShopManager* shop = shop_.Get()) shop->TglGroupOnChange(toggle_.Get(), true);
}

}  // namespace thunk
