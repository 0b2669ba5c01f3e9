#pragma once
// A weapon card of the Weapons screen: carries the card's open picture (the closed one is
// its "Background" sprite as built) and hands a tap that switches the card on to the shop.
#include <functional>
#include <memory>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
struct Sprite;
class Toggle;
}  // namespace engine

namespace thunk {

class ShopManager;

class ShopCard : public engine::Component {
 public:
  void OnEnable() override;
  void OnDestroy() override;
  // The card's toggle now reports to this shop.
  void Bind(ShopManager& shop, engine::Toggle& toggle);
  void OnValueChanged(bool on);
  // Paints the pictures now if they are not yet (the offer pop-up shows a card never seen).
  void Paint();

  std::shared_ptr<engine::Sprite> opened;
  // Paints the card's pictures the first time the card shows.
  std::function<void()> paint;

 private:
  engine::Ref<ShopManager> shop_;
  engine::Ref<engine::Toggle> toggle_;
};

}  // namespace thunk
