#include "scene/RewardsBuilder.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/PremiumRewardControl.h"
#include "scene/PopUpBuilder.h"
#include "scene/ScreenBuilder.h"

namespace thunk::scene {

void BuildRewards(engine::World& world, engine::Transform* parent, const engine::Json& tuning, GuiManager& gui,
                  GameManager& gameManager, PremiumRewardControl* premium) {
  engine::GameObject* canvas = world.CreateGameObject("RewardsCanvas", parent);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 6});

  auto loaded = engine::Resources::LoadJson("Gui/RewardWindows");
  if (!loaded || !loaded->is_object()) {
    engine::Log::Error("[RewardsBuilder] Gui/RewardWindows is missing: no reward windows");
    return;
  }
  ScreenBuilder b(world, tuning);
  for (const engine::Json& def : loaded->value("popUps", engine::Json::array())) {
    PopUpParts parts = BuildPopUp(b, canvas, def, gui, gameManager);
    const std::string field = def.value("field", std::string());
    if (field == "premiumDailyRewardPopUp" && premium) {
      premium->premiumDailyRewardPopUp = parts.window;
      premium->premiumDailyRewardCoinsText = parts.body;
      premium->premiumDailyReardCount = def.value("coins", premium->premiumDailyReardCount);
    } else {
      engine::Log::Error("[RewardsBuilder] reward window " + def.value("name", std::string()) + " names no field: " + field);
    }
  }
}

}  // namespace thunk::scene
