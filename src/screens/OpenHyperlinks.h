#pragma once
// Clickable links inside a rich text: a click on a link opens its identifier as an address,
// once the address passes SafeLink; the pause is locked while the browser has the player.
// A policy address that cannot be opened shows the policy in the about screen.
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace thunk {

class OpenHyperlinks : public engine::Component, public engine::IPointerClickHandler {
 public:
  void Awake() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  std::string TypeName() const override { return "OpenHyperlinks"; }

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Camera> pCamera;
};

}  // namespace thunk
