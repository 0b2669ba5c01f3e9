#pragma once
// The opponent's recordings: per Fight level, the swipe thrown from each platform of its
// container (0 = the start), the level's weapon family and whether its weapon carries a
// special part. The JSON form keeps the member names and order, writes the family as a
// number and floats so they read back to the same bits.
#include <optional>
#include <string>
#include <vector>

#include "core/types/WeaponsSound.h"
#include "engine/json/JsonFwd.h"
#include "play/SwipeValues.h"

namespace thunk {

struct BotData {
  std::vector<SwipeValues> swipeValues;
  WeaponsSound sound = WeaponsSound::Light;
  bool haveKnivesActions = false;
};

struct BotsData {
  std::vector<BotData> botsData;

  // Entries that are not what they should be are skipped with an error naming them.
  static BotsData FromJson(const engine::Json& j);
  engine::Json ToJson() const;
  // Pretty JSON with a final newline: the file the recorder writes.
  std::string ToText() const;
  // "BotsData/BotsData" below the data root; empty with an error logged when missing.
  static BotsData Load(const std::string& assetPath = "BotsData/BotsData");
};

}  // namespace thunk
