/*
 * Turns a sound's key and variant number into a finished track. Render seeds one Rng from both,
 * asks Special for a recipe made for that key, and otherwise splits the key into a material and an
 * action suffix and builds the sound from the material's numbers. The builders return a Track by
 * value and layer tones and noise at relative levels, which Render scales at the end. They share
 * the one Rng by reference, so an extra draw early in a recipe changes the noise of what follows
 * it.
 */
#include "Recipes.h"

#include <cmath>
#include <map>
#include <vector>

namespace synth {
namespace {

// What a weapon is made of, as far as its sounds go.
enum class Kind { Blade, Wood, Buzz, Glass, Ice, Fire, Saber, Magic, Gun, String, Bone, Snow, Bird, Zap };

struct Material {
  Kind kind = Kind::Blade;
  double pitch = 1;    // scales every frequency
  // Zero leaves the bell out of Stick and Clatter altogether, as for the snowman and the tree.
  double ring = 0.4;   // metal ring level
  double weight = 1;   // longer, lower swishes and thuds
};

// Built once, on the first call, and handed out by reference, so Render can keep an iterator into
// it. The braces follow the field order of Material: kind, pitch, ring, weight. A key has to equal
// the stem left when the action suffix is cut off, so katanaHit looks up katana.
const std::map<std::string, Material>& Materials() {
  static const std::map<std::string, Material> m = {
      {"light", {Kind::Blade, 1.35, 0.35, 0.8}},   {"mid", {Kind::Blade, 1.0, 0.4, 1.0}},
      {"heavy", {Kind::Blade, 0.7, 0.45, 1.3}},    {"axe", {Kind::Wood, 0.8, 0.3, 1.2}},
      {"cs", {Kind::Buzz, 0.9, 0.3, 1.2}},         {"df", {Kind::Blade, 0.85, 0.5, 1.1}},
      {"homa", {Kind::Wood, 0.75, 0.2, 1.3}},      {"hot", {Kind::Fire, 1.0, 0.3, 1.0}},
      {"mine", {Kind::Wood, 0.65, 0.35, 1.4}},     {"frozen", {Kind::Ice, 1.1, 0.5, 1.0}},
      {"wolf", {Kind::Blade, 0.9, 0.5, 1.1}},      {"darkSide", {Kind::Saber, 0.8, 0.2, 1.0}},
      {"lightSide", {Kind::Saber, 1.1, 0.2, 1.0}}, {"frodo", {Kind::Magic, 1.2, 0.5, 0.9}},
      {"wolve", {Kind::Blade, 1.15, 0.45, 0.9}},   {"wand", {Kind::Magic, 1.4, 0.3, 0.8}},
      {"riki", {Kind::Magic, 0.9, 0.3, 1.0}},      {"saw", {Kind::Buzz, 1.1, 0.3, 1.1}},
      {"katana", {Kind::Blade, 1.25, 0.6, 0.9}},   {"ak", {Kind::Gun, 1.0, 0.2, 1.2}},
      {"iceaxe", {Kind::Ice, 0.8, 0.45, 1.2}},     {"flamethrower", {Kind::Fire, 0.8, 0.2, 1.3}},
      {"tukan", {Kind::Bird, 1.0, 0.1, 0.9}},      {"guitar", {Kind::String, 1.0, 0.1, 1.1}},
      {"utility", {Kind::Blade, 1.2, 0.3, 0.9}},   {"destiny", {Kind::Zap, 0.8, 0.4, 1.2}},
      {"glass", {Kind::Glass, 1.3, 0.2, 0.9}},     {"snowman", {Kind::Snow, 1.0, 0.0, 1.0}},
      {"tree", {Kind::Wood, 0.9, 0.0, 1.1}},       {"scythe", {Kind::Blade, 0.75, 0.55, 1.3}},
      {"skull", {Kind::Bone, 1.0, 0.1, 1.0}},      {"power", {Kind::Zap, 1.1, 0.3, 1.0}},
      {"suri", {Kind::Blade, 1.5, 0.5, 0.6}},      {"perf", {Kind::Buzz, 1.3, 0.4, 1.0}},
      {"qg", {Kind::Zap, 1.2, 0.3, 1.0}},
  };
  return m;
}

// Twelve steps double the frequency: 0 is 440 Hz, 12 is 880 and -12 is 220.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Kind-specific colour laid over a hit, or the whole of an after-hit.
void Accent(Track& t, Rng& rng, const Material& m, double at, double level) {
  const double p = m.pitch;
  // Adds to the caller's track from the time given, and reads only the kind and pitch of the
  // material. Whatever runs past the end of a track that doesn't loop is dropped by Add.
  switch (m.kind) {
    case Kind::Glass:
      // Seven shards start 10 ms apart, each up to 20 ms late, at pitches drawn from one octave
      // above 2200 Hz times p, so they scatter instead of ringing as a chord.
      for (int i = 0; i < 7; ++i) t.Bell(at + 0.01 * i + 0.02 * rng.Uniform(), 2200 * p * (1 + rng.Uniform()), level * 0.25, 0.12);
      t.Noise(rng, at, 0.3, 6000, 4000, 1.0, level * 0.35, 0.07);
      break;
    case Kind::Ice:
      // The spread widens with i: the first crackle comes at once, while the tenth falls anywhere
      // up to 0.81 s later.
      for (int i = 0; i < 10; ++i) t.Noise(rng, at + 0.03 * i * rng.Uniform() * 3, 0.03, 5000, 7000, 3, level * 0.3, 0.01);
      t.Bell(at, 1800 * p, level * 0.3, 0.3);
      break;
    case Kind::Fire:
      t.Noise(rng, at, 0.5, 500 * p, 900 * p, 0.8, level * 0.6, 0.18, 0.03);
      break;
    case Kind::Saber:
      t.Tone(at, 0.35, 900 * p, 120 * p, level * 0.45, 0.12, Wave::Saw);
      t.Noise(rng, at, 0.2, 2500, 1500, 2, level * 0.3, 0.05);
      break;
    case Kind::Magic:
      // Six bells climb in steps of three semitones, 40 ms apart, and overlap because each rings
      // far longer than the step.
      for (int i = 0; i < 6; ++i) t.Bell(at + 0.04 * i, Note(12 + 3 * i) * p, level * 0.22, 0.15);
      break;
    case Kind::Gun:
      // The attack of half a millisecond keeps the crack hard; the default 2 ms would soften it.
      t.Noise(rng, at, 0.25, 1800, 400, 0.6, level * 0.9, 0.05, 0.0005);
      t.Tone(at, 0.2, 120, 50, level * 0.6, 0.06);
      break;
    case Kind::String:
      // Strums a major chord, 12 ms between strings: the offsets come out as -17, -13 and -10,
      // since the last string is lowered by one from the even spacing of four.
      for (int i = 0; i < 3; ++i) t.Pluck(rng, at + 0.012 * i, Note(-17 + 4 * i + (i == 2 ? -1 : 0)) * p, level * 0.5, 1.0);
      break;
    case Kind::Bone:
      t.Tone(at, 0.06, 1400 * p, 900 * p, level * 0.6, 0.015, Wave::Triangle);
      t.Tone(at + 0.05, 0.06, 1100 * p, 800 * p, level * 0.4, 0.015, Wave::Triangle);
      break;
    case Kind::Snow:
      t.Noise(rng, at, 0.25, 1200, 700, 0.7, level * 0.7, 0.06);
      break;
    case Kind::Bird:
      t.Tone(at, 0.18, 1800 * p, 2600 * p, level * 0.35, 0.08, Wave::Sine, 0.005, 25, 0.05);
      break;
    case Kind::Zap:
      // A vibrato of 60 Hz by 20 % is too fast to hear as wobble and roughens the tone instead.
      t.Tone(at, 0.25, 1600 * p, 200 * p, level * 0.35, 0.09, Wave::Square, 0.002, 60, 0.2);
      break;
    case Kind::Buzz:
      t.Tone(at, 0.3, 110 * p, 90 * p, level * 0.35, 0.12, Wave::Saw, 0.002, 30, 0.1);
      break;
    // These two add nothing. Wood gets its knock in Stick, and an after-hit of either kind stays a
    // silent track.
    case Kind::Blade:
    case Kind::Wood:
      break;
  }
}

Track Swipe(Rng& rng, const Material& m, bool spin) {
  // Weight stretches the swing: 0.28 s at weight 1 becomes 0.364 s at 1.3. The extra 0.1 s in the
  // track leaves room for layers that start late.
  const double dur = 0.28 * m.weight;
  Track t(dur + 0.1, false);
  // The swishes start every 60 ms and last 80 ms, so each overlaps the next by 20 ms and the whirr
  // doesn't break up.
  if (spin) {
    // A whirr: short swishes in quick turn.
    for (int i = 0; i < 5; ++i) t.Whoosh(rng, i * 0.06, 0.08, 700 * m.pitch, 2400 * m.pitch, 0.5);
    return t;
  }
  // Weight also divides the band: for heavy, 0.7 over 1.3 brings 500 to 2600 Hz down to about 269
  // to 1400.
  t.Whoosh(rng, 0, dur, 500 * m.pitch / m.weight, 2600 * m.pitch / m.weight, 0.8);
  switch (m.kind) {
    // A decay of 0 holds the hum level through the whole swing; the attack here and the release
    // inside Tone shape its ends.
    case Kind::Saber: t.Tone(0, dur, 95 * m.pitch, 130 * m.pitch, 0.3, 0, Wave::Saw, 0.03, 6, 0.04); break;
    case Kind::Buzz: t.Tone(0, dur, 70 * m.pitch, 95 * m.pitch, 0.25, 0, Wave::Saw, 0.02, 28, 0.1); break;
    case Kind::Fire: t.Noise(rng, 0, dur, 400, 800, 0.7, 0.4, 0, 0.05); break;
    case Kind::Magic: t.Bell(dur * 0.4, Note(24) * m.pitch, 0.15, 0.2); break;
    case Kind::String: t.Pluck(rng, 0.02, Note(-5), 0.2, 0.3); break;
    case Kind::Bird: t.Tone(dur * 0.5, 0.12, 2200, 1700, 0.2, 0.05); break;
    case Kind::Gun: t.Tone(0.02, 0.02, 2500, 2000, 0.25, 0.005, Wave::Square); break;
    case Kind::Zap: t.Tone(0, dur, 300 * m.pitch, 900 * m.pitch, 0.15, 0, Wave::Square, 0.02, 40, 0.1); break;
    // Blade, Wood, Glass, Ice, Bone and Snow keep the plain swish.
    default: break;
  }
  return t;
}

// The weapon biting into a platform: a woody body, a click, and the weapon's own ring.
Track Stick(Rng& rng, const Material& m) {
  Track t(0.9, false);
  const double p = m.pitch;
  t.Tone(0, 0.25, 190 * p / m.weight, 70 * p / m.weight, 0.9, 0.06);
  // A 30 ms burst with almost no attack marks the moment of contact; the longer, lower noise after
  // it gives the wood its body.
  t.Noise(rng, 0, 0.03, 3000, 1500, 0.8, 0.6, 0.006, 0.0005);
  t.Noise(rng, 0, 0.12, 700 * p, 400 * p, 1.2, 0.35, 0.03);
  if (m.ring > 0) t.Bell(0.003, 1700 * p, 0.35 * m.ring, 0.14);
  if (m.kind == Kind::Wood) t.Tone(0, 0.15, 420 * p, 300 * p, 0.4, 0.03, Wave::Triangle);
  // Comes 4 ms after the impact, so the click is heard first and the accent seems to follow from
  // it.
  Accent(t, rng, m, 0.004, 0.8);
  return t;
}

// A bad landing: the weapon bounces and clatters to rest.
Track Clatter(Rng& rng, const Material& m) {
  Track t(1.0, false);
  double at = 0, level = 0.9;
  for (int i = 0; i < 4; ++i) {
    // Each bounce is retuned by up to 5 % either way, so the four don't sound like one sample
    // repeated.
    const double p = m.pitch * (0.95 + 0.1 * rng.Uniform());
    t.Tone(at, 0.12, 260 * p / m.weight, 120 * p / m.weight, level * 0.6, 0.03);
    t.Noise(rng, at, 0.02, 2500, 2000, 1, level * 0.4, 0.005, 0.0005);
    if (m.ring > 0) t.Bell(at, 2100 * p, level * 0.35 * m.ring, 0.08);
    // The gaps shrink by 0.7 each time, 0.16, 0.112 and 0.078 s plus up to 20 ms of jitter. The
    // last bounce thus starts by 0.41 s, and its 0.4 s bell still fits the one-second track.
    at += 0.16 * std::pow(0.7, i) + 0.02 * rng.Uniform();
    // The levels run 0.9, 0.495, 0.27 and 0.15.
    level *= 0.55;
  }
  // Only the kinds that shatter, crunch or rattle get their colour here, once, at the first
  // contact.
  if (m.kind == Kind::Glass || m.kind == Kind::Snow || m.kind == Kind::Bone) Accent(t, rng, m, 0, 0.8);
  return t;
}

// Landing in grass: a soft thud and a rustle.
Track Grass(Rng& rng, const Material& m) {
  Track t(0.6, false);
  // The thud ends at 60 Hz whatever the material. Light starts near 219 Hz and falls a long way,
  // while mine starts at about 60 and hardly glides.
  t.Tone(0, 0.2, 130 * m.pitch / m.weight, 60, 0.6, 0.05);
  t.Noise(rng, 0, 0.45, 1400, 900, 0.6, 0.55, 0.12, 0.01);
  // The higher band comes in 50 ms later and much quieter, so the rustle follows the thud.
  t.Noise(rng, 0.05, 0.3, 3200, 2600, 0.9, 0.2, 0.08, 0.02);
  return t;
}

Track Chime(const std::vector<int>& notes, double step, double level = 0.7, double decay = 0.25) {
  // Room for the start of every note plus the ring of the last: two notes at 0.07 s with a decay
  // of 0.25 make 1.14 s.
  Track t(step * static_cast<double>(notes.size()) + decay * 4, false);
  for (size_t i = 0; i < notes.size(); ++i) {
    const double f = Note(notes[i]);
    t.Tone(step * i, decay * 4, f, f, level, decay);
    // The overtones are shorter and fade sooner, so a note starts bright and ends nearly pure.
    // Tone drops nothing that is too high, unlike Bell: note 36 is 3520 Hz and its third partial
    // 10560, just under half the rate, so anything higher would fold back.
    t.Tone(step * i, decay * 3, f * 2.01, f * 2.01, level * 0.35, decay * 0.6);
    t.Tone(step * i, decay * 2, f * 3.0, f * 3.0, level * 0.15, decay * 0.4);
  }
  return t;
}

Track Blip(double f0, double f1, double dur, double level = 0.8, Wave w = Wave::Sine) {
  Track t(dur + 0.02, false);
  // Decay follows the length, so a blip of any duration is down to about 8 % at its end before the
  // release closes it.
  t.Tone(0, dur, f0, f1, level, dur * 0.4, w);
  return t;
}

Track Sweep(Rng& rng, bool up) {
  Track t(0.4, false);
  t.Whoosh(rng, 0, 0.3, up ? 600 : 2400, up ? 3000 : 500, 0.6);
  // Whoosh returns to its first centre, so the noise alone gives little direction. The tone gives
  // it: a steady high note at the end for up, a fall of seven semitones at the start for down.
  t.Tone(up ? 0.2 : 0.0, 0.12, up ? Note(12) : Note(7), up ? Note(12) : Note(0), 0.3, 0.05);
  return t;
}

Track Explosion(Rng& rng, double size) {
  // Size stretches the lengths and the main decays but not the frequencies: 0.8 gives 1.28 s, 1.2
  // gives 1.92 s.
  Track t(1.6 * size, false);
  t.Noise(rng, 0, 1.5 * size, 1200, 150, 0.5, 1.0, 0.35 * size, 0.002);
  t.Tone(0, 1.2 * size, 90, 30, 0.9, 0.3 * size);
  t.Noise(rng, 0, 0.05, 4000, 2000, 0.7, 0.5, 0.01, 0.0005);
  return t;
}

Track Thud(Rng& rng, double pitch) {
  Track t(0.6, false);
  t.Tone(0, 0.4, 120 * pitch, 45 * pitch, 1.0, 0.09);
  t.Noise(rng, 0, 0.1, 900, 400, 0.8, 0.4, 0.03);
  return t;
}

Track Boing(double f0, double f1) {
  Track t(0.5, false);
  // The 14 Hz vibrato over the glide makes the spring's wobble.
  t.Tone(0, 0.45, f0, f1, 0.7, 0.18, Wave::Triangle, 0.003, 14, 0.06);
  return t;
}

Track Gunfire(Rng& rng, int shots, double gap) {
  // The 0.4 s after the last gap holds the tail of the last shot. With a gap of 0.08 s the 0.2 s
  // bursts overlap into one rattle.
  Track t(gap * shots + 0.4, false);
  for (int i = 0; i < shots; ++i) {
    t.Noise(rng, gap * i, 0.2, 2200, 500, 0.6, 0.9, 0.04, 0.0005);
    t.Tone(gap * i, 0.12, 140, 55, 0.6, 0.04);
  }
  return t;
}

// An engine or a fire that runs as long as it is wanted: the loop carries its own tail.
Track Idle(Rng& rng, Kind kind, double pitch) {
  Track t(2.0, true);
  // Fire ignores the pitch; the other branches scale by it.
  if (kind == Kind::Fire) {
    t.Noise(rng, 0, 2.0, 500, 600, 0.6, 0.8, 0, 0.0);
    // Crackles start anywhere in the loop, and one that begins near the end carries on at the
    // start.
    for (int i = 0; i < 12; ++i) t.Noise(rng, 2.0 * rng.Uniform(), 0.05, 2500, 2000, 2, 0.25, 0.015);
  } else if (kind == Kind::Buzz) {
    // 2 s holds a whole number of cycles of every partial, so the loop has no seam.
    t.Tone(0, 2.0, 60 * pitch, 60 * pitch, 0.5, 0, Wave::Saw, 0.0, 0.5, 0.04);
    t.Tone(0, 2.0, 120 * pitch, 120 * pitch, 0.2, 0, Wave::Square, 0.0);
    t.Noise(rng, 0, 2.0, 1800, 1800, 1.0, 0.2, 0, 0.0);
  } else {
    t.Tone(0, 2.0, 110 * pitch, 110 * pitch, 0.4, 0, Wave::Sine, 0.0, 1, 0.01);
    // Half a hertz above the octave at pitch 1, so the two tones slip by one cycle over the 2 s.
    t.Tone(0, 2.0, 220.5 * pitch, 220.5 * pitch, 0.25, 0, Wave::Sine, 0.0);
  }
  return t;
}

// ---- music --------------------------------------------------------------------------------

struct Song {
  double bpm;
  int root;                      // semitones from A4
  // The first note of each chord is the one the bass plays, so a chord can't be empty.
  std::vector<std::vector<int>> chords;  // per bar, semitones from the root
  bool minor;
  int arpPerBeat;                // arpeggio notes a beat
  bool plucked;                  // guitar-like arpeggio
  bool drums;
  // Scales kick, snare and hat together; without drums it has no effect.
  double drive;                  // drum level
};

Track Music(const Song& s, Rng& rng) {
  const double beat = 60.0 / s.bpm;
  const int bars = static_cast<int>(s.chords.size());
  // The length is a whole number of four-beat bars, and it loops, so notes still ringing after the
  // last bar sound over the first.
  Track t(beat * 4 * bars, true);
  for (int bar = 0; bar < bars; ++bar) {
    const auto& chord = s.chords[static_cast<size_t>(bar)];
    const double barStart = beat * 4 * bar;
    // Bass on the beats.
    for (int b = 0; b < 4; ++b) {
      // Two octaves under the chord: with a root of -9 and a first note of 0 this is about 65 Hz.
      const double f = Note(s.root + chord[0] - 24);
      t.Tone(barStart + b * beat, beat * 0.9, f, f, 0.35, beat * 0.6, Wave::Triangle, 0.005);
    }
    // A soft pad holding the chord.
    for (int n : chord) {
      const double f = Note(s.root + n - 12);
      t.Tone(barStart, beat * 4, f, f, 0.07, 0, Wave::Triangle, 0.2);
      // Tuned 0.3 % sharp of the tone before it, so the pair beats slowly, about 0.4 times a
      // second at 131 Hz.
      t.Tone(barStart, beat * 4, f * 1.003, f * 1.003, 0.05, 0, Wave::Sine, 0.2);
    }
    // Arpeggio.
    const int steps = 4 * s.arpPerBeat;
    for (int i = 0; i < steps; ++i) {
      // Runs through the chord, then repeats it an octave up, then starts again: eight steps over
      // 0, 4, 7 give 0, 4, 7, 12, 16, 19, 0, 4. The count restarts at each bar.
      const int n = chord[static_cast<size_t>(i) % chord.size()] + (i / static_cast<int>(chord.size()) % 2) * 12;
      const double at = barStart + i * beat / s.arpPerBeat;
      const double f = Note(s.root + n);
      // The plucked part sits an octave lower and rings for one and a half beats, so its notes
      // overlap like open strings.
      if (s.plucked) t.Pluck(rng, at, f / 2, 0.22, beat * 1.5);
      else t.Tone(at, beat, f, f, 0.16, beat / s.arpPerBeat * 0.8, Wave::Sine, 0.003);
    }
    if (s.drums) {
      for (int b = 0; b < 4; ++b) {
        const double at = barStart + b * beat;
        // Kick on the first and third beats, snare on the second and fourth, and a hat halfway
        // between beats.
        if (b % 2 == 0) t.Kick(at, 0.6 * s.drive);
        else t.Snare(rng, at, 0.35 * s.drive);
        t.Hat(rng, at + beat / 2, 0.12 * s.drive);
      }
    }
  }
  return t;
}

// ---- ambience -----------------------------------------------------------------------------

Track Ambience(const std::string& key, Rng& rng) {
  const double length = 12.0;
  Track t(length, true);
  // The beds run past the end and wrap, so they fold onto the start without a seam.
  auto bed = [&](double c0, double c1, double q, double amp) { t.Noise(rng, 0, length, c0, c1, q, amp, 0, 0.0); };
  if (key == "ambienceZen") {
    bed(400, 600, 0.5, 0.25);
    // Uniform stays below 1, so the cast gives 0 to 5 and the notes are 3, 5, 7, 9, 11 or 13. Each
    // bell falls in the first half of its own two seconds.
    for (int i = 0; i < 6; ++i) t.Bell(i * 2.0 + rng.Uniform(), Note(3 + 2 * static_cast<int>(rng.Uniform() * 6)), 0.12, 0.6);
  } else if (key == "ambienceSeq") {
    bed(700, 900, 0.5, 0.2);
    for (int i = 0; i < 8; ++i) {
      const double at = length * rng.Uniform(), f = 2500 + 1500 * rng.Uniform();
      // One call is three chirps 90 ms apart, each rising by 30 %. A call placed near the end
      // wraps to the start.
      for (int k = 0; k < 3; ++k) t.Tone(at + 0.09 * k, 0.07, f, f * 1.3, 0.12, 0.03, Wave::Sine, 0.005, 30, 0.03);
    }
  } else if (key == "ambienceTarget") {
    bed(250, 300, 0.6, 0.25);
    t.Tone(0, length, 55, 55, 0.1, 0, Wave::Sine, 0.0);
  } else if (key == "ambienceFight") {
    bed(120, 160, 0.5, 0.35);
    // The latest swell starts just before 10 s and lasts 2 s, so the four stay inside the loop.
    for (int i = 0; i < 4; ++i) t.Whoosh(rng, i * 3.0 + rng.Uniform(), 2.0, 300, 900, 0.25);
  } else {  // ambienceCabin
    // This branch would take any other key, but Special lets through only the five known names.
    bed(300, 350, 0.4, 0.18);
    t.Tone(0, length, 60, 60, 0.08, 0, Wave::Sine, 0.0);
    t.Tone(0, length, 120, 120, 0.04, 0, Wave::Sine, 0.0);
    for (int i = 0; i < 3; ++i) t.Tone(i * 4.0 + rng.Uniform() * 2, 0.4, 180, 140, 0.08, 0.15, Wave::Saw, 0.05, 8, 0.1);
  }
  return t;
}

bool EndsWith(const std::string& s, const char* suffix, std::string& stem) {
  const std::string x(suffix);
  // A key equal to the suffix is refused too, so a stem is never empty. The stem is written only
  // on success, which lets Render try one suffix after another.
  if (s.size() <= x.size() || s.compare(s.size() - x.size(), x.size(), x) != 0) return false;
  stem = s.substr(0, s.size() - x.size());
  return true;
}

std::optional<Track> Special(const std::string& k, Rng& rng, int variant) {
  // Five per cent higher for each variant, used by tacticalLazer and katanaSong. Some other
  // recipes use the variant number directly, and the rest differ only in their random draws, if
  // they have any.
  const double v = 1.0 + 0.05 * variant;
  if (k == "guiTap") return Blip(1000, 900, 0.05, 0.7);
  if (k == "guiToggle") {
    Track t(0.2, false);
    t.Tone(0, 0.05, 700, 700, 0.6, 0.02);
    t.Tone(0.06, 0.06, 1050, 1050, 0.6, 0.025);
    return t;
  }
  if (k == "guiCoin" || k == "chestCoin") return Chime({19, 24}, 0.07);
  // Each variant lifts both notes by a whole tone: variant 3 plays 25 and 30.
  if (k == "coinUp") return Chime({19 + 2 * variant, 24 + 2 * variant}, 0.06);
  if (k == "goldenBagAction" || k == "giftMoneySmall") return Chime({19, 24, 28}, 0.07);
  if (k == "giftMoneyMedium") return Chime({19, 24, 28, 31}, 0.07);
  if (k == "giftMoneyBig") return Chime({19, 24, 28, 31, 36, 31, 36}, 0.06);
  // The achievement notice rings out; taking a reward climbs to the coins' high notes.
  if (k == "guiAchive") return Chime({7, 12, 19, 24}, 0.08, 0.7, 0.3);
  if (k == "guiAchGet") return Chime({12, 16, 19, 24, 28, 31}, 0.05);
  if (k == "dailyQuestsComplete") return Chime({3, 7, 10, 15}, 0.09);
  if (k == "levelUpWindow" || k == "chestPrize" || k == "winFight") return Chime({3, 7, 10, 15, 10, 15, 19}, 0.11, 0.6, 0.35);
  if (k == "knifeUnlock" || k == "modeUnlock" || k == "raceNextKnife") return Chime({5, 9, 12, 17, 21}, 0.06);
  if (k == "racePrevKnife") return Chime({17, 12, 9, 5}, 0.06);
  if (k == "goldenRushStart") return Chime({0, 4, 7, 12, 16, 19, 24}, 0.05, 0.6, 0.3);
  if (k.rfind("giftKnife", 0) == 0) {
    // The last character of the key picks the root, so the key has to end in a digit: giftKnife3
    // plays 3, 7, 10, 15 and 19, a major chord opened upwards.
    const int i = k.back() - '0';
    return Chime({i, i + 4, i + 7, i + 12, i + 16}, 0.08, 0.6, 0.3);
  }
  if (k == "guiAchOpen" || k == "dailyQuestsOpen" || k == "shareWindow" || k == "logoOn") return Sweep(rng, true);
  if (k == "dailyQuestsClose" || k == "shareWindowClose" || k == "logoOff" || k == "giftOut") return Sweep(rng, false);
  if (k == "guiReminderGacha") return Chime({12, 7}, 0.15, 0.6, 0.3);
  if (k == "sharePhoto") {
    Track t(0.35, false);
    t.Noise(rng, 0, 0.03, 3000, 2500, 1.5, 0.8, 0.008, 0.0005);
    t.Noise(rng, 0.12, 0.03, 2500, 2000, 1.5, 0.7, 0.008, 0.0005);
    t.Noise(rng, 0.02, 0.1, 5000, 5000, 0.7, 0.2, 0.03);
    return t;
  }
  if (k == "continueWindowTimer") return Blip(1800, 1800, 0.04, 0.7, Wave::Triangle);
  if (k == "timerFight") {
    Track t(2.4, false);
    // Three equal beeps 0.6 s apart, then a longer one an octave higher when a fourth would be
    // due.
    for (int i = 0; i < 3; ++i) t.Tone(i * 0.6, 0.15, 880, 880, 0.5, 0.08, Wave::Square);
    t.Tone(1.8, 0.4, 1760, 1760, 0.5, 0.2, Wave::Square);
    return t;
  }
  if (k == "counterDecrease") return Blip(500, 300, 0.15, 0.6, Wave::Triangle);
  // Each variant multiplies the pitch by 1.25, so variant 3 starts near 1172 Hz instead of 600.
  if (k == "pointsTurn") return Blip(600 * std::pow(1.25, variant), 700 * std::pow(1.25, variant), 0.08, 0.6);
  if (k == "coachEnter" || k.rfind("tutor", 0) == 0) {
    static const int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // Hashing the key gives each tutor line its own fixed note, whatever the variant, and a
    // five-note scale lets different lines follow one another without clashing.
    const int n = kPentatonic[Hash(k.c_str()) % 8];
    Track t(0.8, false);
    t.Pluck(rng, 0, Note(n), 0.6, 0.6);
    t.Bell(0.0, Note(n + 12), 0.15, 0.2);
    return t;
  }
  if (k == "smileGood") return Chime({7, 12}, 0.1, 0.6, 0.15);
  if (k == "smileBad") {
    Track t(0.5, false);
    t.Tone(0, 0.15, Note(4), Note(4), 0.5, 0.1, Wave::Triangle);
    t.Tone(0.16, 0.25, Note(0), Note(-1), 0.5, 0.15, Wave::Triangle);
    return t;
  }
  if (k == "smileVeryBad" || k == "loseFight") {
    Track t(1.3, false);
    for (int i = 0; i < 4; ++i) {
      // Steps down a semitone at a time. The last note is longer, sags by a tenth and wobbles at 6
      // Hz; the others pass 0 for vibrato, which turns it off.
      const double f = Note(-5 - i);
      t.Tone(i * 0.25, i == 3 ? 0.6 : 0.22, f, i == 3 ? f * 0.9 : f, 0.5, 0, Wave::Saw, 0.02, i == 3 ? 6 : 0, 0.03);
    }
    return t;
  }
  if (k == "chestJump") {
    Track t = Thud(rng, 1.2);
    Track b = Boing(300, 600);
    // Mixes one finished track into another sample by sample. The boing's 0.5 s fits inside the
    // thud's 0.6 s, so nothing is cut.
    for (size_t i = 0; i < b.Samples().size(); ++i) t.Add(static_cast<long>(i), b.Samples()[i] * 0.6f);
    return t;
  }
  if (k == "chestClose") {
    Track t = Thud(rng, 1.4);
    t.Tone(0.05, 0.05, 2500, 2200, 0.3, 0.01, Wave::Square);
    return t;
  }
  if (k == "chestOpen") {
    Track t(1.2, false);
    // A q of 6 makes the noise narrow enough to sound pitched, like a creaking hinge. The bells
    // start at 0.45 s, just before it ends.
    t.Noise(rng, 0, 0.5, 600, 900, 6, 0.4, 0, 0.05);
    for (int i = 0; i < 6; ++i) t.Bell(0.45 + 0.06 * i, Note(15 + 2 * i), 0.2, 0.15);
    return t;
  }
  if (k == "chestBoom") return Explosion(rng, 0.8);
  if (k == "tntExplosion") return Explosion(rng, 1.2);
  if (k == "rocketLaunch") {
    Track t = Explosion(rng, 0.6);
    t.Whoosh(rng, 0, 0.9, 300, 1800, 0.5);
    return t;
  }
  if (k == "droneFalls") {
    Track t(1.4, false);
    t.Tone(0, 0.9, 700, 200, 0.35, 0, Wave::Saw, 0.01, 20, 0.05);
    Track e = Explosion(rng, 0.5);
    // The blast starts at sample 19845, where the falling tone ends. The multiplication has to
    // come first, since 9 / 10 alone is 0 in integers.
    for (size_t i = 0; i < e.Samples().size(); ++i) t.Add(static_cast<long>(i + kRate * 9 / 10), e.Samples()[i]);
    return t;
  }
  if (k == "chestFall" || k == "targetChestFall" || k == "movedPlatformStop") return Thud(rng, k == "movedPlatformStop" ? 1.3 : 0.9);
  if (k == "target") {
    // The board's slide: a soft rising whoosh with a wooden knock at the end.
    Track t(0.45, false);
    t.Whoosh(rng, 0, 0.32, 400, 1400, 0.35);
    t.Tone(0.3, 0.12, 320, 240, 0.5, 0.04, Wave::Triangle);
    return t;
  }
  if (k == "clockTick" || k == "clockTock") {
    Track t(0.18, false);
    const double f = k == "clockTick" ? 2400 : 1800;
    // The narrow noise carries the tick and the tone an octave below it the body: 2400 over 1200
    // Hz for one, 1800 over 900 for the other.
    t.Noise(rng, 0, 0.02, f, f, 4, 0.5, 0.006, 0.0005);
    t.Tone(0, 0.08, f / 2, f / 2, 0.3, 0.02);
    return t;
  }
  if (k == "chestKnifeAttack") {
    Track t(0.6, false);
    t.Bell(0, 900, 0.6, 0.18);
    t.Noise(rng, 0, 0.03, 3000, 2000, 1, 0.5, 0.008, 0.0005);
    return t;
  }
  if (k == "giftSalut") {
    // Fireworks: rising whistles and crackling bursts, wrapped into a 4 s loop.
    Track t(4.0, true);
    for (int i = 0; i < 4; ++i) {
      const double at = i * 1.0 + 0.3 * rng.Uniform();
      t.Tone(at, 0.4, 900, 2400, 0.15, 0, Wave::Sine, 0.05);
      // Begins as the whistle ends. The fourth rocket can start at 3.3 s, so its last crackles may
      // pass 4 s and wrap round.
      t.Noise(rng, at + 0.4, 0.6, 1500, 600, 0.7, 0.6, 0.15, 0.001);
      for (int c = 0; c < 10; ++c) t.Noise(rng, at + 0.5 + 0.5 * rng.Uniform(), 0.02, 4000, 4000, 2, 0.25, 0.005);
    }
    return t;
  }
  if (k == "beesFall") {
    Track t(0.8, false);
    t.Tone(0, 0.7, 240, 130, 0.4, 0.4, Wave::Saw, 0.01, 35, 0.06);
    t.Noise(rng, 0.55, 0.2, 1000, 600, 0.7, 0.5, 0.05);
    return t;
  }
  if (k == "leafsFall") {
    Track t(0.8, false);
    t.Noise(rng, 0, 0.7, 3000, 2000, 0.8, 0.5, 0.2, 0.05);
    return t;
  }
  if (k == "droneAction" || k == "droneChestAction") {
    Track t(0.7, false);
    // Replaces the empty track with a thud of 0.6 s, just long enough for the tone added next.
    if (k == "droneChestAction") t = Thud(rng, 1.1);
    t.Tone(0, 0.6, 300, 900, 0.35, 0, Wave::Saw, 0.02, 25, 0.04);
    return t;
  }
  if (k == "platformApple") {
    Track t(0.4, false);
    t.Noise(rng, 0, 0.12, 2500, 1500, 1.2, 0.8, 0.03, 0.001);
    t.Noise(rng, 0.08, 0.2, 1800, 1200, 1.0, 0.4, 0.05);
    return t;
  }
  if (k == "marioLeft") return Boing(500, 180);
  if (k == "marioRight") return Boing(250, 650);
  if (k == "raceCask") {
    // The Race cask rocking on its platform: two wooden creaks and the slosh inside, a 2 s loop.
    Track t(2.0, true);
    t.Tone(0.15, 0.4, 190, 150, 0.16, 0.05, Wave::Saw, 0.05, 14, 0.06);
    t.Tone(1.15, 0.45, 170, 210, 0.14, 0.05, Wave::Saw, 0.05, 12, 0.06);
    t.Noise(rng, 0.3, 0.6, 500, 350, 0.7, 0.18, 0.15, 0.2);
    t.Noise(rng, 1.3, 0.6, 450, 320, 0.7, 0.16, 0.15, 0.2);
    return t;
  }
  if (k == "scissors") {
    Track t(0.4, false);
    t.Bell(0, 3200, 0.4, 0.04);
    t.Noise(rng, 0, 0.08, 4000, 6000, 1.2, 0.5, 0.03);
    t.Bell(0.1, 3600, 0.5, 0.05);
    return t;
  }
  if (k == "tntReady") return Chime({12, 12}, 0.12, 0.5, 0.1);
  if (k == "tntStart") {
    Track t(1.0, false);
    // Held level for nearly the whole second, so the fuse hisses evenly until the release.
    t.Noise(rng, 0, 0.95, 5000, 6000, 0.9, 0.5, 0, 0.02);
    return t;
  }
  if (k == "rocketFly") {
    Track t(1.2, false);
    t.Noise(rng, 0, 1.1, 500, 1400, 0.6, 0.6, 0, 0.05);
    t.Whoosh(rng, 0, 1.1, 800, 2500, 0.4);
    return t;
  }
  if (k == "rocketLaunchButton") return Blip(1400, 1900, 0.08, 0.6, Wave::Square);
  if (k == "machineGunCD") return Blip(900, 200, 0.35, 0.5, Wave::Saw);
  if (k == "machineGunFire") return Gunfire(rng, 6, 0.08);
  if (k == "machineGunReload") {
    Track t(0.5, false);
    t.Tone(0, 0.04, 1800, 1400, 0.6, 0.01, Wave::Square);
    t.Noise(rng, 0.1, 0.1, 2500, 1500, 1, 0.3, 0.03);
    t.Tone(0.3, 0.05, 1200, 900, 0.7, 0.012, Wave::Square);
    return t;
  }
  if (k == "fireaxeStart" || k == "flamethrowerStart") {
    Track t(0.8, false);
    t.Noise(rng, 0, 0.7, 300, 1500, 0.7, 0.9, 0.25, 0.05);
    return t;
  }
  if (k == "rikiPuf") {
    Track t(0.5, false);
    t.Noise(rng, 0, 0.4, 900, 300, 0.6, 0.9, 0.1, 0.005);
    return t;
  }
  if (k == "tukanCry") {
    Track t(0.6, false);
    t.Tone(0, 0.22, 1300, 1900, 0.5, 0.12, Wave::Saw, 0.01, 30, 0.05);
    t.Tone(0.25, 0.25, 1700, 1100, 0.45, 0.12, Wave::Saw, 0.01, 30, 0.05);
    return t;
  }
  if (k == "qgEffect") {
    Track t(0.6, false);
    // Two accents with materials made on the spot. Accent reads neither ring nor weight, so their
    // values here don't matter.
    Accent(t, rng, Material{Kind::Zap, 1.2, 0, 1}, 0, 0.8);
    Accent(t, rng, Material{Kind::Magic, 1.0, 0, 1}, 0.05, 0.6);
    return t;
  }
  if (k == "tacticalLazer") return Blip(2500 * v, 300, 0.25, 0.6, Wave::Square);
  if (k == "fireaxeIdle" || k == "flamethrowerFire") return Idle(rng, Kind::Fire, 1.0);
  if (k == "sawIdle") return Idle(rng, Kind::Buzz, 1.0);
  if (k == "perfIdle") return Idle(rng, Kind::Buzz, 1.5);
  if (k == "droneEngine") return Idle(rng, Kind::Buzz, 2.5);
  // Zap has no branch of its own in Idle and gets the pair of steady tones.
  if (k == "destinyIdle") return Idle(rng, Kind::Zap, 1.0);
  if (k == "bayonetShot") {
    Track t(0.7, false);
    Accent(t, rng, Material{Kind::Gun, 1.0, 0, 1}, 0, 1.0);
    t.Tone(0.28, 0.04, 1700, 1300, 0.35, 0.01, Wave::Square);  // the bolt
    t.Tone(0.36, 0.05, 1300, 1000, 0.3, 0.012, Wave::Square);
    return t;
  }
  if (k == "katanaSong") {
    // A plucked phrase on a five-note scale.
    Track t(2.2, false);
    const int notes[] = {0, 3, 5, 7, 5, 10, 7};
    // The offset of -5 puts the phrase at -5, -2, 0, 2, 0, 5, 2. Notes start 0.22 s apart and ring
    // for a second, so several sound at once.
    for (int i = 0; i < 7; ++i) t.Pluck(rng, 0.22 * i, Note(notes[i] - 5) * v, 0.55, 1.0, 0.997);
    return t;
  }
  if (k == "wandIdle") {
    // A soft shimmer; 2 s holds whole cycles of each tone, so the loop has no seam.
    Track t(2.0, true);
    t.Tone(0, 2.0, 880, 880, 0.08, 0, Wave::Sine, 0.0, 2, 0.004);
    t.Tone(0, 2.0, 1320, 1320, 0.05, 0, Wave::Sine, 0.0, 3, 0.004);
    // Four notes three semitones apart, from 19 to 28, played twice through the loop.
    for (int i = 0; i < 8; ++i) t.Bell(0.25 * i, Note(19 + 3 * (i % 4)), 0.06, 0.12);
    return t;
  }
  // The values follow the field order of Song. Eight bars at 100 beats a minute make a loop of
  // 19.2 s.
  if (k == "mainTheme")
    return Music({100, -9, {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}, {0, 4, 7}, {7, 11, 14}, {5, 9, 12}, {7, 11, 14}}, false, 2, false, true, 0.6}, rng);
  if (k == "goldenRushTheme")
    return Music({140, -7, {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {5, 9, 12}}, false, 4, false, true, 0.9}, rng);
  if (k == "guitarTheme")
    return Music({120, -5, {{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}}, true, 2, true, true, 0.8}, rng);
  if (k == "fightModeTheme")
    return Music({130, 0, {{0, 3, 7}, {8, 12, 15}, {10, 14, 17}, {0, 3, 7}}, true, 4, false, true, 1.0}, rng);
  if (k == "dorvexFriendsTheme")
    return Music({110, -4, {{0, 4, 7}, {5, 9, 12}, {0, 4, 7}, {7, 11, 14}}, false, 2, true, true, 0.7}, rng);
  // The full names are tested as well as the prefix, so an unknown ambience key falls through and
  // doesn't get the cabin sound.
  if (k.rfind("ambience", 0) == 0 &&
      (k == "ambienceZen" || k == "ambienceSeq" || k == "ambienceTarget" || k == "ambienceFight" || k == "ambienceCabin"))
    return Ambience(k, rng);
  if (k == "goldenRushUp") {
    Track t(0.4, false);
    t.Whoosh(rng, 0, 0.25, 1000, 3500, 0.5);
    t.Bell(0.1, Note(24 + 2 * variant), 0.3, 0.12);
    return t;
  }
  if (k == "goldenRushHit") return Chime({24 + variant, 31 + variant}, 0.04, 0.6, 0.2);
  // Tells Render to read the key as a material and an action.
  return std::nullopt;
}

}  // namespace

