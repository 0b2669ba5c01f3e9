/*
 * Builds sounds by summing generated samples into a Track and writes the result as a WAV file. The
 * generators work out one value per sample and hand it to Track::Add, which decides what happens
 * past the ends. Sums may exceed 1 while layers pile up, so Normalise belongs after the last layer
 * and before WriteWav, which clips. Noise, Whoosh and Pluck advance the caller's Rng, so the order
 * of those calls changes the sound.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Only the fraction of the phase counts, so it may grow freely: 2.25 gives sine 1, triangle 0,
// square 0.7 and saw -0.5. The square stops at 0.7, close to a full sine's RMS level.
double Osc(Wave wave, double phase) {  // phase in cycles
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
    case Wave::Saw: return 2 * p - 1;
  }
  return 0;
}

// RBJ band-pass biquad, constant peak gain.
struct BandPass {
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Set(double centre, double q) {
    // Holds the centre between 20 and 9922.5 Hz, below half the rate, so alpha stays positive for
    // a positive q and the filter stays stable. Set leaves the past samples alone, so the centre
    // can move mid-sound.
    centre = std::clamp(centre, 20.0, kRate * 0.45);
    const double w = 2 * kPi * centre / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

long ToIndex(double seconds) { return std::lround(seconds * kRate); }

}  // namespace

double Rng::Uniform() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<double>((state_ * 2685821657736338717ull) >> 11) / 9007199254740992.0;
}

// At least one sample, so the modulo in Add never divides by zero.
Track::Track(double seconds, bool loop) : samples_(static_cast<size_t>(std::max(1l, ToIndex(seconds))), 0.f), loop_(loop) {}

void Track::Add(long index, float value) {
  const long n = static_cast<long>(samples_.size());
  if (loop_) {
    // C++ keeps the sign of the remainder, so -1 in a 100-sample loop becomes 99 only once n is
    // added.
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  samples_[static_cast<size_t>(index)] += value;
}

void Track::Tone(double start, double dur, double f0, double f1, double amp, double decay, Wave wave, double attack,
                 double vibratoHz, double vibratoDepth) {
  const long first = ToIndex(start), count = ToIndex(dur);
  double phase = 0;
  const double release = std::min(0.01, dur * 0.2);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Equal times give equal ratios: 150 to 42 Hz passes 79 Hz halfway. Both ends must be above
    // zero.
    double f = f0 * std::pow(f1 / f0, t / dur);
    if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(2 * kPi * vibratoHz * t);
    // Summing the phase keeps the wave continuous while the frequency moves; frequency times time
    // would jump.
    phase += f / kRate;
    double env = decay > 0 ? std::exp(-t / decay) : 1.0;
    if (t < attack) env *= t / attack;
    // Fades the last 10 ms, or a fifth of a shorter sound, to zero so the cut doesn't click.
    if (dur - t < release) env *= (dur - t) / release;
    Add(first + i, static_cast<float>(amp * env * Osc(wave, phase)));
  }
}

void Track::Noise(Rng& rng, double start, double dur, double c0, double c1, double q, double amp, double decay,
                  double attack) {
  BandPass filter;
  const long first = ToIndex(start), count = ToIndex(dur);
  const double release = std::min(0.01, dur * 0.2);
  // A band-pass keeps little of white noise's level; make it up by the narrowness.
  const double makeUp = std::sqrt(q) * 2.5;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Coefficients are renewed every 16 samples, about 0.7 ms, to save costly maths; i = 0 sets
    // them before the first Run.
    if (i % 16 == 0) filter.Set(c0 * std::pow(c1 / c0, t / dur), q);
    double env = decay > 0 ? std::exp(-t / decay) : 1.0;
    if (t < attack) env *= t / attack;
    if (dur - t < release) env *= (dur - t) / release;
    Add(first + i, static_cast<float>(amp * makeUp * env * filter.Run(rng.Signed())));
  }
}

void Track::Whoosh(Rng& rng, double start, double dur, double c0, double c1, double amp) {
  BandPass filter;
  const long first = ToIndex(start), count = ToIndex(dur);
  for (long i = 0; i < count; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(count);
    if (i % 16 == 0) {
      // Up to the middle and back, like a blade passing the ear.
      const double bend = std::sin(kPi * x);
      filter.Set(c0 + (c1 - c0) * bend, 2.2);
    }
    const double env = std::pow(std::sin(kPi * x), 2.0);
    Add(first + i, static_cast<float>(amp * 3.5 * env * filter.Run(rng.Signed())));
  }
}

void Track::Bell(double start, double freq, double amp, double decay) {
  static constexpr double kRatios[] = {1.0, 2.0, 2.76, 5.40};
  static constexpr double kLevels[] = {1.0, 0.45, 0.3, 0.12};
  for (int i = 0; i < 4; ++i) {
    const double f = freq * kRatios[i];
    // Leaves out partials before they can fold back at half the rate: for 2000 Hz the fourth, at
    // 10800, goes.
    if (f > kRate * 0.45) continue;
    Tone(start, decay * 5, f, f, amp * kLevels[i], decay / (1 + i * 0.6));
  }
}

void Track::Pluck(Rng& rng, double start, double freq, double amp, double dur, double damping) {
  // The line holds one cycle in whole samples: 440 Hz gives 50. Two is the least that has a
  // neighbour to average.
  const size_t period = static_cast<size_t>(std::max(2.0, kRate / freq));
  std::vector<double> line(period);
  for (double& v : line) v = rng.Signed();
  const long first = ToIndex(start), count = ToIndex(dur);
  size_t at = 0;
  const double release = std::min(0.02, dur * 0.2);
  for (long i = 0; i < count; ++i) {
    const size_t next = (at + 1) % period;
    const double out = line[at];
    // Averaging with the next sample dulls the tone on each pass, and damping below 1 makes it die
    // away.
    line[at] = damping * 0.5 * (line[at] + line[next]);
    at = next;
    const double t = static_cast<double>(i) / kRate;
    const double env = dur - t < release ? (dur - t) / release : 1.0;
    Add(first + i, static_cast<float>(amp * env * out));
  }
}

void Track::Kick(double start, double amp) {
  Tone(start, 0.35, 150, 42, amp, 0.12);
  Tone(start, 0.01, 3000, 1000, amp * 0.2, 0.003);
}

void Track::Snare(Rng& rng, double start, double amp) {
  Tone(start, 0.15, 220, 180, amp * 0.5, 0.05, Wave::Triangle);
  Noise(rng, start, 0.2, 3500, 2500, 0.7, amp * 0.6, 0.06);
}

void Track::Hat(Rng& rng, double start, double amp) { Noise(rng, start, 0.05, 8000, 9000, 1.5, amp, 0.015); }

void Track::Normalise(double peak) {
  float top = 0;
  for (float s : samples_) top = std::max(top, std::fabs(s));
  if (top <= 0) return;
  const float scale = static_cast<float>(peak / top);
  for (float& s : samples_) s *= scale;
}

bool WriteWav(const char* path, const Track& track) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const auto& s = track.Samples();
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  auto u32 = [&](uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, file);
  };
  auto u16 = [&](uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, file);
  };
  std::fwrite("RIFF", 1, 4, file);
  // Bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header, then the
  // samples.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(dataBytes);
  std::vector<unsigned char> pcm(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    // Clamped before the cast, so a peak over 1 flattens at 32767 instead of wrapping negative.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.f, 1.f) * 32767.f));
    pcm[2 * i] = static_cast<unsigned char>(v & 0xff);
    pcm[2 * i + 1] = static_cast<unsigned char>((v >> 8) & 0xff);
  }
  std::fwrite(pcm.data(), 1, pcm.size(), file);
  return std::fclose(file) == 0;
}

uint32_t Hash(const char* text) {
  uint32_t h = 2166136261u;
  for (; *text; ++text) {
    // Unsigned, so the hash doesn't depend on whether char is signed.
    h ^= static_cast<unsigned char>(*text);
    h *= 16777619u;
  }
  return h;
}

}  // namespace synth
