// Writes the developer console's access code, as a salted password hash, into the codes
// asset (data/Cheats/CheatsData.json unless a file is given):
//   cheatkey [FILE.json] < code.txt
// The code is read from the first line of standard input, so it never shows on a command
// line or in the shell's history, and it is never printed. The asset's other fields are
// kept; a missing file is created with the hash alone. Exit codes: 0 written, 1 a failure
// (said on standard error), 2 for usage.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/crypto/PasswordHash.h"
#include "engine/json/Json.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && std::string(argv[1]).rfind("--", 0) == 0)) {
    std::fprintf(stderr, "usage: cheatkey [FILE.json] < code.txt\n");
    return 2;
  }
  const std::string path = argc == 2 ? argv[1] : "data/Cheats/CheatsData.json";
  std::string code;
  std::getline(std::cin, code);
  if (!code.empty() && code.back() == '\r') code.pop_back();
  if (code.empty()) {
    std::fprintf(stderr, "cheatkey: no access code on standard input\n");
    return 1;
  }

  engine::Json asset = engine::Json::object();
  if (std::ifstream in(path); in) {
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::ParseJson(text.str());
    if (!parsed || !parsed->is_object()) {
      std::fprintf(stderr, "cheatkey: %s is not a JSON object; nothing written\n", path.c_str());
      return 1;
    }
    asset = std::move(*parsed);
  }
  const auto hash = engine::PasswordHash::Create(code);
  if (!hash) {
    std::fprintf(stderr, "cheatkey: the hash could not be made\n");
    return 1;
  }
  asset["adminKeyHash"] = *hash;
  std::ofstream out(path, std::ios::trunc);
  out << engine::ToPrettyJson(asset) << '\n';
  if (!out) {
    std::fprintf(stderr, "cheatkey: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("cheatkey: wrote the access code's hash to %s\n", path.c_str());
  return 0;
}
