/*
 * Simulates particles in a fixed array and turns them into one mesh of quads when drawn. The first
 * count_ entries of pool_ are the live ones, and spawning, ageing, copying and drawing all work on
 * that front part. Simulate first ages and moves what is alive, then, while playing, emits by rate
 * and by burst through Spawn, which Emit also uses. CollectDraws rebuilds the mesh from the live
 * particles for the view it is given, so the quads face that camera.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/object/GameObject.h"

namespace engine {
namespace {

// A soft round dot shared by every system without a texture of its own.
std::shared_ptr<Texture> DefaultParticleTexture() {
  // Built on the first call and kept, so the systems that use it share one texture.
  static std::shared_ptr<Texture> texture = [] {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture>(kSize, kSize, Color::Clear());
    t->name = "ParticleDot";
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Maps pixel centres to -1..1 on both axes: x = 0 gives -0.96875 and x = 31 gives 0.96875,
        // so the dot is symmetric.
        const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Fully opaque up to two thirds of the radius, then a straight fall to 0 at the rim; the
        // corners, with d above 1, clamp to 0.
        const float a = Mathf::Clamp01((1 - d) * 3);
        t->image.SetPixel(x, y, {1, 1, 1, a});
      }
    return t;
  }();
  return texture;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSystemDef def) : def_(std::move(def)), random_(def_.seed) {
  // A negative count would turn into a huge size_t in the resize below. From here on the size of
  // pool_ is the limit, so changing maxParticles through Main() does not resize it.
  def_.maxParticles = std::max(def_.maxParticles, 0);
  pool_.resize(static_cast<size_t>(def_.maxParticles));
  mesh_.positions.reserve(pool_.size() * 4);
  mesh_.uvs.reserve(pool_.size() * 4);
  mesh_.colors.reserve(pool_.size() * 4);
  mesh_.normals.reserve(pool_.size() * 4);
  mesh_.indices.reserve(pool_.size() * 6);
  // Simulate walks the bursts with nextBurst_ and stops at the first one not yet due, so they must
  // be in time order.
  std::sort(def_.bursts.begin(), def_.bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  materials_.push_back(Material::Create({.name = "Particles",
                                         .texture = def_.texture ? def_.texture : DefaultParticleTexture(),
                                         .lit = false,
                                         .blend = def_.blend == BlendMode::Opaque ? BlendMode::Alpha : def_.blend,
                                         .doubleSided = true}));
  ownsInstance_ = true;
}

void ParticleSystem::Awake() {
  if (def_.playOnAwake) Play();
}

// Resets the cycle only: living particles stay, and random_ carries on from where it was instead
// of starting again at the seed.
void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { count_ = 0; }

// A max at or below the min means a fixed value, and then no random number is used up. With the
// default startSpeed 5 and startSpeedMax 0 the result is 5.
float ParticleSystem::Draw(float lo, float hi) { return hi > lo ? random_.Range(lo, hi) : lo; }

void ParticleSystem::Spawn(const EmitParams* params) {
  // When the pool is full the new particle is dropped and the living ones are left alone.
  if (count_ >= static_cast<int>(pool_.size())) return;
  Particle& p = pool_[static_cast<size_t>(count_++)];
  const Transform& t = GetTransform();
  // Direction and offset from the shape, in the object's frame.
  Vector3 dir{0, 1, 0};
  Vector3 offset{};
  switch (def_.shape) {
    case ParticleShape::Point: dir = Vector3{Draw(-1, 1), Draw(-1, 1), Draw(-1, 1)}.Normalized(); break;
    case ParticleShape::Sphere: {
      dir = Vector3{Draw(-1, 1), Draw(-1, 1), Draw(-1, 1)}.Normalized();
      offset = dir * (def_.shapeRadius * Draw(0, 1));
      break;
    }
    case ParticleShape::Cone: {
      // The angle is measured from the local up axis, so 0 points straight up and 25 degrees gives
      // a y of about 0.91. The offset uses the same turn around the axis, so particles starting
      // off centre lean outwards.
      const float angle = Draw(0, def_.coneAngle) * Mathf::Deg2Rad;
      const float around = Draw(0, 2 * Mathf::PI);
      dir = {std::sin(angle) * std::cos(around), std::cos(angle), std::sin(angle) * std::sin(around)};
      offset = Vector3{std::cos(around), 0, std::sin(around)} * (def_.shapeRadius * Draw(0, 1));
      break;
    }
  }
  // Random components can all fall close to 0; up is used then, so the particle still has a
  // direction for its start speed.
  if (dir.SqrMagnitude() < 1e-8f) dir = {0, 1, 0};
  // A given position is in world space, so the shape's offset is only turned into the object's
  // frame and added. Without one, the object's whole transform applies.
  p.position = params && params->hasPosition ? params->position + t.TransformDirection(offset) : t.TransformPoint(offset);
  p.velocity = params && params->hasVelocity ? params->velocity : t.TransformDirection(dir) * Draw(def_.startSpeed, def_.startSpeedMax);
  p.startColor = params && params->hasStartColor ? params->startColor : def_.startColor;
  p.startSize = Draw(def_.startSize, def_.startSizeMax);
  // The floor keeps a spawned particle's lifetime above 0, since CollectDraws divides by it.
  p.startLifetime = std::max(Draw(def_.startLifetime, def_.startLifetimeMax), 1e-3f);
  p.remainingLifetime = p.startLifetime;
  p.rotation = Draw(0, 360);
}

void ParticleSystem::Emit(int n) { Emit(EmitParams{}, n); }

void ParticleSystem::Emit(const EmitParams& params, int n) {
  for (int i = 0; i < n; ++i) Spawn(&params);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const int n = std::min(count_, static_cast<int>(out.size()));
  std::copy_n(pool_.begin(), n, out.begin());
  return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  count_ = std::min(static_cast<int>(particles.size()), static_cast<int>(pool_.size()));
  std::copy_n(particles.begin(), count_, pool_.begin());
}

void ParticleSystem::Update() { Simulate(static_cast<float>(Time::DeltaTime())); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move; dead particles are replaced by the last live one.
  for (int i = 0; i < count_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) {
      // The index stays put so that the particle moved in is aged in this same step. With three
      // alive and the first one dead, entry 2 moves to entry 0 and count_ becomes 2. This changes
      // the order of the pool, so an index does not identify a particle over time.
      p = pool_[static_cast<size_t>(--count_)];
      continue;
    }
    p.velocity.y -= def_.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // Emission comes after the movement, so new particles first move in the next step.
  if (!playing_) return;
  const float start = time_;
  time_ += dt;
  const float end = std::min(time_, def_.duration);
  if (def_.emissionEnabled) {
    // The fraction carries over between steps: at 10 per second a step of 0.25 s adds 2.5, which
    // spawns two and leaves 0.5. The max covers a duration lowered through Main() to below the
    // current time.
    emitCarry_ += def_.rateOverTime * std::max(end - start, 0.0f);
    while (emitCarry_ >= 1) {
      emitCarry_ -= 1;
      Spawn(nullptr);
    }
    while (nextBurst_ < def_.bursts.size() && def_.bursts[nextBurst_].time <= end) {
      for (int i = 0; i < def_.bursts[nextBurst_].count; ++i) Spawn(nullptr);
      ++nextBurst_;
    }
  }
  if (time_ >= def_.duration) {
    // Looping keeps the overshoot: with a duration of 1, a time of 1.25 becomes 0.25 and the
    // bursts start over. A duration of 0 stops even when looping, which keeps fmod away from a
    // zero divisor.
    if (def_.looping && def_.duration > 0) {
      time_ = std::fmod(time_, def_.duration);
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

Bounds ParticleSystem::GetBounds() const {
  if (count_ == 0) return {GetTransform().Position(), {}};
  Vector3 lo = pool_[0].position, hi = lo;
  float size = 0;
  for (int i = 0; i < count_; ++i) {
    const Vector3 p = pool_[static_cast<size_t>(i)].position;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    size = std::max(size, pool_[static_cast<size_t>(i)].startSize);
  }
  const Vector3 pad{size * 0.5f, size * 0.5f, size * 0.5f};
  return Bounds::FromMinMax(lo - pad, hi + pad);
}

void ParticleSystem::CollectDraws(const CameraView& view, DrawList& out) {
  if (count_ == 0 || materials_.empty() || !materials_[0]) return;
  mesh_.Clear();
  for (int i = 0; i < count_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    const float life = Mathf::Clamp01(p.remainingLifetime / p.startLifetime);
    const float size = def_.shrink ? p.startSize * life : p.startSize;
    Color c = p.startColor;
    if (def_.fadeOut) c.a *= life;
    const float rad = p.rotation * Mathf::Deg2Rad;
    // Half the quad's width and height, turned about the view axis. At 0 degrees r lies along the
    // view's right and u along its up; at 90 degrees r lies along up and u along left.
    const Vector3 r = (view.right * std::cos(rad) + view.up * std::sin(rad)) * (size * 0.5f);
    const Vector3 u = (view.up * std::cos(rad) - view.right * std::sin(rad)) * (size * 0.5f);
    const Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh_.AddQuad(corners, uv, c, -view.forward);
  }
  mesh_.Changed();
  DrawItem item = MakeDrawItem(&mesh_, materials_[0].get(), GetTransform().Position(), view);
  out.push_back(item);
}

}  // namespace engine
