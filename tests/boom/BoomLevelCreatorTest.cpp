// The Boom level creator on a small template library: copies at their world poses under
// their template names, the first of two same-named templates, an empty layout, the
// numbering, and a bad file or template name that builds nothing and names the entry; and
// the layout format read and written back.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "modes/boom/BoomBoxControl.h"
#include "modes/boom/BoomTNTControl.h"
#include "scene/BoomLevelCreator.h"

namespace {

using thunk::scene::BoomLevelCreator;

// Feeds layout texts to the level creator and inspects the object tree it leaves under one parent.
// Layout and Entry write the texts, kLibrary supplies the templates they name, and the fixture
// hands each test a fresh parent, creator and log capture. The tests run from a successful build
// with numbering, through refused input, to the layout format read and written without building
// objects. The two Block templates differ only in their child, which is how a test can tell which
// one was copied.
const char* kLibrary = R"({"objs": [
  {"name": "Block", "root": {"children": [{"name": "Part", "mesh": {"type": "box", "size": [1, 2, 1]}}]}},
  {"name": "Block", "root": {"children": [{"name": "Other"}]}},
  {"name": "BoomBox", "component": "BoomBoxControl", "root": {"children": [{"name": "Whole"}, {"name": "Broken", "active": false}, {"name": "Effects"}]}},
  {"name": "BoomDynamite", "component": "BoomDynamite", "root": {"children": [{"name": "Charge"}]}}
]})";

// An empty string gives an empty array, which is still a valid layout.
std::string Layout(const std::string& entries) { return R"({"parametrs": [)" + entries + "]}"; }
// The name is pasted in unescaped, so it must hold no quotes or backslashes. std::to_string keeps
// six decimals, so 0.70710678 is written as 0.707107 and poses need a tolerance when compared. The
// defaults give the identity rotation.
std::string Entry(const std::string& name, float x, float y, float qz = 0, float qw = 1) {
  return R"({"position": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "z": 0}, "rotation": {"x": 0, "y": 0, "z": )" +
         std::to_string(qz) + R"(, "w": )" + std::to_string(qw) + R"(}, "name": ")" + name + R"("})";
}

class BoomLevelCreatorTest : public test::WorldTest {
 protected:
  // The parse result is dereferenced without a check, so kLibrary has to stay valid JSON.
  BoomLevelCreatorTest() : root(world.CreateGameObject("Creator")), creator(world, *engine::ParseJson(kLibrary)) {}
  engine::GameObject* root;
  BoomLevelCreator creator;
  engine::LogCapture log;
};

TEST_F(BoomLevelCreatorTest, CopiesSitAtTheirWorldPosesUnderTheTemplateNames) {
  std::string error;
  // Sine and cosine of 45 degrees: a quaternion with z and w both s turns by twice that, the 90
  // degrees about z expected below.
  const float s = 0.70710678f;
  // The order of files and entries fixes the child indices used below: Block 0, BoomBox 1,
  // BoomDynamite 2.
  ASSERT_TRUE(creator.CreateLevel(&root->GetTransform(),
                                  {{"First", Layout(Entry("Block", 3, 4, s, s) + "," + Entry("BoomBox", -2, 1) + "," +
                                                    Entry("BoomDynamite", 6, 0))},
                                   {"Empty", Layout("")}},
                                  error))
      << error;
  EXPECT_TRUE(log.Contains("Created"));
  // A fatal check, since the lines below dereference children 0 and 1.
  ASSERT_EQ(root->GetTransform().ChildCount(), 2);
  engine::Transform* level = root->GetTransform().GetChild(0);
  EXPECT_EQ(level->GetGameObject().name, "First");
  EXPECT_FALSE(level->GetGameObject().ActiveSelf()) << "built hidden";
  ASSERT_EQ(level->ChildCount(), 3);
  engine::Transform* block = level->GetChild(0);
  EXPECT_EQ(block->GetGameObject().name, "Block");
  EXPECT_NEAR(block->Position().x, 3, 1e-4);
  EXPECT_NEAR(block->Position().y, 4, 1e-4);
  EXPECT_NEAR(block->EulerAngles().z, 90, 1e-2);
  EXPECT_EQ(block->GetChild(0)->GetGameObject().name, "Part") << "the first of two same-named templates";
  EXPECT_NE(level->GetChild(1)->GetGameObject().GetComponent<thunk::BoomBoxControl>(), nullptr);
  EXPECT_NE(level->GetChild(2)->GetChild(0)->GetGameObject().GetComponent<thunk::BoomTNTControl>(), nullptr)
      << "the TNT's behaviour on its first child";
  engine::Transform* empty = root->GetTransform().GetChild(1);
  // A layout without entries still yields its level object, so the levels keep the positions of
  // their files.
  EXPECT_EQ(empty->ChildCount(), 0);
  EXPECT_FALSE(empty->GetGameObject().ActiveSelf());

  // A third child the creator did not build shows that NameLevels numbers by position under the
  // parent, from 1: child 2 becomes "Level 3" whatever it was called.
  world.CreateGameObject("Stray", &root->GetTransform());
  BoomLevelCreator::NameLevels(&root->GetTransform());
  EXPECT_EQ(root->GetTransform().GetChild(0)->GetGameObject().name, "Level 1");
  EXPECT_EQ(root->GetTransform().GetChild(2)->GetGameObject().name, "Level 3");
}

