#pragma once
// Builds the weapon objects from data/Weapons: "Weapons/WeaponList" names the weapon files,
// and each file ("Weapons/<name>") gives the weapon's catalogue index, its body, its parts
// (mesh, collider, tag), its height trigger, its trail, its throw tuning and its landing
// windows. Adding a weapon is a new file and a line in the list. Weapons start hidden; the
// rules of play show the current one.
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace engine {
class Collider;
}

namespace thunk::scene {

class WeaponBuilder {
 public:
  explicit WeaponBuilder(engine::World& world) : world_(world) {}

  // One entry per catalogue index (count of them). Errors in a file are logged and that
  // weapon is skipped; an index left without a weapon logs an error and gets a hidden empty
  // object in its place.
  std::vector<engine::Transform*> BuildAll(engine::Transform* root, int count);
  // One weapon from its data; null with an error logged when the data is unusable.
  engine::GameObject* Build(const engine::Json& data, engine::Transform* root);
  // The same weapon as the opponent's: a BotControl in place of the KnifeControl, its tuning
  // and mass overridden by the entries of `bot` ("mass", "tuning"), on `layer`.
  engine::GameObject* BuildBot(const engine::Json& data, const engine::Json& bot, int layer, engine::Transform* root);

 private:
  using Parts = std::vector<std::pair<std::string, engine::Collider*>>;
  // The object, body, parts, height trigger and trail; null when the data is unusable.
  engine::GameObject* BuildBody(const engine::Json& data, engine::Transform* root, Parts& parts);

  engine::World& world_;
};

}  // namespace thunk::scene
