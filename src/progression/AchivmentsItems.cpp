/*
 * Builds the achievement list from its JSON asset and answers lookups on it. Load fetches the
 * asset and hands it to FromJson, which reads the two shared colors and then the entries one by
 * one through ReadEntry. A fault is logged and confined to its own color, entry or reward; only a
 * missing asset, a wrong root or a missing list leaves no achievements. An entry's place in the
 * list is its index, so faulty entries keep their slot.
 */
#include "progression/AchivmentsItems.h"

#include <algorithm>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {
namespace {

void Error(const std::string& text) { engine::Log::Error("[AchivmentsItems] " + text); }

// [r, g, b, a] in 0..255, or in 0..1 when floats is set; false when it is not such an array.
bool ReadColor(const engine::Json& value, engine::Color& out, bool floats) {
  if (!value.is_array() || value.size() != 4) return false;
  float c[4];
  // Components are collected aside and written to out only once the four have passed, so a
  // rejected color leaves the caller's default untouched.
  for (size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number()) return false;
    c[i] = value[i].get<float>();
    // The negated form also rejects NaN, for which both comparisons are false.
    if (!(c[i] >= 0 && c[i] <= (floats ? 1.f : 255.f))) return false;
  }
  // Byte values are scaled to 0..1: 51 becomes 0.2 and 255 becomes 1.
  out = floats ? engine::Color{c[0], c[1], c[2], c[3]}
               : engine::Color{c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, c[3] / 255.f};
  return true;
}

bool ReadStyle(const engine::Json& value, DescriptionFontStyle& out) {
  static constexpr const char* kNames[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
  if (!value.is_string()) return false;
  for (int i = 0; i < 4; ++i)
    if (value.get<std::string>() == kNames[i]) {
      // The position of the name is cast to the enum, so kNames must keep the order of
      // DescriptionFontStyle.
      out = static_cast<DescriptionFontStyle>(i);
      return true;
    }
  return false;
}

// Reads one entry; the reason of the first fault, or empty.
std::string ReadEntry(const engine::Json& e, Achivment& a) {
  if (!e.is_object()) return "not an object";
  const auto name = e.find("name");
  if (name == e.end() || !name->is_string() || name->get<std::string>().empty()) return "no name key";
  a.name = name->get<std::string>();
  // A missing rewardType counts as Money, whereas an unknown word makes the entry faulty.
  const std::string type = e.value("rewardType", std::string("Money"));
  if (type != "Money" && type != "Knife") return "rewardType must be Money or Knife";
  a.rewardType = type == "Knife" ? RewardType::Knife : RewardType::Money;
  // A missing key is no fault and leaves the field's default. The range is tested on the 64-bit
  // value before it is narrowed to int, so a number such as 5000000000 is refused rather than cut
  // down.
  auto integer = [&e](const char* key, int& out) {
    auto it = e.find(key);
    if (it == e.end()) return true;
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 100'000'000) return false;
    out = it->get<int>();
    return true;
  };
  if (!integer("reward", a.reward) || !integer("target", a.target)) return "reward and target must be 0 to 100000000";
  a.imagePreview = e.value("imagePreview", std::string());
  a.imageOpened = e.value("imageOpened", std::string());
  if (auto it = e.find("imageColor"); it != e.end() && !ReadColor(*it, a.imageColor, false))
    return "imageColor must be [r, g, b, a] in 0..255";
  if (auto it = e.find("descriptionFontColor"); it != e.end() && !ReadColor(*it, a.descriptionFontColor, true))
    return "descriptionFontColor must be [r, g, b, a] in 0..1";
  if (auto it = e.find("descriptionFontStyle"); it != e.end() && !ReadStyle(*it, a.descriptionFontStyle))
    return "descriptionFontStyle must be Normal, Bold, Italic or BoldAndItalic";
  a.isNew = e.value("isNew", false);
  return {};
}

}  // namespace

AchivmentsItems AchivmentsItems::Load(const WeaponCheck& isAchievementWeapon) {
  auto json = engine::Resources::LoadJson(kPath);
  if (!json) {
    Error(std::string(kPath) + " is missing or unreadable: no achievements");
    return {};
  }
  return FromJson(*json, isAchievementWeapon);
}

AchivmentsItems AchivmentsItems::FromJson(const engine::Json& json, const WeaponCheck& isAchievementWeapon) {
  AchivmentsItems items;
  if (!json.is_object()) {
    Error("the list is not an object: no achievements");
    return items;
  }
  // A missing color is silent and keeps the default; only one that is present but malformed is
  // logged.
  if (auto it = json.find("availableColor"); it != json.end() && !ReadColor(*it, items.availableColor, false))
    Error("availableColor must be [r, g, b, a] in 0..255; the default is used");
  if (auto it = json.find("nonAvailableColor"); it != json.end() && !ReadColor(*it, items.nonAvailableColor, false))
    Error("nonAvailableColor must be [r, g, b, a] in 0..255; the default is used");
  const auto list = json.find("list");
  if (list == json.end() || !list->is_array()) {
    Error("the asset has no list: no achievements");
    return items;
  }
  if (list->size() > static_cast<size_t>(kMaxCount)) Error("more than " + std::to_string(kMaxCount) + " entries: the rest is left out");
  const size_t count = std::min(list->size(), static_cast<size_t>(kMaxCount));
  // The list gets its full size at once, so entry i of the asset lands at index i whatever happens
  // to the entries before it.
  items.list.resize(count);
  for (size_t i = 0; i < count; ++i) {
    Achivment& a = items.list[i];
    if (const std::string why = ReadEntry((*list)[i], a); !why.empty()) {
      Error("entry " + std::to_string(i) + " is never unlocked: " + why);
      // ReadEntry may have filled some fields before it met the fault, so the entry is set back to
      // defaults and then marked invalid.
      a = Achivment{};
      a.valid = false;
      continue;
    }
    // For a Knife reward the number is a weapon, not an amount. The check is skipped when no
    // checker is given, and a refused weapon spoils only the reward: the entry itself stays valid.
    if (a.rewardType == RewardType::Knife && isAchievementWeapon && !isAchievementWeapon(a.reward)) {
      Error("entry " + std::to_string(i) + ": weapon " + std::to_string(a.reward) +
            " is not an achievement weapon of the catalogue; the reward is refused");
      a.rewardValid = false;
    }
  }
  return items;
}

// The pointer leads into list, so it holds only until the list is resized or replaced.
Achivment* AchivmentsItems::GetAchivment(const engine::Toggle* toggle) {
  if (!toggle) return nullptr;
  for (Achivment& a : list)
    if (a.toggle.Get() == toggle) return &a;
  return nullptr;
}

// Several entries may share a state; the first in list order is returned, or null when none has
// it.
Achivment* AchivmentsItems::GetAchivment(AchivmentState state) {
  for (Achivment& a : list)
    if (a.state == state) return &a;
  return nullptr;
}

int AchivmentsItems::GetRewardedCount() const {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Achivment& a) { return a.state == AchivmentState::Rewarded; }));
}

// Only the states go back to Closed; the data read from the asset, the toggles and the validity
// marks stay.
void AchivmentsItems::Reset() {
  for (Achivment& a : list) a.state = AchivmentState::Closed;
}

}  // namespace thunk
