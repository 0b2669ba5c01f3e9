#pragma once
// Draws a particle system in the interface: the system's particle positions are read as
// points in this graphic's box space (canvas units from the box's pivot), and each particle is
// drawn as a square of its size (canvas units) with the sprite, tinted by its colour and faded
// over its life when the system fades. The view also runs the system: the system's own
// component stays disabled so no camera draws it, and the view simulates it each frame while
// it has particles or plays. Rebuilding the mesh keeps its buffers, so a flight allocates nothing.
#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem;
struct Particle;
struct Sprite;

class UiParticleView : public Graphic {
 public:
  // The system to run and draw; its component is disabled here.
  void SetSystem(ParticleSystem* system);
  ParticleSystem* System() const { return system_.Get(); }
  void SetSprite(std::shared_ptr<Sprite> sprite);

  void Update() override;
  bool Raycast(Vector2) override { return false; }
  std::string TypeName() const override { return "UiParticleView"; }

 protected:
  void PopulateMesh(std::vector<UIVertex>& out) override;

 private:
  Ref<ParticleSystem> system_;
  std::shared_ptr<Sprite> sprite_;
  std::vector<Particle> scratch_;
  bool drewParticles_ = false;
};

}  // namespace engine
