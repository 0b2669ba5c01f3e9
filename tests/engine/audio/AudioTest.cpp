// The audio system on the null device: what plays, with which gain, and when it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "WorldFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace {

using engine::AudioRecord;

// A mono 16-bit PCM WAV of the given length.
std::string Wav(double seconds, int rate = 8000) {
  // Half a second at 8000 Hz gives 4000 frames, and at two bytes each 8000 bytes of data.
  const auto frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t data = frames * 2;
  std::string b;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own order
  // is.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  b += "RIFF";
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk with its
  // header, 8 for the data chunk's header, then the samples.
  u32(36 + data);
  b += "WAVEfmt ";
  // The format chunk is 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
  // frame, bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  b += "data";
  u32(data);
  b.append(data, '\0');
  return b;
}

// Two Ogg pages: the Vorbis identification header, then a last page whose granule position
// is the clip's sample count.
std::string Ogg(uint32_t rate, uint64_t samples) {
  auto page = [](uint64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p.push_back(0);
    p.push_back(2);
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((granule >> (8 * i)) & 0xFF));
    p.append(12, '\0');  // serial, sequence, checksum
    // One segment with a single length byte, so a packet has to stay below 255 bytes. The two
    // built here have 32 and 10.
    p.push_back(1);
    p.push_back(static_cast<char>(packet.size()));
    return p + packet;
  };
  std::string id = "\x01vorbis";
  id.append(4, '\0');
  // The channel count, which the loading test reads back as 2.
  id.push_back(2);
  for (int i = 0; i < 4; ++i) id.push_back(static_cast<char>((rate >> (8 * i)) & 0xFF));
  id.append(16, '\0');
  // The length comes from the last granule position over the rate: 132300 / 44100 is 3 seconds.
  // The second packet is filler, not decodable sound.
  return page(0, id) + page(samples, std::string(10, 'x'));
}

class AudioTest : public test::WorldTest {
 protected:
  // The files are in place before the data root points at them, and the audio system is added
  // before the source is built. The source's volume of 0.5 scales the gains expected in the tests
  // that leave it alone.
  AudioTest() {
    Write("Sounds/tap.wav", Wav(0.5));
    Write("Sounds/music.wav", Wav(2.0));
    Write("Sounds/theme.ogg", Ogg(44100, 44100 * 3));
    // It has the RIFF and WAVE marks but no usable chunks, so checking the marks alone would let
    // it through.
    Write("Sounds/broken.wav", "RIFF....WAVEjunk");
    engine::Resources::SetDataRoot(dir.Path());
    audio = world.AddSystem<engine::AudioSystem>();
    device = audio->Null();
    world.BeginBuild();
    engine::GameObject* g = world.CreateGameObject("Speaker");
    source = g->AddComponent<engine::AudioSource>(engine::AudioSourceDef{.volume = 0.5f});
    world.EndBuild();
  }
  void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(path)).parent_path());
    std::ofstream(dir.File(path), std::ios::binary) << bytes;
  }
  struct Counter {
    int n = 0;
    void Hit() { ++n; }
  };

  test::TempDir dir;
  engine::AudioSystem* audio;
  engine::NullAudioDevice* device;
  engine::AudioSource* source;
};

