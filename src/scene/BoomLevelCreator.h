#pragma once
// The Boom levels from their layout files (`AllTransformsParametrs`: a "parametrs" array of
// {"position" {x,y,z}, "rotation" {x,y,z,w}, "name"}, world poses of template copies) and a
// template library ("objs": prefab nodes by "name" with the behaviour their "component"
// names: BoomBoxControl, BoomShelfControl, BoomDynamite). Every file and template name is
// checked before anything is built: on an error nothing is built and the entry is named.
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/World.h"

namespace thunk::scene {

struct TransformParametrs {
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::Identity();
  std::string name;
};

struct AllTransformsParametrs {
  std::vector<TransformParametrs> parametrs;
  AllTransformsParametrs() = default;
  explicit AllTransformsParametrs(size_t length) : parametrs(length) {}
};

// Reads a layout; false with the reason when it is not one.
bool ParseLayout(const engine::Json& json, AllTransformsParametrs& out, std::string& error);
// The layout with its members in the written order.
engine::Json LayoutJson(const AllTransformsParametrs& layout);

class BoomLevelCreator {
 public:
  struct LevelFile {
    std::string name;  // the level object's name
    std::string text;  // the layout's JSON text
  };

  BoomLevelCreator(engine::World& world, const engine::Json& library);

  // One hidden level object per file under parent, in order; logs "Created". False (and
  // nothing built) with the first fault in error: unreadable JSON or an unknown template.
  bool CreateLevel(engine::Transform* parent, const std::vector<LevelFile>& files, std::string& error);
  // Renames parent's children "Level 1", "Level 2", ... in order.
  static void NameLevels(engine::Transform* parent);

  // A copy of the first template named name under parent at a world pose; null when none.
  engine::GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                            engine::Quaternion rotation);
  bool HasTemplate(const std::string& name) const { return Template(name) != nullptr; }

 private:
  const engine::Json* Template(const std::string& name) const;

  engine::World& world_;
  engine::Json library_;
};

// Data/Boom: the template library "Boom/Templates" and the levels "Boom/Levels/<name>" in the
// order "Boom/Levels" lists them. Empty files on an error, logged.
std::vector<BoomLevelCreator::LevelFile> BoomLevelFiles(std::string* error = nullptr);

}  // namespace thunk::scene
