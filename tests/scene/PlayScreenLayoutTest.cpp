// The play screen's round buttons and banners in every mode: whatever a mode shows stands clear
// of the rest, so no button hides behind another (the left column of settings, quests and chest,
// the mode's arrow, the Endless buttons, the Boom aids, the Fight boss banner and the mood smile
// that pops up on landings).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/boom/MachineGunControl.h"
#include "modes/boom/RocketsControl.h"
#include "play/PlayFixture.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

struct Box {
  std::string name;
  float left, bottom, right, top;
};

class PlayScreenLayoutTest : public PlayTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer();
    StoreRecord("save3", {{"raceTutor", false}});
    Boot(5);
  }
  // The shown objects among the candidates, each with its box on its canvas.
  std::vector<Box> Shown() {
    thunk::GuiManager& gui = *Manager().guiManager;
    std::vector<engine::GameObject*> candidates;
    for (const char* name : {"SettingsButton", "DailyQuestsButton", "GachaButton", "ArrowLeft", "EndlessTakeShoot",
                             "EndlessMultiPlayer"})
      if (engine::Transform* t = gui.gamePlay->GetTransform().Find(name)) candidates.push_back(&t->GetGameObject());
    if (engine::Transform* smile = gui.gamePlay->GetTransform().Find("Smile")) {
      smile->SetLocalScale({1, 1, 1});  // as popped up
      candidates.push_back(&smile->GetGameObject());
    }
    thunk::BoomGeneration* boom = thunk::ServiceProvider::BoomGeneration();
    if (boom && boom->rocketsControl) candidates.push_back(&boom->rocketsControl->GetGameObject());
    if (boom && boom->machineGunControl) candidates.push_back(&boom->machineGunControl->GetGameObject());
    if (gui.fightBossMessage) candidates.push_back(gui.fightBossMessage.Get());
    std::vector<Box> out;
    for (engine::GameObject* g : candidates) {
      engine::RectTransform* rect = engine::RectTransform::Of(*g);
      if (!g->ActiveInHierarchy() || !rect) continue;
      engine::Vector2 c[4];
      rect->GetCanvasCorners(c);
      out.push_back({g->name, c[0].x, c[0].y, c[2].x, c[2].y});
    }
    return out;
  }
};

TEST_F(PlayScreenLayoutTest, NothingAModeShowsLiesOverAnotherButton) {
  const std::pair<thunk::GameMode, int> modes[] = {
      {thunk::GameMode::Meditation, 3}, {thunk::GameMode::Endless, 6}, {thunk::GameMode::Trees, 3},
      {thunk::GameMode::Target, 3},     {thunk::GameMode::Race, 4},    {thunk::GameMode::Fight, 5},
      {thunk::GameMode::Boom, 5}};
  for (const auto& [mode, least] : modes) {
    Manager().SetNewMode(mode);
    Frames(5);
    const std::vector<Box> shown = Shown();
    SCOPED_TRACE(static_cast<int>(mode));
    EXPECT_GE(shown.size(), static_cast<size_t>(least)) << "the mode's own buttons are shown";
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Box &a = shown[i], &b = shown[j];
        // The boss banner goes with the tap that starts the round, before a landing can pop the smile.
        const std::pair<std::string, std::string> pair = std::minmax(a.name, b.name);
        if (pair == std::pair<std::string, std::string>{"FightBossMessage", "Smile"}) continue;
        const bool apart = a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
        EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap";
      }
  }
}

}  // namespace
}  // namespace test
