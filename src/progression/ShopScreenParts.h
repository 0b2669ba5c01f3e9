#pragma once
// The Weapons screen's parts the shop writes to: the eleven card pages, the detail area's
// name, bars, logo, action buttons and marks. All optional: without a screen the shop runs
// the same.
#include <array>

#include "engine/base/Object.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace thunk {

struct ShopScreenParts {
  // groupL, groupL2, groupM, groupH, groupM2, groupM3, groupM4, groupM5, groupM6, groupM7,
  // groupL3: their cards, in child order, are the catalogue in index order.
  std::array<engine::Ref<engine::GameObject>, 11> groups;

  engine::Ref<engine::GameObject> buyButton, getCoinsButton, watchAdsButton, playButton, siteButton, lockedButton,
      dailyPrizeButton, achievementButton;
  // Shown in place of the watch-video button while no video is ready.
  engine::Ref<engine::GameObject> loadingGo;
  // The watch-video button's text and timer parts.
  engine::Ref<engine::GameObject> adsTextGo, adsTimerGo;
  engine::Ref<engine::Text> weaponName;
  // The buy button's label: the card's price text.
  engine::Ref<engine::Text> buyText;
  engine::Ref<engine::UiImage> logo;
  // openL, openM, openH, closeM, closeH.
  std::array<engine::Ref<engine::UiImage>, 5> weightBar;
  // openX1, openX2, openX3, closeX2, closeX3.
  std::array<engine::Ref<engine::UiImage>, 5> ratioBar;
  // The card plates' tints: the weapon in play, owned ones, closed ones.
  engine::Color frameSelected{1, 0.8f, 0.16f, 1}, frameOpen{0.32f, 0.4f, 0.72f, 1}, frameClosed{0.16f, 0.19f, 0.34f, 1};
};

}  // namespace thunk
