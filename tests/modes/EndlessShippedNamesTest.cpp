// Saved Endless levels are tied to object names: every name ever shipped
// (data/Levels/ShippedNames.json) is still in its own container, and no name is used twice
// across the six containers and the TV.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EndlessFixture.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace {

using EndlessShippedNamesTest = test::EndlessTest;

TEST_F(EndlessShippedNamesTest, EveryShippedNameStaysInItsContainerAndNamesAreUnique) {
  thunk::EndlessGeneration& g = Endless();
  const auto shipped = engine::Resources::LoadJson("Levels/ShippedNames");
  ASSERT_TRUE(shipped && shipped->is_object());
  const std::pair<const char*, engine::Transform*> containers[] = {
      {"endless", g.endless},         {"endlessStuff", g.endlessStuff}, {"endlessObstacles", g.endlessObstacles},
      {"endlessCoins", g.endlessCoins}, {"endlessBg", g.endlessBg},     {"endlessNotRandom", g.endlessNotRandom}};
  std::map<std::string, int> uses;
  for (const auto& [key, container] : containers) {
    for (engine::Transform* child : container->Children()) ++uses[child->GetGameObject().name];
    ASSERT_TRUE(shipped->contains(key)) << key;
    for (const auto& name : (*shipped)[key]) {
      engine::Transform* found = nullptr;
      for (engine::Transform* child : container->Children())
        if (child->GetGameObject().name == name.get<std::string>()) found = child;
      EXPECT_NE(found, nullptr) << name << " has left " << key;
    }
  }
  if (g.endlessTv->Parent() != g.endlessNotRandom) ++uses[g.endlessTv->GetGameObject().name];
  for (const auto& [name, count] : uses) EXPECT_EQ(count, 1) << name;
}

}  // namespace
