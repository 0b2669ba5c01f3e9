#pragma once
// The onboarding's coach lines, from the data asset "FirstDate/FirstDateTexts": localization
// keys, not texts. The reaction lists of the free combo game pick a pose by their index.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace thunk {

struct FirstDateTexts {
  std::string greetingText;
  std::string throwKnifeText;
  std::string prepareComboFreeGame;
  std::string comboFreeGameSuccess;
  std::string congrats;
  std::string gotNewKnife;
  std::string prepareGoldRushGame;
  std::string goldRushCongrats;
  std::string goldRushIdea;
  std::string arcadeWelcome;
  std::string arcadePrepare;
  std::string arcadeTryGame;
  std::string arcadeFinished;
  std::string arcadeFinishedCollect;
  std::string arcadeFinishedBye;
  std::string prize;
  std::string dailyQuests;
  std::vector<std::string> successfulTexts;
  std::vector<std::string> failTexts;

  static constexpr size_t kLineCount = 17;
  using Line = std::pair<std::string_view, std::string FirstDateTexts::*>;
  static const std::array<Line, kLineCount>& Lines();

  // Reads the asset; a missing field is logged and left empty (an empty line types nothing,
  // an empty reaction list shows no reaction). None when the asset is missing or not an object.
  static std::optional<FirstDateTexts> Load(std::string_view assetPath = "FirstDate/FirstDateTexts");
};

}  // namespace thunk
