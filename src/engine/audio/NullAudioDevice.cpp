/*
 * Simulates playback with a clock instead of sound, and reads clip lengths straight from WAV and
 * Ogg Vorbis bytes. Decode puts only the header values in the clip; Play turns the length into an
 * end time on the device clock, and IsPlaying compares that with now_, which moves only through
 * Advance. Plays, stops and gain changes are appended to a bounded record list whose clip names
 * point into names_.
 */
#include <algorithm>
#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The casts through unsigned char stop bytes of 0x80 and above from being sign-extended. The
// caller must make sure four bytes exist at the offset.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Walks the chunks after the 12-byte RIFF header until it meets a data chunk that follows a format
// chunk; others are skipped.
bool ReadWav(const std::string& b, double& length, int& frequency, int& channels) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  int bits = 0;
  uint32_t rate = 0;
  uint16_t chans = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Le32(b, at + 4);
    const size_t body = at + 8;
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= b.size()) {
      chans = Le16(b, body + 2);
      rate = Le32(b, body + 4);
      bits = Le16(b, body + 14);
      haveFormat = true;
    } else if (b.compare(at, 4, "data") == 0 && haveFormat) {
      // A data size larger than the file is cut to the bytes present.
      const uint32_t bytes = static_cast<uint32_t>(std::min<size_t>(size, b.size() - body));
      const uint32_t frame = chans * static_cast<uint32_t>(bits / 8);
      if (rate == 0 || frame == 0) return false;
      // For 16-bit stereo a frame is 2 * 2 = 4 bytes, so 88200 bytes at 44100 Hz are 22050 frames,
      // or 0.5 s. The integer division drops a partial frame.
      length = static_cast<double>(bytes / frame) / rate;
      frequency = static_cast<int>(rate);
      channels = chans;
      return true;
    }
    if (size > b.size()) return false;
    // Chunks are padded to an even size: a body of 5 bytes is followed by one pad byte.
    at = body + size + (size & 1);
  }
  return false;
}

// The identification header gives the rate; the last page's granule position the samples.
bool ReadOggVorbis(const std::string& b, double& length, int& frequency, int& channels) {
  if (b.size() < 58 || b.compare(0, 4, "OggS") != 0) return false;
  const size_t segments = static_cast<unsigned char>(b[26]);
  // The page header is 27 bytes plus one table byte per segment; the first packet starts after it.
  const size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0) return false;
  channels = static_cast<unsigned char>(b[packet + 11]);
  const uint32_t rate = Le32(b, packet + 12);
  if (rate == 0 || channels == 0) return false;
  // Searching backwards from the last place a page header fits finds the last page first. Since at
  // is unsigned, the loop leaves at 0 before the decrement would wrap.
  for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    if (b.compare(at, 4, "OggS") == 0 && at + 14 <= b.size()) {
      const uint64_t granule = static_cast<uint64_t>(Le32(b, at + 6)) | static_cast<uint64_t>(Le32(b, at + 10)) << 32;
      length = static_cast<double>(granule) / rate;
      frequency = static_cast<int>(rate);
      return true;
    }
    if (at == 0) break;
  }
  return false;
}

struct NoSamples final : AudioClip::DeviceData {};

}  // namespace

bool ReadSoundHeader(const std::string& bytes, double& length, int& frequency, int& channels) {
  return ReadWav(bytes, length, frequency, channels) || ReadOggVorbis(bytes, length, frequency, channels);
}

std::shared_ptr<AudioClip> NullAudioDevice::Decode(const std::string& bytes, const std::string& name) {
  double length = 0;
  int frequency = 0, channels = 0;
  if (!ReadSoundHeader(bytes, length, frequency, channels)) {
    Log::Error("Audio: not a WAV or Ogg Vorbis sound: " + name);
    return nullptr;
  }
  KeepName(name);  // its plays then record without a copy
  return std::make_shared<AudioClip>(name, length, frequency, channels, std::make_unique<NoSamples>());
}

NullAudioDevice::Voice* NullAudioDevice::Find(int id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

int NullAudioDevice::Play(const AudioClip& clip, float gain, float pan, bool loop) {
  const int id = nextVoice_++;
  // Finished voices are dropped so the list stays as long as what plays.
  std::erase_if(voices_, [this](const Voice& v) { return v.stopped || (v.end >= 0 && now_ >= v.end); });
  voices_.push_back({id, loop ? -1.0 : now_ + clip.Length(), false, gain, pan});
  Record({AudioRecord::Kind::Play, id, KeepName(clip.Name()), gain, pan, loop, now_});
  return id;
}

void NullAudioDevice::Stop(int voice) {
  Voice* v = Find(voice);
  if (!v || v->stopped || (v->end >= 0 && now_ >= v->end)) return;
  v->stopped = true;
  Record({AudioRecord::Kind::Stop, voice, {}, v->gain, v->pan, false, now_});
}

void NullAudioDevice::SetGain(int voice, float gain, float pan) {
  if (!IsPlaying(voice)) return;
  Voice* v = Find(voice);
  // Sources push their gains every frame; only real changes are recorded.
  if (v->gain == gain && v->pan == pan) return;
  v->gain = gain;
  v->pan = pan;
  Record({AudioRecord::Kind::Gain, voice, {}, gain, pan, false, now_});
}

std::string_view NullAudioDevice::KeepName(const std::string& name) {
  auto it = names_.find(name);
  // Set nodes stay put on insertion, so the views handed out remain valid.
  if (it == names_.end()) it = names_.insert(name).first;
  return *it;
}

void NullAudioDevice::Record(const AudioRecord& r) {
  if (records_.capacity() < kMaxRecords) records_.reserve(kMaxRecords);
  // Dropping the older half at once avoids shifting the whole list on each new record.
  if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
  records_.push_back(r);
}

bool NullAudioDevice::IsPlaying(int voice) {
  Voice* v = Find(voice);
  return v && !v->stopped && (v->end < 0 || now_ < v->end);
}

}  // namespace engine
