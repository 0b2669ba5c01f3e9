#pragma once
// Pieces the level templates share: the daily-quest trigger on a prop's landing collider
// ("questTrigger": ArcadeMovedPlatform, ArcadeDeer, RaceBooth, RaceFan or FightModel) and a
// part that turns for ever ("spinner": name, pivot, axis, period, parts), like a fan's rotor.
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace engine {
class Collider;
}

namespace thunk::scene {

// The first solid collider of the object or its children: the one a weapon sticks into.
engine::Collider* LandingCollider(engine::GameObject& object);
// Puts a DailyQuestThrustTrigger for the quest named on the object, listening to its landing
// collider; an unknown name is logged and adds nothing.
void AddQuestTrigger(engine::GameObject& object, const std::string& questName, const std::string& owner);
void AddSpinner(engine::World& world, engine::GameObject& object, const engine::Json& spinner, const std::string& owner);

}  // namespace thunk::scene
