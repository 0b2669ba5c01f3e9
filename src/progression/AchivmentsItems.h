#pragma once
// The achievement list "Achivments/AchivmentsItems": the 60 achievements in index order with
// their names, targets, rewards and pictures, the two checkmark colours, and the card each is
// bound to on the achievements screen. An entry that cannot be read keeps its index but is
// left out of every test (its reason logged); a Knife reward that is not an achievement
// weapon of the catalogue is refused at load, and such an achievement pays nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/types/AchivmentState.h"
#include "engine/base/Object.h"
#include "engine/json/JsonFwd.h"
#include "engine/math/Color.h"

namespace engine {
class Toggle;
class UiImage;
struct Sprite;
}  // namespace engine

namespace thunk {

enum class RewardType { Money = 0, Knife = 1 };
enum class DescriptionFontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct Achivment {
  std::string name;  // text key of the title, also the description
  AchivmentState state = AchivmentState::Closed;
  RewardType rewardType = RewardType::Money;
  int reward = 0;  // coins, or the catalogue index of the weapon
  int target = 0;  // 0: no progress bar
  // Pictures by icon name; the preview is the reward's (empty: the coin amount shows), and
  // for a weapon the scene paints the weapon's own card picture.
  std::string imagePreview;
  std::string imageOpened;
  engine::Color imageColor = engine::Color::White();
  engine::Color descriptionFontColor = engine::Color::White();
  DescriptionFontStyle descriptionFontStyle = DescriptionFontStyle::Normal;
  bool isNew = false;
  // False for an entry the list could not read: it keeps its index and is never tested.
  bool valid = true;
  // False for a Knife reward refused at load.
  bool rewardValid = true;

  // Bound to the card at load.
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::UiImage> stateImage, checkImage, isNewImage;
  std::shared_ptr<engine::Sprite> imageOpenedSprite, imagePreviewSprite;
  // Shown on the card's bar; computed when the screen opens, never saved.
  int curProgress = 0;
};

class AchivmentsItems {
 public:
  static constexpr const char* kPath = "Achivments/AchivmentsItems";
  static constexpr int kMaxCount = 1000;

  // Answers whether a catalogue index is an achievement weapon; empty: nothing is checked.
  using WeaponCheck = std::function<bool(int)>;
  static AchivmentsItems Load(const WeaponCheck& isAchievementWeapon);
  static AchivmentsItems FromJson(const engine::Json& json, const WeaponCheck& isAchievementWeapon);

  Achivment& Item(int index) { return list[static_cast<size_t>(index)]; }
  const Achivment& Item(int index) const { return list[static_cast<size_t>(index)]; }
  int Length() const { return static_cast<int>(list.size()); }
  bool HasIndex(int index) const { return index >= 0 && index < Length(); }
  // The achievement bound to this card, or nullptr.
  Achivment* GetAchivment(const engine::Toggle* toggle);
  // The first achievement in this state, or nullptr.
  Achivment* GetAchivment(AchivmentState state);
  int GetRewardedCount() const;
  void Reset();

  engine::Color availableColor = engine::Color::FromBytes(255, 196, 46);
  engine::Color nonAvailableColor = engine::Color::FromBytes(120, 124, 140);
  std::vector<Achivment> list;
};

}  // namespace thunk
