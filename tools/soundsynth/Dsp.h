#pragma once
// Small deterministic sound-making kit: a mono track of float samples at one rate, with
// tones, noise bands, bells, plucks and drums added at a time. A looping track wraps what
// runs past its end back onto its start, so a loop has no seam.
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kRate = 22050;

// Same draws on every run: xorshift64*, seeded by the caller.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  double Uniform();  // [0, 1)
  double Signed() { return Uniform() * 2 - 1; }

 private:
  uint64_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw };

class Track {
 public:
  Track(double seconds, bool loop);
  double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  bool Loops() const { return loop_; }

  void Add(long index, float value);
  // A tone gliding exponentially from f0 to f1 Hz, with a short attack and an exponential
  // decay (seconds for the level to fall to 1/e; 0 holds the level) over dur seconds.
  void Tone(double start, double dur, double f0, double f1, double amp, double decay, Wave wave = Wave::Sine,
            double attack = 0.002, double vibratoHz = 0, double vibratoDepth = 0);
  // Noise through a band-pass whose centre glides from c0 to c1 Hz (q: narrowness).
  void Noise(Rng& rng, double start, double dur, double c0, double c1, double q, double amp, double decay,
             double attack = 0.002);
  // Swell and fade noise band: a rising then falling level (a whoosh).
  void Whoosh(Rng& rng, double start, double dur, double c0, double c1, double amp);
  // Inharmonic struck-metal partials.
  void Bell(double start, double freq, double amp, double decay);
  // Plucked string (Karplus-Strong).
  void Pluck(Rng& rng, double start, double freq, double amp, double dur, double damping = 0.996);
  void Kick(double start, double amp);
  void Snare(Rng& rng, double start, double amp);
  void Hat(Rng& rng, double start, double amp);

  // Scales to a peak of `peak` (nothing for silence).
  void Normalise(double peak = 0.89);
  const std::vector<float>& Samples() const { return samples_; }

 private:
  std::vector<float> samples_;
  bool loop_;
};

// 16-bit PCM mono WAV.
bool WriteWav(const char* path, const Track& track);

// Stable 32-bit FNV-1a, for seeds.
uint32_t Hash(const char* text);

}  // namespace synth
