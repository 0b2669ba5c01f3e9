/*
 * Checks how the static event lists call their subscribers: in what order, how often, and what
 * happens when the list changes. Plain listeners append their names to one shared list, so a test
 * subscribes them, fires the event and compares the sequence. A component that subscribes in
 * OnEnable and unsubscribes in OnDisable shows the same lists used from the object world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"

namespace {

using thunk::EventManager;

// Shared by the listeners of a test, which is why the fixture clears it before each one.
std::vector<std::string> g_order;

struct Listener {
  std::string name;
  void OnRestart() { g_order.push_back(name); }
  // The value is cut to a whole number, so a force of 7 is logged as "a:7".
  void OnSwiped(float& v) { g_order.push_back(name + ":" + std::to_string(static_cast<int>(v))); }
  // Changes the subscriber list while that list is being fired. other must be set before the event
  // runs.
  void RemovesOther() {
    g_order.push_back(name);
    EventManager::onRestart.Remove(other, &Listener::OnRestart);
    EventManager::onRestart.Add(other, &Listener::OnRestart);
  }
  Listener* other = nullptr;
};

// A weapon part that listens only while enabled.
struct Part : engine::Component {
  int swipes = 0;
  void OnEnable() override { EventManager::onKnifeSwiped.Add(this, &Part::OnKnifeSwiped); }
  void OnDisable() override { EventManager::onKnifeSwiped.Remove(this, &Part::OnKnifeSwiped); }
  void OnKnifeSwiped(float&) { ++swipes; }
};

class EventManagerTest : public test::WorldTest {
 protected:
  EventManagerTest() { g_order.clear(); }
};

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrderAndTwiceWhenAddedTwice) {
  Listener a{"a"}, b{"b"};
  EventManager::onRestart.Add(&a, &Listener::OnRestart);
  EventManager::onRestart.Add(&b, &Listener::OnRestart);
  EventManager::onRestart.Add(&a, &Listener::OnRestart);
  EventManager::Restart();
  EXPECT_EQ(g_order, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(EventManagerTest, RemoveTakesTheLastOccurrenceOnly) {
  Listener a{"a"}, b{"b"};
  EventManager::onRestart.Add(&a, &Listener::OnRestart);
  EventManager::onRestart.Add(&b, &Listener::OnRestart);
  EventManager::onRestart.Add(&a, &Listener::OnRestart);
  // Each Remove drops a single entry: a, b, a loses one a, then b, and one a is left to run.
  EventManager::onRestart.Remove(&a, &Listener::OnRestart);
  EventManager::onRestart.Remove(&b, &Listener::OnRestart);
  EventManager::Restart();
  EXPECT_EQ(g_order, (std::vector<std::string>{"a"}));
  Listener stranger{"s"};
  EventManager::onRestart.Remove(&stranger, &Listener::OnRestart);  // not there: no change
  EXPECT_EQ(EventManager::onRestart.Count(), 1);
}

TEST_F(EventManagerTest, FiringRunsOnTheListAsItWasWhenItBegan) {
  Listener a{"a"}, b{"b"};
  a.other = &b;
  // a comes first, so its handler edits the list while b is still waiting for its turn.
  EventManager::onRestart.Add(&a, &Listener::RemovesOther);
  EventManager::onRestart.Add(&b, &Listener::OnRestart);
  EventManager::Restart();  // a removes b and adds it back at the end: b still runs once
  EXPECT_EQ(g_order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, FiringWithoutSubscribersDoesNothingAndArgumentsArriveUnchanged) {
  // No one has subscribed here; the call must simply return.
  EventManager::StorageAlarm();
  Listener a{"a"}, b{"b"};
  EventManager::onKnifeSwiped.Add(&a, &Listener::OnSwiped);
  EventManager::onKnifeSwiped.Add(&b, &Listener::OnSwiped);
  float force = 7;
  EventManager::KnifeSwiped(force);
  EXPECT_EQ(g_order, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST_F(EventManagerTest, DisabledPartStopsHearingAndHearsAgainWhenEnabled) {
  // The new component is enabled at once, so the first swipe already counts. The second falls
  // while it is disabled and the third after it is enabled again, which makes 2.
  auto* part = world.CreateGameObject("Part")->AddComponent<Part>();
  float force = 1;
  EventManager::KnifeSwiped(force);
  part->SetEnabled(false);
  EventManager::KnifeSwiped(force);
  part->GetGameObject().SetActive(true);
  part->SetEnabled(true);
  EventManager::KnifeSwiped(force);
  EXPECT_EQ(part->swipes, 2);
}

TEST_F(EventManagerTest, StaticsResetEmptiesEveryList) {
  Listener a{"a"};
  EventManager::onRestart.Add(&a, &Listener::OnRestart);
  engine::Statics::ResetAll();
  EventManager::Restart();
  EXPECT_TRUE(g_order.empty());
}

}  // namespace
