// The weapon builder on a data folder with faults: a listed file that is missing, one that
// is broken, two files claiming one index, and an index no file fills. Each is a logged error;
// every index still gets an object, and the good weapon builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "WorldFixture.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "play/KnifeControl.h"
#include "scene/WeaponBuilder.h"

namespace {

class WeaponBuilderTest : public test::WorldTest {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    std::filesystem::create_directories(dir.File("Weapons"));
    engine::Resources::SetDataRoot(dir.Path());
  }
  void TearDown() override { engine::Log::SetConsole(true); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir.File("Weapons/" + name + ".json")) << text; }

  test::TempDir dir;
};

TEST_F(WeaponBuilderTest, FaultyFilesAreLoggedAndEveryIndexGetsAnObject) {
  const std::string good =
      R"({"index": 0, "name": "Good", "layer": 11, "parts": [{"name": "Blade", "tag": "Blade",
          "collider": {"type": "box", "size": [1, 2, 0.3]}}],
          "windows": [{"contactCollider": "Blade"}]})";
  Write("WeaponList", R"({"weapons": ["Good", "Missing", "Broken", "Twin"]})");
  Write("Good", good);
  Write("Broken", R"({"index": 1, "name": "Broken"})");
  Write("Twin", R"({"index": 0, "name": "Twin", "parts": []})");

  engine::LogCapture log;
  engine::Transform* root = &world.CreateGameObject("Weapons")->GetTransform();
  auto weapons = thunk::scene::WeaponBuilder(world).BuildAll(root, 3);
  ASSERT_EQ(weapons.size(), 3u);
  for (engine::Transform* w : weapons) ASSERT_NE(w, nullptr);
  EXPECT_EQ(weapons[0]->GetGameObject().name, "Good");
  EXPECT_EQ(weapons[0]->GetGameObject().layer, 11);
  EXPECT_NE(weapons[0]->GetGameObject().GetComponent<thunk::KnifeControl>(), nullptr);
  for (const char* line : {"[WeaponBuilder] missing weapon file Weapons/Missing",
                           "[WeaponBuilder] a weapon needs a \"parts\" list",
                           "[WeaponBuilder] Weapons/Twin: index 0 already taken",
                           "[WeaponBuilder] no weapon at index 1", "[WeaponBuilder] no weapon at index 2"})
    EXPECT_TRUE(log.Contains(line)) << line;
  for (int i : {1, 2}) {
    EXPECT_FALSE(weapons[static_cast<size_t>(i)]->GetGameObject().ActiveSelf()) << i;
    EXPECT_EQ(weapons[static_cast<size_t>(i)]->GetGameObject().GetComponent<thunk::KnifeControl>(), nullptr) << i;
  }
}

}  // namespace
