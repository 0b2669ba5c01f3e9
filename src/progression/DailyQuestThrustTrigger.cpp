/*
 * Listens to the shared landing event while enabled and forwards matching landings to the quest
 * operation chosen by questName. Adding and removing the listener are paired in OnEnable and
 * OnDisable, so a disabled prop reports nothing.
 */
#include "progression/DailyQuestThrustTrigger.h"

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void DailyQuestThrustTrigger::OnEnable() {
  // The prop's landing collider, when the scene left it to be found.
  if (!thisCollider) thisCollider = GetGameObject().GetComponentInChildren<engine::Collider>(true);
  EventManager::onNewThrust.Add(this, &DailyQuestThrustTrigger::NewThrust);
}

void DailyQuestThrustTrigger::OnDisable() { EventManager::onNewThrust.Remove(this, &DailyQuestThrustTrigger::NewThrust); }

void DailyQuestThrustTrigger::NewThrust(engine::Collider* collider, bool newPlatform) {
  // The event is not tied to one prop, so the collider picks out this one; landings not flagged as
  // a new platform do not count.
  if (!newPlatform || !collider || collider != thisCollider) return;
  DailyQuestsControl* quests = DailyQuestsControl::Instance();
  if (!quests) return;
  switch (questName) {
    case QuestName::ArcadeMovedPlatform: quests->ArcadeMovedStop(); break;
    case QuestName::ArcadeDeer: quests->ArcadeDeerThrust(); break;
    case QuestName::RaceBooth: quests->RaceBooth(); break;
    case QuestName::RaceFan: quests->RaceFan(); break;
    case QuestName::FightModel: quests->FightModel(); break;
    case QuestName::None: break;
  }
}

}  // namespace thunk
