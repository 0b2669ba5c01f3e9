/*
 * Update steps the particle system and asks for a rebuild while there is something to draw or
 * clear. PopulateMesh then copies the particles into scratch_ and turns the visible ones into
 * quads. SetSystem has to come first, since it sizes scratch_. The two steps share drewParticles_,
 * which PopulateMesh sets and Update reads to ask for a last, empty mesh.
 */
#include "engine/ui/UiParticleView.h"

#include <algorithm>
#include <span>

#include "engine/effects/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"

namespace engine {

void UiParticleView::SetSystem(ParticleSystem* system) {
  system_ = system;
  if (system) {
    system->SetEnabled(false);
    // Sized here for the maximum count so that PopulateMesh need not allocate; a negative maximum
    // counts as zero.
    scratch_.resize(static_cast<size_t>(std::max(system->Main().maxParticles, 0)));
  }
  raycastTarget_ = false;
  SetVerticesDirty();
}

void UiParticleView::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}

void UiParticleView::Update() {
  ParticleSystem* system = system_.Get();
  if (!system) return;
  if (system->IsAlive()) system->Simulate(static_cast<float>(Time::DeltaTime()));
  // One more rebuild once the last particle is gone clears the drawn quads.
  if (system->ParticleCount() > 0 || drewParticles_) SetVerticesDirty();
}

void UiParticleView::PopulateMesh(std::vector<UIVertex>& out) {
  ParticleSystem* system = system_.Get();
  // Cleared before the early returns, so a pass that finds no particles ends the extra rebuilds.
  drewParticles_ = false;
  if (!system || !system->GetGameObject().ActiveInHierarchy()) return;
  const int count = system->GetParticles(std::span<Particle>(scratch_));
  if (count == 0) return;
  Vector2 uv0{0, 0}, uv1{1, 1};
  const Texture* texture = sprite_ ? sprite_->texture.get() : nullptr;
  if (texture && texture->Width() > 0 && texture->Height() > 0 && sprite_->width > 0 && sprite_->height > 0) {
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    uv0 = {sprite_->x / tw, sprite_->y / th};
    uv1 = {(sprite_->x + sprite_->width) / tw, (sprite_->y + sprite_->height) / th};
  }
  const bool fade = system->Main().fadeOut, shrink = system->Main().shrink;
  for (int i = 0; i < count; ++i) {
    const Particle& p = scratch_[static_cast<size_t>(i)];
    // The share of life left: 0.5 of 2 gives 0.25, so a shrinking particle of size 8 gets half =
    // 1. A lifetime of zero counts as full life.
    const float life = p.startLifetime > 0 ? Mathf::Clamp01(p.remainingLifetime / p.startLifetime) : 1;
    const float half = 0.5f * p.startSize * (shrink ? life : 1);
    Color color = p.startColor * color_;
    if (fade) color.a *= life;
    if (color.a <= 0 || half <= 0) continue;
    const Vector2 c{p.position.x, p.position.y};
    const Vector2 corners[4] = {{c.x - half, c.y - half}, {c.x - half, c.y + half}, {c.x + half, c.y + half}, {c.x + half, c.y - half}};
    const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
    AddQuad(out, corners, uvs, color, texture);
  }
  drewParticles_ = true;
}

}  // namespace engine
