#include "engine/base/Object.h"

#include <vector>

namespace engine {
namespace {

struct ObjectTable {
  std::vector<uint32_t> generations;  // odd while the slot is in use
  std::vector<uint32_t> freeSlots;
};

// Never destroyed: statics that hold Refs (sound pools, single instances) are torn down at
// exit in any order, and their destructors must still find their targets gone, not freed.
ObjectTable& Table() {
  static ObjectTable* const table = new ObjectTable;
  return *table;
}

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  if (!t.freeSlots.empty()) {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.generations.size());
    t.generations.push_back(0);
  }
  generation_ = ++t.generations[slot_];
}

Object::~Object() {
  ObjectTable& t = Table();
  ++t.generations[slot_];
  t.freeSlots.push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
  const ObjectTable& t = Table();
  return slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace engine
