/*
 * Checks the order in which a world calls its components, and how objects are activated,
 * destroyed, parented, looked up and carried over between scenes. Recorder components append each
 * callback to one shared list, which the tests compare with the expected sequence after a build, a
 * change of state or some frames. The list is emptied for every test, and again within a test
 * wherever only the later calls matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"

namespace {

using engine::GameObject;
using engine::Vector3;

std::vector<std::string> g_calls;

// Writes "name.Callback" to g_calls for each callback it gets, so the list shows both the order
// and which component was called.
struct Recorder : engine::Component {
  explicit Recorder(std::string n = "r") : name(std::move(n)) {}
  std::string name;
  void Awake() override { g_calls.push_back(name + ".Awake"); }
  void OnEnable() override { g_calls.push_back(name + ".OnEnable"); }
  void Start() override { g_calls.push_back(name + ".Start"); }
  void Update() override { g_calls.push_back(name + ".Update"); }
  void LateUpdate() override { g_calls.push_back(name + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(name + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name + ".OnDestroy"); }
};

// Has no callbacks of its own; it is a second type for the lookup test to search for.
struct Quiet : engine::Component {};

class SceneLifecycleTest : public test::WorldTest {
 protected:
  SceneLifecycleTest() { g_calls.clear(); }
};

TEST_F(SceneLifecycleTest, BuildAwakesEverythingThenEnablesThenStartsOnFirstFrame) {
  // Between BeginBuild and EndBuild no callbacks run, so b can still get its executionOrder after
  // it was added and be sorted by it.
  world.BeginBuild();
  auto* a = world.CreateGameObject("A")->AddComponent<Recorder>("a");
  auto* b = world.CreateGameObject("B")->AddComponent<Recorder>("b");
  b->executionOrder = -1;  // earlier in every list
  (void)a;
  world.EndBuild();
  // All Awake calls come before the first OnEnable, so in OnEnable a component can count on the
  // others of the build being awake. Lower executionOrder goes first in each phase.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Awake", "a.Awake", "b.OnEnable", "a.OnEnable"}));
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Start", "a.Start", "b.Update", "a.Update", "b.LateUpdate",
                                               "a.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
  GameObject* parent = world.CreateGameObject("P");
  parent->SetActive(false);
  // The child is itself active; only its parent keeps it from being active in the hierarchy.
  GameObject* child = world.CreateGameObject("C", &parent->GetTransform());
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  g_calls.clear();
  // The parent was switched off before any frame ran, so Start is still outstanding and must not
  // be called now.
  Frames(1);
  EXPECT_TRUE(g_calls.empty()) << "no start or update while inactive";
}

TEST_F(SceneLifecycleTest, DestroyHappensAtEndOfFrameAndRefsTestMissing) {
  GameObject* parent = world.CreateGameObject("P");
  GameObject* child = world.CreateGameObject("C", &parent->GetTransform());
  auto* rec = child->AddComponent<Recorder>("c");
  engine::Ref<Recorder> ref(rec);
  engine::Ref<GameObject> objRef(parent);
  Frames(1);
  g_calls.clear();
  // Only the parent is named, but the child goes with it, as the reference to its component shows
  // after the frame.
  world.Destroy(parent);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_EQ(g_calls.back(), "c.OnDestroy");
  EXPECT_EQ(world.Find("C"), nullptr);
}

TEST_F(SceneLifecycleTest, ComponentLookupsCoverSelfAncestorsChildrenAndScene) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* mid = world.CreateGameObject("Mid", &root->GetTransform());
  GameObject* leaf = world.CreateGameObject("Leaf", &mid->GetTransform());
  auto* onRoot = root->AddComponent<Quiet>();
  auto* onLeaf = leaf->AddComponent<Recorder>();
  EXPECT_EQ(leaf->GetComponentInParent<Quiet>(), onRoot);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onLeaf);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), onLeaf) << "inactive children on request";
  // The leaf is inactive through its parent. FindObjectOfType passes over it, while the count on
  // the next line includes it.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(world.CountObjectsOfType<Recorder>(), 1);
  EXPECT_EQ(root->GetTransform().Find("Mid/Leaf"), &leaf->GetTransform());
  EXPECT_EQ(root->GetTransform().GetChild(0), &mid->GetTransform());
}

TEST_F(SceneLifecycleTest, ReparentingKeepsWorldPose) {
  GameObject* a = world.CreateGameObject("A");
  a->GetTransform().SetPosition({10, 0, 0});
  a->GetTransform().SetEulerAngles({0, 0, 90});
  GameObject* b = world.CreateGameObject("B");
  b->GetTransform().SetPosition({10, 5, 0});
  // The offset between the objects is (0, 5) in world space. Undoing the parent's 90 degree turn
  // makes it (5, 0), the local position that leaves b where it was.
  b->GetTransform().SetParent(&a->GetTransform());
  Vector3 p = b->GetTransform().Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);
  Vector3 local = b->GetTransform().LocalPosition();
  EXPECT_NEAR(local.x, 5, 1e-4) << "rotated 90 degrees about z, the offset lies along local x";
  EXPECT_NEAR(local.y, 0, 1e-4);
}

TEST_F(SceneLifecycleTest, EulerAnglesReadBackPerAxisConvention) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // Angles read back between 0 and 360, so -20 comes back as 340. The 200 degree case must return
  // as that same triple, not as another one that describes the same rotation.
  const Case cases[] = {
      {{0, -20, 35}, {0, 340, 35}},   // a weapon at rest tilted about y still reads its z
      {{0, -20, 200}, {0, 340, 200}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-10, 0, 0}, {350, 0, 0}},
  };
  for (const Case& c : cases) {
    GameObject* g = world.CreateGameObject("E");
    g->GetTransform().SetEulerAngles(c.in);
    Vector3 e = g->GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
    EXPECT_NEAR(e.y, c.out.y, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
    EXPECT_NEAR(e.z, c.out.z, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST_F(SceneLifecycleTest, FixedStepsPerFrameFollowAccumulatedTime) {
  struct Counter : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = world.CreateGameObject("F")->AddComponent<Counter>();
  Frames(59);  // one second
  // Fifty steps in one second make a step of 0.02 seconds. With 59 frames and 50 steps, at least
  // nine frames run no step at all.
  EXPECT_EQ(c->steps, 50);
}

TEST_F(SceneLifecycleTest, PersistentObjectSurvivesSceneLoad) {
  world.RegisterScene(0, "A", [](engine::World& w) { w.CreateGameObject("InA"); });
  world.RegisterScene(1, "B", [](engine::World& w) { w.CreateGameObject("InB"); });
  world.LoadScene(0);
  world.CreateGameObject("Kept")->DontDestroyOnLoad();
  // The load is only requested here and is carried out during the next frame, so isDone is still
  // false right after the call.
  auto op = world.LoadSceneAsync(1);
  EXPECT_FALSE(op->isDone);
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world.Find("InA"), nullptr);
  EXPECT_NE(world.Find("InB"), nullptr);
  // Created while scene A was active, this object would have gone with InA had it not been marked
  // to stay.
  EXPECT_NE(world.Find("Kept"), nullptr);
  EXPECT_EQ(world.ActiveSceneName(), "B");
}

}  // namespace
