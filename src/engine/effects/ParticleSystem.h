#pragma once
// A pool of particles emitted from the object (or at a given point), moved by their speed
// and gravity, drawn as camera-facing quads that fade out over their life. The pool holds
// `maxParticles` and is sized once: systems are placed in the scene and reused, never created
// during play. Draws come from its own random source, so effects never shift the game's draws.
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/random/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color startColor = Color::White();
  float startSize = 1;
  float startLifetime = 1;
  float remainingLifetime = 1;  // seconds; the particle dies at 0
  float rotation = 0;           // degrees about the view axis
};

struct ParticleBurst {
  float time = 0;  // seconds into the duration
  int count = 10;
};

enum class ParticleShape { Point, Sphere, Cone };

struct ParticleSystemDef {
  float duration = 1;  // seconds of one emission cycle
  bool looping = false;
  bool playOnAwake = false;
  float startLifetime = 1, startLifetimeMax = 0;  // a max above the min draws between them
  float startSpeed = 5, startSpeedMax = 0;
  float startSize = 0.3f, startSizeMax = 0;
  Color startColor = Color::White();
  float gravity = 0;  // world units per second squared, downwards
  bool emissionEnabled = true;
  float rateOverTime = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 100;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0;
  float coneAngle = 25;  // degrees around the object's up axis
  bool fadeOut = true;   // alpha falls to 0 over each particle's life
  bool shrink = false;   // size falls to 0 over each particle's life
  std::shared_ptr<Texture> texture;  // none: a soft round dot
  BlendMode blend = BlendMode::Alpha;
  uint64_t seed = 1;
};

// Overrides for one Emit call; unset fields take the system's settings.
struct EmitParams {
  bool hasPosition = false;
  Vector3 position;  // world units
  bool hasVelocity = false;
  Vector3 velocity;
  bool hasStartColor = false;
  Color startColor;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() : ParticleSystem(ParticleSystemDef{}) {}
  explicit ParticleSystem(ParticleSystemDef def);

  // The main settings; duration, start colour and the rest take effect for the next particles.
  ParticleSystemDef& Main() { return def_; }
  const ParticleSystemDef& Main() const { return def_; }
  float Duration() const { return def_.duration; }

  // Starts (or restarts after a stop) an emission cycle from time 0.
  void Play();
  // Stops emitting; living particles play out unless clear is set.
  void Stop(bool clear = false);
  void Clear();
  // Emits n particles at once from the shape (also while stopped).
  void Emit(int count);
  void Emit(const EmitParams& params, int count);
  bool EmissionEnabled() const { return def_.emissionEnabled; }
  void SetEmissionEnabled(bool on) { def_.emissionEnabled = on; }

  bool IsPlaying() const { return playing_; }
  // Playing or with particles left.
  bool IsAlive() const { return playing_ || count_ > 0; }
  int ParticleCount() const { return count_; }
  // Seconds into the current cycle.
  float PlaybackTime() const { return time_; }

  // Copies the live particles out; returns how many were written.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles with the first count of these (capped at the pool size).
  void SetParticles(std::span<const Particle> particles);

  // Advances the simulation by dt seconds (Update does it with the frame's delta).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  Bounds GetBounds() const override;
  void CollectDraws(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "ParticleSystem"; }

 private:
  void Spawn(const EmitParams* params);
  float Draw(float lo, float hi);

  ParticleSystemDef def_;
  std::vector<Particle> pool_;
  int count_ = 0;
  Random random_;
  Mesh mesh_;
  float time_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false;
};

}  // namespace engine
