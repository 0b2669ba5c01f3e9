/*
 * Keeps one shared table from a component type to the factory that builds its replacement, matched
 * by exact type, so a derived type needs its own entry.
 */
#include "scene/ComponentSubstitutes.h"

#include <map>

#include "engine/base/Statics.h"

namespace thunk::scene {

namespace {

using Table = std::map<std::type_index, std::function<engine::Component*(engine::GameObject&)>>;

Table& Substitutes() {
  static Table table;
  // Runs on the first call only: a reset empties the table but the registration stays.
  static const bool registered = [] {
    engine::Statics::Register([] { table.clear(); });
    return true;
  }();
  (void)registered;
  return table;
}

}  // namespace

void ComponentSubstitutes::Put(std::type_index type, Factory factory) { Substitutes()[type] = std::move(factory); }

// The pointer leads into the table and is dead after a reset.
const ComponentSubstitutes::Factory* ComponentSubstitutes::Find(std::type_index type) {
  const Table& table = Substitutes();
  if (table.empty()) return nullptr;
  auto it = table.find(type);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace thunk::scene
