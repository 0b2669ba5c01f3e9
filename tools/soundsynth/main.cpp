// Makes the game's sounds: reads the sound table and writes one WAV per clip variant below
// the output folder, at the variant's asset path. The same table gives the same files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Recipes.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundsynth SOUND_TABLE.json OUTPUT_DIR\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  // With exceptions off, a parse error gives a discarded value instead of throwing, so an
  // unreadable file and malformed JSON both end in the message below.
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (table.is_discarded() || !table.contains("clips")) {
    std::fprintf(stderr, "soundsynth: %s is not a sound table\n", argv[1]);
    return 1;
  }
  const std::filesystem::path out = argv[2];
  int written = 0, failed = 0;
  for (const auto& clip : table["clips"]) {
    const std::string key = clip.value("key", "");
    int variant = 0;
    for (const auto& asset : clip.value("variants", nlohmann::json::array())) {
      const std::string path = asset.get<std::string>();
      // The path is joined to the output folder, and joining an absolute path would replace that
      // folder. The test is a plain substring search, so a name like "a..b" is refused too.
      if (path.find("..") != std::string::npos || path.empty() || path.front() == '/') {
        std::fprintf(stderr, "soundsynth: refusing asset path %s\n", path.c_str());
        ++failed;
        continue;
      }
      // Refused paths take no number: if the second of three is refused, the others render as
      // variants 0 and 1.
      auto track = synth::Render(key, variant++);
      if (!track) {
        std::fprintf(stderr, "soundsynth: no recipe for key %s\n", key.c_str());
        ++failed;
        continue;
      }
      // The suffix is appended, not swapped in, so "hit.a" becomes "hit.a.wav".
      const std::filesystem::path file = out / (path + ".wav");
      std::filesystem::create_directories(file.parent_path());
      if (!synth::WriteWav(file.c_str(), *track)) {
        std::fprintf(stderr, "soundsynth: cannot write %s\n", file.c_str());
        ++failed;
        continue;
      }
      ++written;
    }
  }
  std::printf("soundsynth: %d clips written\n", written);
  return failed ? 1 : 0;
}
