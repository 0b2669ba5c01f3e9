#pragma once
// The props that report daily quests, found in their levels: a pooled prop is put into the row
// in place of a platform ahead of the weapon (as a draw of the generator would), and the weapon
// is dropped armed onto a landing face.
#include <algorithm>
#include <vector>

#include "DailyQuestsFixture.h"
#include "core/hub/ServiceProvider.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "progression/DailyQuestThrustTrigger.h"

namespace test {

struct PropCase {
  const char* prop;
  thunk::GameMode mode;
  thunk::DailyQuestThrustTrigger::QuestName questName;
  int quest;
};

inline const PropCase kQuestProps[] = {
    {"MovingCloud01", thunk::GameMode::Endless, thunk::DailyQuestThrustTrigger::QuestName::ArcadeMovedPlatform, 35},
    {"Deer01", thunk::GameMode::Endless, thunk::DailyQuestThrustTrigger::QuestName::ArcadeDeer, 37},
    {"RaceBooth01", thunk::GameMode::Race, thunk::DailyQuestThrustTrigger::QuestName::RaceBooth, 48},
    {"RaceFan01", thunk::GameMode::Race, thunk::DailyQuestThrustTrigger::QuestName::RaceFan, 49},
    {"Platform2", thunk::GameMode::Fight, thunk::DailyQuestThrustTrigger::QuestName::FightModel, 50}};

class QuestPropsTest : public DailyQuestsTest {
 protected:
  thunk::KnifeControl& Knife() { return *Manager().gamePlayModule->GetCurrentKnifeControl(); }

  // A returning player with the prop's quest on the first card, in the prop's mode.
  void EnterWith(const PropCase& c) {
    BootPlayer();
    Day({c.quest, 30, 31});
    Manager().SetNewMode(c.mode);
    Frames(3);
  }

  // The prop by name: a platform of the Endless or Race containers, or of Fight level 0.
  engine::Transform* Prop(const PropCase& c) {
    switch (c.mode) {
      case thunk::GameMode::Endless: return thunk::ServiceProvider::EndlessGeneration()->endless->Find(c.prop);
      case thunk::GameMode::Race: return thunk::ServiceProvider::RaceGeneration()->race->Find(c.prop);
      default: {
        const thunk::FightGeneration::FightLevel& level = thunk::ServiceProvider::FightGeneration()->levels.at(0);
        return level.level->GetTransform().GetChild(0)->Find(c.prop);
      }
    }
  }

  // A pooled Endless or Race prop takes the place of the row's second platform ahead of the
  // weapon (which goes back to its pool); a prop already out stays where it is.
  void PutInRow(const PropCase& c, engine::Transform* prop) {
    if (c.mode == thunk::GameMode::Fight || prop->GetGameObject().ActiveSelf()) return;
    const bool endless = c.mode == thunk::GameMode::Endless;
    auto& generator = *thunk::ServiceProvider::EndlessGeneration();
    auto& race = *thunk::ServiceProvider::RaceGeneration();
    std::vector<engine::Transform*>& pool = endless ? generator.endlessPool : race.racePool;
    std::vector<engine::Transform*>& row = endless ? generator.activePoolEndless : race.activePoolRace;
    engine::Transform* container = endless ? generator.endless : race.race;
    const float x = Knife().GetTransform().Position().x;
    int ahead = 0;
    for (engine::Transform*& placed : row)
      if (placed->Parent() == container && placed->Position().x > x + 5 && ++ahead == 2) {
        const engine::Vector3 at = placed->Position();
        placed->GetGameObject().SetActive(false);
        pool.push_back(placed);
        std::erase(pool, prop);
        placed = prop;
        prop->SetPosition({at.x, std::max(at.y, -16.0f), 0});
        prop->GetGameObject().SetActive(true);
        Frames(1);
        return;
      }
    ADD_FAILURE() << "no platform ahead in the row";
  }

  // Drops the weapon, blade down and armed, from the point; steps until it comes to rest.
  void Drop(engine::Vector3 from) {
    thunk::KnifeControl& knife = Knife();
    knife.thisRig->SetIsKinematic(false);
    knife.GetTransform().SetPositionAndRotation(from, engine::Quaternion::Euler(0, 0, 0));
    knife.thisRig->SetVelocity({0, 0, 0});
    knife.thisRig->SetAngularVelocity({0, 0, 0});
    knife.knifeForced = true;
    for (int i = 0; i < 120 && !knife.thisRig->IsKinematic() && !knife.gameOver; ++i) Frames(1);
  }
  // Drops the weapon onto the prop's landing face, a little left of its middle.
  void LandOn(thunk::DailyQuestThrustTrigger& trigger) {
    Drop(trigger.thisCollider->GetTransform().Position() + engine::Vector3{-0.5f, 5, 0});
  }
};

}  // namespace test
