#pragma once
// Builds the Fight mode's levels from "Fight/FightLevels" and its opponents from
// "BotsData/Bots". A level is one hidden object whose first child "Platforms" holds its
// platforms in climbing order (the first is the start), then its goal "Goal". An opponent is
// a catalogue weapon built with a BotControl on the bot layer, which does not collide with
// the player's weapon layer; the file also holds the three curves of the opponent's choices.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class BotsManager;
class FightGeneration;
class FightPositionCounter;
}  // namespace thunk

namespace thunk::scene {

// kinds: the platform kinds of "Platforms/Platforms". A level's goal has its win effect as
// first child; its coins (FightCoinsControl, flying to coinTarget) and sparking wires are
// children of the level. The scenery under "FightScenery" and the mode's light are shown
// with the mode.
void BuildFightLevels(engine::World& world, engine::Transform* root, const engine::Json& kinds,
                      FightGeneration& generation, engine::Transform* coinTarget);
void BuildBots(engine::World& world, engine::Transform* root, BotsManager& manager, FightPositionCounter* counter);

}  // namespace thunk::scene
