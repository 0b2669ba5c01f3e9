#pragma once
// What the audio system asks of a sound backend: decode a clip from its file bytes, and play
// it on a voice with a gain (0..1) and a pan (-1 left .. 1 right), once or looped. Voice ids
// are never reused while the device lives. The SDL device mixes with SDL2_mixer; the null
// device plays nothing, keeps time by the frames it is advanced, and records what it was
// asked to play.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsNull() const { return false; }
  // nullptr with an error logged when the bytes are not a sound the device reads.
  virtual std::shared_ptr<AudioClip> Decode(const std::string& bytes, const std::string& name) = 0;
  // A voice id (above 0), or 0 when no voice is free.
  virtual int Play(const AudioClip& clip, float gain, float pan, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetGain(int voice, float gain, float pan) = 0;
  // False once a voice has ended or was stopped.
  virtual bool IsPlaying(int voice) = 0;
  // Time that passed (the null device's clock; real devices run on their own).
  virtual void Advance(double /*seconds*/) {}
};

// A sound the null device was asked for.
struct AudioRecord {
  enum class Kind { Play, Stop, Gain };
  Kind kind = Kind::Play;
  int voice = 0;
  std::string_view clip;  // the clip's name, valid while the device lives
  float gain = 0;
  float pan = 0;
  bool loop = false;
  double time = 0;  // device clock, seconds
};

class NullAudioDevice final : public AudioDevice {
 public:
  bool IsNull() const override { return true; }
  // Reads WAV (PCM) and Ogg Vorbis headers for the length; no samples are kept.
  std::shared_ptr<AudioClip> Decode(const std::string& bytes, const std::string& name) override;
  int Play(const AudioClip& clip, float gain, float pan, bool loop) override;
  void Stop(int voice) override;
  void SetGain(int voice, float gain, float pan) override;
  bool IsPlaying(int voice) override;
  void Advance(double seconds) override { now_ += seconds; }

  const std::vector<AudioRecord>& Records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  double Now() const { return now_; }

 private:
  struct Voice {
    int id;
    double end;  // < 0 while looping
    bool stopped;
    float gain, pan;
  };
  void Record(const AudioRecord& r);
  // One copy per clip name played, so a record never copies the name.
  std::string_view KeepName(const std::string& name);
  static constexpr size_t kMaxRecords = 4096;  // older records are dropped past this
  Voice* Find(int id);
  std::vector<AudioRecord> records_;
  std::set<std::string, std::less<>> names_;
  std::vector<Voice> voices_;
  double now_ = 0;
  int nextVoice_ = 1;
};

// The SDL2_mixer device; nullptr with a warning logged when the machine has no sound device.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

// Length and format read from a file's headers: WAV (PCM) or Ogg Vorbis.
bool ReadSoundHeader(const std::string& bytes, double& length, int& frequency, int& channels);

}  // namespace engine
