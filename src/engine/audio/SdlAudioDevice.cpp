// The SDL2_mixer backend: one mixer channel per voice, gain as channel volume, pan as the
// mixer's panning effect.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/host/SdlLibrary.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Must stay below 64, because Id packs the channel number plus one into six bits.
constexpr int kChannels = 32;

// Owns the decoded samples. Play hands the mixer a raw pointer to them, so the clip has to stay
// referenced while its voice runs.
struct Chunk final : AudioClip::DeviceData {
  Mix_Chunk* chunk = nullptr;
  ~Chunk() override {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

class SdlAudioDevice final : public AudioDevice {
 public:
  // Each stage needs the one before: the library, the audio subsystem, then the mixer. subsystem_
  // and open_ record how far it got, so the destructor undoes only what succeeded.
  bool Open() {
    if (std::string error; !SdlLibrary::Load(SdlLibrary::Part::Mixer, &error)) {
      Log::Warning("Audio: cannot load SDL2_mixer: " + error);
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: no sound device: ") + SDL_GetError());
      return false;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      Log::Warning(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
      return false;
    }
    open_ = true;
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    // The mixer may have opened with other values than requested, and Decode needs the real ones
    // to compute lengths.
    Mix_QuerySpec(&frequency_, &format_, &outChannels_);
    generation_.assign(kChannels, 0);
    return true;
  }

  ~SdlAudioDevice() override {
    if (open_) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();
      Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::shared_ptr<AudioClip> Decode(const std::string& bytes, const std::string& name) override {
    // The stream reads the bytes in place without a copy; the 1 passed to Mix_LoadWAV_RW makes it
    // close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    auto data = std::make_unique<Chunk>();
    data->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!data->chunk) {
      Log::Error("Audio: cannot decode " + name + ": " + Mix_GetError());
      return nullptr;
    }
    double length = 0;
    int fileRate = 0, fileChannels = 0;
    // Loaded chunks are already converted to the output format: at 44100 Hz, 2 channels and 2
    // bytes a sample, a second is 176400 bytes, so 88200 bytes last 0.5 s.
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    if (frequency_ > 0 && outChannels_ > 0 && bytesPerSample > 0)
      length = static_cast<double>(data->chunk->alen) / (frequency_ * outChannels_ * bytesPerSample);
    ReadSoundHeader(bytes, length, fileRate, fileChannels);  // the file's own length when it tells
    return std::make_shared<AudioClip>(name, length, fileRate ? fileRate : frequency_,
                                       fileChannels ? fileChannels : outChannels_, std::move(data));
  }

  int Play(const AudioClip& clip, float gain, float pan, bool loop) override {
    auto* data = dynamic_cast<Chunk*>(clip.Data());
    if (!data || !data->chunk) return 0;
    const int ch = Mix_PlayChannel(-1, data->chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    // A new generation invalidates the id of whatever voice used this channel before.
    ++generation_[static_cast<size_t>(ch)];
    // A channel keeps its last volume, so the gain is set on every play.
    Apply(ch, gain, pan);
    return Id(ch);
  }

  void Stop(int voice) override {
    if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
  }

  void SetGain(int voice, float gain, float pan) override {
    if (int ch = Channel(voice); ch >= 0) Apply(ch, gain, pan);
  }

  bool IsPlaying(int voice) override {
    const int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
  }

 private:
  // Channel 2 in generation 3 gives (3 << 6) | 3 = 195; Channel splits that back into 195 & 63 =
  // 3, less one, and 195 >> 6 = 3. Adding one to the channel keeps 0 free to mean no voice.
  int Id(int ch) const { return (generation_[static_cast<size_t>(ch)] << 6) | (ch + 1); }
  // The channel a voice still owns, or -1 once the channel went to a later voice.
  int Channel(int voice) const {
    const int ch = (voice & 63) - 1;
    if (ch < 0 || ch >= kChannels || (voice >> 6) != generation_[static_cast<size_t>(ch)]) return -1;
    return ch;
  }
  static void Apply(int ch, float gain, float pan) {
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and the centre
    // leaves both at 255.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 + p)));
    Mix_SetPanning(ch, left, right);
  }

  bool subsystem_ = false;
  bool open_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int outChannels_ = 0;
  std::vector<int> generation_;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
  auto d = std::make_unique<SdlAudioDevice>();
  if (!d->Open()) return nullptr;
  return d;
}

}  // namespace engine
