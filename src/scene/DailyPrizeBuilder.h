#pragma once
// The daily prize screen's body: the calendar of day cells (each with the named parts the
// calendar binds: GiftImage, BorderImage, CheckImage, MaskImage, ArrowImage, CoinsCountText,
// StatusText and, on weapon days, Glow), the daily text and the Get button, the view mode's OK
// and countdown, and the reveal (weapon picture, coin amount, take buttons, particles).
// Tuning: "Gui/RewardWindows" section "dailyPrize".
#include "engine/json/Json.h"

namespace thunk {
class DailyPrizeControl;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

class ScreenBuilder;

void BuildDailyPrize(ScreenBuilder& b, GuiManager& gui, DailyPrizeControl& control, const engine::Json& tuning,
                     const engine::Json& rewards);

}  // namespace thunk::scene