std::optional<Track> Render(const std::string& key, int variant) {
  // The same key and variant give the same seed and so the same draws, while another variant
  // changes the noise as well as any pitch.
  Rng rng(Hash(key.c_str()) * 2654435761ull + static_cast<uint64_t>(variant) * 40503ull + 1);
  std::optional<Track> track = Special(key, rng, variant);
  if (!track) {
    std::string stem;
    enum class Action { Up, Hit, Fail, Grass, AfterHit, None } action = Action::None;
    // AfterHit has to be tried before Hit: katanaAfterHit also ends in Hit, which would leave the
    // stem katanaAfter, and that is not in the table.
    if (EndsWith(key, "FailGrass", stem)) action = Action::Grass;
    else if (EndsWith(key, "AfterHit", stem)) action = Action::AfterHit;
    else if (EndsWith(key, "Fail", stem)) action = Action::Fail;
    else if (EndsWith(key, "Hit", stem)) action = Action::Hit;
    else if (EndsWith(key, "Up", stem)) action = Action::Up;
    else if (key == "suriRot") { stem = "suri"; action = Action::Up; }
    auto it = Materials().find(stem);
    // A key with no known suffix or material gives no track, so the caller has to check the
    // result.
    if (action == Action::None || it == Materials().end()) return std::nullopt;
    // A copy, because the table is shared and the next line changes the pitch: 6 % up for each
    // variant, so variant 2 plays at 1.12 times the material's own.
    Material m = it->second;
    m.pitch *= 1.0 + 0.06 * variant;
    switch (action) {
      case Action::Up: track = Swipe(rng, m, key == "suriRot"); break;
      case Action::Hit: track = Stick(rng, m); break;
      case Action::Fail: track = Clatter(rng, m); break;
      case Action::Grass: track = Grass(rng, m); break;
      case Action::AfterHit: {
        Track t(0.8, false);
        Accent(t, rng, m, 0, 0.9);
        track = std::move(t);
        break;
      }
      case Action::None: break;
    }
  }
  // Comes last, since the layers may add up to more than 1. Loops peak at 0.7 and so sit under the
  // single sounds at 0.89.
  if (track) track->Normalise(track->Loops() ? 0.7 : 0.89);
  return track;
}

}  // namespace synth
