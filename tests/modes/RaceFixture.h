#pragma once
// The main scene in Race play on the track, with the generator's draws scripted when a test
// asks, and helpers to find the track's objects and land on them.
#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedDraws.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "modes/race/RaceGeneration.h"
#include "play/PlayFixture.h"

namespace test {

class RaceTest : public PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    EnterRace();
  }
  void EnterRace() {
    Manager().SetNewMode(thunk::GameMode::Race);
    Frames(3);
  }
  thunk::RaceGeneration& Race() { return *thunk::ServiceProvider::RaceGeneration(); }
  // Forgets the level and builds a fresh one with the scripted draws.
  void FreshLevel() {
    Race().draws = &draws;
    Race().ResetData();
    Race().ResetGenerator();
    Race().GenerateStart();
    Frames(2);
  }
  bool InRow(const engine::Transform* t) {
    const auto& row = Race().activePoolRace;
    return std::find(row.begin(), row.end(), t) != row.end();
  }
  // The platforms of the row in row order (the start object and the TV included).
  std::vector<engine::Transform*> RowPlatforms() {
    std::vector<engine::Transform*> out;
    for (engine::Transform* t : Race().activePoolRace)
      if (t->Parent() == Race().race || t == Race().raceTv || t == Race().raceTarget) out.push_back(t);
    return out;
  }
  int RowCount(engine::Transform* container) {
    return static_cast<int>(std::count_if(Race().activePoolRace.begin(), Race().activePoolRace.end(),
                                          [container](engine::Transform* t) { return t->Parent() == container; }));
  }
  // The collider a weapon lands on: the platform's first child's.
  engine::Collider* Ground(engine::Transform* platform) {
    return platform->GetChild(0)->GetGameObject().GetComponent<engine::Collider>();
  }
  engine::Transform* Named(const std::string& name) {
    for (engine::Transform* c : {Race().race, Race().raceStuff, Race().raceObstacles, Race().raceCoins, Race().raceBg,
                                 Race().raceNotRandom})
      if (engine::Transform* t = c->Find(name)) return t;
    return nullptr;
  }
  void SetKnifeX(float x) {
    engine::Vector3 p = Knife().GetTransform().Position();
    Knife().GetTransform().SetPosition({x, p.y, p.z});
  }

  ScriptedDraws draws;
};

}  // namespace test
