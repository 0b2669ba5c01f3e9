/*
 * Puts a test into Endless play: SetUp boots the scene, switches the mode and runs three frames
 * before the test body starts. The helpers ask for the generator on each call and read its live
 * row, so their answers change as play goes on. The generator takes its draws from the fixture
 * only after a test has called Script.
 */
#pragma once
// The main scene in Endless play, with the generator's draws scripted when a test asks.
#include <algorithm>
#include <string>

#include "play/PlayFixture.h"
#include "ScriptedDraws.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "modes/endless/EndlessGeneration.h"

namespace test {

class EndlessTest : public PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    Manager().SetNewMode(thunk::GameMode::Endless);
    Frames(3);
  }
  thunk::EndlessGeneration& Endless() { return *thunk::ServiceProvider::EndlessGeneration(); }
  void Script() { Endless().draws = &draws; }
  bool InRow(const engine::Transform* t) {
    const auto& row = Endless().activePoolEndless;
    return std::find(row.begin(), row.end(), t) != row.end();
  }
  int RowCount(engine::Transform* container) {
    return static_cast<int>(std::count_if(Endless().activePoolEndless.begin(), Endless().activePoolEndless.end(),
                                          [container](engine::Transform* t) { return t->Parent() == container; }));
  }
  engine::Transform* Named(const std::string& name) {
    for (engine::Transform* c : {Endless().endless, Endless().endlessStuff, Endless().endlessObstacles,
                                 Endless().endlessCoins, Endless().endlessBg, Endless().endlessNotRandom})
      if (engine::Transform* t = c->Find(name)) return t;
    return nullptr;
  }
  // The platforms of the row in row order.
  std::vector<engine::Transform*> RowPlatforms() {
    std::vector<engine::Transform*> out;
    // The TV is matched by identity as well, so it counts as a platform whatever its parent is.
    for (engine::Transform* t : Endless().activePoolEndless)
      if (t->Parent() == Endless().endless || t == Endless().endlessTv) out.push_back(t);
    return out;
  }
  // Moves the weapon along the row only; its height and depth stay as they were.
  void SetKnifeX(float x) {
    engine::Vector3 p = Knife().GetTransform().Position();
    Knife().GetTransform().SetPosition({x, p.y, p.z});
  }

  ScriptedDraws draws;
};

}  // namespace test