TEST_F(BoomLevelCreatorTest, ABadFileOrNameBuildsNothingAndNamesTheEntry) {
  struct Case {
    const char* what;
    std::string text;
    const char* said;
  };
  // Each text gets one step further than the last: it fails to parse, lacks the list, lacks an
  // entry's position and rotation, then names an unknown template. Entries count from 0, so Crate
  // after a good Block is entry 1.
  const Case cases[] = {{"unreadable", "{\"parametrs\": [", "Second: unreadable JSON"},
                        {"no list", "{\"objects\": []}", "Second: no \"parametrs\" array"},
                        {"broken entry", Layout(R"({"name": "Block"})"), "Second: entry 0 needs"},
                        {"unknown name", Layout(Entry("Block", 0, 0) + "," + Entry("Crate", 1, 1)),
                         "Second: entry 1 names no template: \"Crate\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // The good file comes first, so a creator that built as it read would leave one child behind.
    // All cases share the parent, which must therefore still be empty after each.
    EXPECT_FALSE(creator.CreateLevel(&root->GetTransform(), {{"First", Layout(Entry("Block", 0, 0))}, {"Second", c.text}}, error));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
    EXPECT_EQ(root->GetTransform().ChildCount(), 0) << "not even the good first file";
    EXPECT_FALSE(log.Contains("Created"));
  }
}

TEST_F(BoomLevelCreatorTest, LayoutsReadInAnyMemberOrderAndWriteBackInTheirs) {
  // Members stand in the reverse of the written order, and the numbers are exact in binary, so the
  // position can be compared with plain equality.
  const auto json = engine::ParseJson(R"({"parametrs": [{"name": "Block", "rotation": {"w": 1, "z": 0, "y": 0, "x": 0},
                                          "position": {"z": 0.5, "y": -2, "x": 7.25}}]})");
  thunk::scene::AllTransformsParametrs layout;
  std::string error;
  ASSERT_TRUE(thunk::scene::ParseLayout(*json, layout, error)) << error;
  ASSERT_EQ(layout.parametrs.size(), 1u);
  EXPECT_EQ(layout.parametrs[0].position, (engine::Vector3{7.25f, -2, 0.5f}));
  const engine::Json back = thunk::scene::LayoutJson(layout);
  const auto& first = back["parametrs"][0];
  // The order is read through iterators: position first and name two steps on, which leaves the
  // middle place to rotation.
  EXPECT_EQ(first.begin().key(), "position") << "written in the order position, rotation, name";
  EXPECT_EQ(std::next(first.begin(), 2).key(), "name");
  thunk::scene::AllTransformsParametrs again;
  ASSERT_TRUE(thunk::scene::ParseLayout(back, again, error));
  EXPECT_EQ(again.parametrs[0].name, "Block");
  EXPECT_EQ(thunk::scene::AllTransformsParametrs(3).parametrs.size(), 3u);
}

}  // namespace
