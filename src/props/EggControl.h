#pragma once
// A tappable egg: each press pays one coin, up to 51 presses over the egg's life.
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace thunk {

class GameManager;

class EggControl : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData&) override {}
  int Count() const { return count; }

 private:
  GameManager* gm = nullptr;
  engine::Animator* animator = nullptr;
  engine::ParticleSystem* particles = nullptr;
  int count = 0;
};

}  // namespace thunk
