/*
 * Moves a particle system's live particles to one point by rewriting them each frame from a copy
 * taken at the start. Bind comes first: it sets the system, the curve and the buffer sizes that
 * Fly relies on. LocalTarget turns an interface element's centre into a point that Fly can take as
 * its target.
 */
#include "progression/CoinFlight.h"

#include <algorithm>
#include <span>

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

namespace thunk {

engine::Vector3 LocalTarget(engine::RectTransform& space, engine::RectTransform& target) {
  const engine::Rect r = target.GetRect();
  engine::Vector2 local;
  // A point that can't be converted gives the zero vector, so the caller still has a target.
  if (!space.CanvasToLocal(target.CanvasPoint({r.x + r.width / 2, r.y + r.height / 2}), local)) return {};
  return {local.x, local.y, 0};
}

void CoinFlight::Bind(engine::ParticleSystem* system, engine::AnimationCurve curve) {
  system_ = system;
  curve_ = std::move(curve);
  curveLength_ = curve_.LastKeyTime();
  const size_t size = system ? static_cast<size_t>(std::max(system->Main().maxParticles, 0)) : 0;
  // Both buffers hold maxParticles entries, so the particles read by Fly fit without growing them.
  particles_.resize(size);
  from_.resize(size);
}

engine::Task CoinFlight::Fly(engine::Vector3 target) {
  engine::ParticleSystem* system = system_.Get();
  if (!system) co_return;
  flying_ = true;
  const int count = system->GetParticles(std::span<engine::Particle>(from_));
  const double start = engine::Time::Now();
  for (;;) {
    const float t = static_cast<float>(engine::Time::Now() - start);
    if (t > curveLength_) break;
    const float k = engine::Mathf::Clamp01(curve_.Evaluate(t));
    for (int i = 0; i < count; ++i) {
      engine::Particle& p = particles_[static_cast<size_t>(i)];
      // Starts from the saved particle each frame, so k is the share of the whole way: from 0 to
      // 100, a k of 0.25 gives 25, whatever the frame rate.
      p = from_[static_cast<size_t>(i)];
      p.position = engine::Vector3::Lerp(p.position, target, k);
      p.velocity = {};
      // Keeps the particle alive for the whole way.
      p.remainingLifetime = p.startLifetime;
    }
    if (system_) system_->SetParticles(std::span<const engine::Particle>(particles_.data(), static_cast<size_t>(count)));
    co_await engine::NextFrame();
    // The system can be destroyed during the wait; the plain pointer used after the loop relies on
    // this test.
    if (!system_) co_return;
  }
  for (int i = 0; i < count; ++i) {
    engine::Particle& p = particles_[static_cast<size_t>(i)];
    p = from_[static_cast<size_t>(i)];
    p.position = target;
    p.velocity = {};
    p.startColor = {1, 1, 1, 0};
  }
  system->SetParticles(std::span<const engine::Particle>(particles_.data(), static_cast<size_t>(count)));
  flying_ = false;
}

}  // namespace thunk