TEST_F(AudioTest, ClipsLoadByAssetPathWithTheirLength) {
  engine::LogCapture log;
  auto tap = audio->LoadClip("Sounds/tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_DOUBLE_EQ(tap->Length(), 0.5);
  EXPECT_EQ(tap->Name(), "Sounds/tap");
  EXPECT_EQ(audio->LoadClip("Sounds/tap"), tap);  // cached
  auto theme = audio->LoadClip("Sounds/theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_DOUBLE_EQ(theme->Length(), 3.0);
  EXPECT_EQ(theme->Channels(), 2);

  EXPECT_EQ(audio->LoadClip("Sounds/none"), nullptr);
  EXPECT_TRUE(log.Contains("Audio: no clip at Sounds/none"));
  EXPECT_EQ(audio->LoadClip("Sounds/broken"), nullptr);
  EXPECT_TRUE(log.Contains("Audio: not a WAV or Ogg Vorbis sound: Sounds/broken"));
  // A path that climbs out of the data root yields no clip.
  EXPECT_EQ(audio->LoadClip("../outside"), nullptr);
}

TEST_F(AudioTest, NullDeviceRecordsOneShotLoopAndStopWithVolumes) {
  auto tap = audio->LoadClip("Sounds/tap");
  auto music = audio->LoadClip("Sounds/music");
  source->PlayOneShot(tap, 0.6f);
  source->SetClip(music);
  source->SetLoop(true);
  source->Play();
  Frames(3);
  source->Stop();
  const auto& r = device->Records();
  // Two plays and two stops. The three frames between add nothing because no gain changed, and the
  // tap has not run out yet, so it still needs a stop of its own.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].kind, AudioRecord::Kind::Play);
  EXPECT_EQ(r[0].clip, "Sounds/tap");
  // The one-shot's own volume multiplies the source's: 0.6 * 0.5 = 0.3. The looped clip below
  // plays at the source's 0.5 alone.
  EXPECT_FLOAT_EQ(r[0].gain, 0.3f);
  EXPECT_FALSE(r[0].loop);
  EXPECT_EQ(r[1].clip, "Sounds/music");
  EXPECT_FLOAT_EQ(r[1].gain, 0.5f);
  EXPECT_TRUE(r[1].loop);
  // Stopping stops both voices of the source.
  EXPECT_EQ(r[2].kind, AudioRecord::Kind::Stop);
  EXPECT_EQ(r[3].kind, AudioRecord::Kind::Stop);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotEndsAfterItsLengthAndSignals) {
  Counter ended;
  source->onEnded.Add(&ended, &Counter::Hit);
  source->PlayOneShot(audio->LoadClip("Sounds/tap"));
  source->PlayOneShot(audio->LoadClip("Sounds/tap"));  // overlaps on the same source
  EXPECT_EQ(device->Records().size(), 2u);
  Frames(29);  // 0.49 s
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(ended.n, 0);
  Frames(1);  // 0.508 s
  EXPECT_FALSE(source->IsPlaying());
  // Both voices end in the same frame, yet the source signals once, since the event belongs to the
  // source and not to a voice.
  EXPECT_EQ(ended.n, 1);
  Frames(60);
  EXPECT_EQ(ended.n, 1);

  // A loop never ends by itself; a stopped sound does not signal.
  source->SetClip(audio->LoadClip("Sounds/tap"));
  source->SetLoop(true);
  source->Play();
  // About two seconds, four times the length of the clip.
  Frames(120);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  Frames(1);
  EXPECT_EQ(ended.n, 1);
}

TEST_F(AudioTest, LinearRollOffBetweenMinimumAndMaximumDistance) {
  world.BeginBuild();
  engine::GameObject* ears = world.CreateGameObject("Ears");
  ears->AddComponent<engine::AudioListener>();
  world.EndBuild();
  ears->GetTransform().SetPosition({0, 0, -5});
  struct Case {
    float blend, distance, gain;
  };
  // With a minimum of 2 and a maximum of 12, the gain at 7 is (12 - 7) / (12 - 2) = 0.5. It is
  // full up to the minimum and zero from the maximum on. The blend mixes this with the flat gain
  // of 1, so a blend of 0.5 at 12 gives 0.5 * 1 + 0.5 * 0 = 0.5.
  for (const Case& c : {Case{1, 0.5f, 1}, Case{1, 2, 1}, Case{1, 7, 0.5f}, Case{1, 12, 0}, Case{1, 30, 0},
                        Case{0, 30, 1}, Case{0.5f, 12, 0.5f}}) {
    float gain, pan;
    audio->GainAndPan({0, 0, -5 + c.distance}, {c.blend, 2, 12}, 1, gain, pan);
    EXPECT_FLOAT_EQ(gain, c.gain) << c.blend << " at " << c.distance;
  }
  float gain, pan;
  // Level with the listener and 4 units to its right, so the pan is fully to one side.
  audio->GainAndPan({4, 0, -5}, {1, 2, 12}, 1, gain, pan);
  EXPECT_FLOAT_EQ(pan, 1);

  // A 3D source follows its object and the listener frame by frame.
  source->SetSpatialBlend(1);
  source->SetMinDistance(2);
  source->SetMaxDistance(12);
  source->SetVolume(1);
  source->GetTransform().SetPosition({0, 0, 2});  // 7 from the listener
  source->SetClip(audio->LoadClip("Sounds/music"));
  source->Play();
  EXPECT_FLOAT_EQ(device->Records().back().gain, 0.5f);
  // Now 12 from the listener, which is the maximum distance. The running voice gets a gain record
  // of 0 and is not started again.
  source->GetTransform().SetPosition({0, 0, 7});
  Frames(1);
  EXPECT_EQ(device->Records().back().kind, AudioRecord::Kind::Gain);
  EXPECT_FLOAT_EQ(device->Records().back().gain, 0);
}

TEST_F(AudioTest, OnlySourcesThatPlayAreFollowedAndTheyEndInRegistrationOrder) {
  world.BeginBuild();
  // These are registered but never play, so the count of playing sources has to stay at zero.
  for (int i = 0; i < 50; ++i) world.CreateGameObject("Idle")->AddComponent<engine::AudioSource>();
  engine::AudioSource* later = world.CreateGameObject("Later")->AddComponent<engine::AudioSource>();
  world.EndBuild();
  EXPECT_EQ(audio->PlayingSourceCount(), 0);

  struct Order {
    std::vector<std::string> names;
    engine::AudioSource* again = nullptr;
    void First() { names.push_back("first"); }
    void Later() {
      names.push_back("later");
      // Playing from inside the end handler starts a voice while the system is still going through
      // the ended sources. Clearing the pointer afterwards limits this to one replay, or the sound
      // would restart at each end.
      if (again) again->PlayOneShot(again->Clip());
      again = nullptr;
    }
  } order;
  source->onEnded.Add(&order, &Order::First);
  later->onEnded.Add(&order, &Order::Later);
  later->SetClip(audio->LoadClip("Sounds/tap"));
  later->SetSpatialBlend(1);
  order.again = later;
  // Started before the first source, it still ends after it: the order of registration holds.
  later->PlayOneShot(later->Clip());
  source->PlayOneShot(audio->LoadClip("Sounds/tap"));
  source->PlayOneShot(audio->LoadClip("Sounds/tap"));
  // Sources are counted, not voices: the first one has two one-shots running and counts once.
  EXPECT_EQ(audio->PlayingSourceCount(), 2);
  Frames(30);
  EXPECT_EQ(order.names, (std::vector<std::string>{"first", "later"}));
  EXPECT_EQ(audio->PlayingSourceCount(), 1) << "the one played again from its handler";

  // The one played again is still followed: moving it changes its gain.
  later->GetTransform().SetPosition({0, 0, 400});
  Frames(1);
  EXPECT_EQ(device->Records().back().kind, AudioRecord::Kind::Gain);
  // The record before the gain change is the play made in the handler, so equal voices show that
  // the replayed voice is the one followed.
  EXPECT_EQ(device->Records().back().voice, device->Records()[device->Records().size() - 2].voice);
  Frames(30);
  EXPECT_EQ(audio->PlayingSourceCount(), 0);
  // Disabling and enabling takes the source out of the system and puts it back, and playing has to
  // work as before.
  later->SetEnabled(false);
  later->SetEnabled(true);
  later->PlayOneShot(later->Clip());
  EXPECT_EQ(audio->PlayingSourceCount(), 1) << "followed again once registered again";
}

TEST_F(AudioTest, OneShotAtAPointIsPositionalAndTemporary) {
  audio->PlayClipAtPoint(audio->LoadClip("Sounds/tap"), {0, 0, 250}, 0.8f);
  ASSERT_EQ(device->Records().size(), 1u);
  // No listener exists in this test, and the expected value measures from the origin: 250 away
  // with a roll-off from 1 to 500 gives 0.8 * 250 / 499, about 0.4.
  EXPECT_NEAR(device->Records()[0].gain, 0.8f * (500 - 250) / 499.f, 1e-5);
  const int voice = device->Records()[0].voice;
  EXPECT_TRUE(device->IsPlaying(voice));
  // 31 frames are about 0.525 s, just past the clip's half second.
  Frames(31);
  EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(AudioTest, DisabledSourcesStopAndDoNotPlay) {
  source->SetClip(audio->LoadClip("Sounds/music"));
  source->Play();
  source->SetEnabled(false);
  EXPECT_EQ(device->Records().back().kind, AudioRecord::Kind::Stop);
  const size_t n = device->Records().size();
  // Both ways of playing are ignored while the source is disabled, so the number of records stays
  // the same.
  source->Play();
  source->PlayOneShot(audio->LoadClip("Sounds/tap"));
  EXPECT_EQ(device->Records().size(), n);
  source->SetEnabled(true);
  // The component is enabled again, but its object is inactive, which silences it just as well.
  source->GetGameObject().SetActive(false);
  source->Play();
  EXPECT_EQ(device->Records().size(), n);
}

TEST_F(AudioTest, PlayOnAwakeAndMissingClip) {
  engine::LogCapture log;
  world.BeginBuild();
  engine::GameObject* g = world.CreateGameObject("Ambience");
  g->AddComponent<engine::AudioSource>(engine::AudioSourceDef{.clip = audio->LoadClip("Sounds/music"), .loop = true, .playOnAwake = true});
  engine::GameObject* silent = world.CreateGameObject("Silent");
  auto* empty = silent->AddComponent<engine::AudioSource>();
  world.EndBuild();
  // Only the source with the play-on-awake flag started by the end of the build. The fixture's own
  // source and the empty one left no record.
  ASSERT_EQ(device->Records().size(), 1u);
  EXPECT_TRUE(device->Records()[0].loop);
  // Playing without a clip logs a message that names the object.
  empty->Play();
  EXPECT_TRUE(log.Contains("AudioSource: no clip to play on Silent"));
}

}  // namespace
