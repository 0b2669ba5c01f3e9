// The handler list: order, changes made while it fires, and the spare list it writes into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Multicast.h"

namespace {

struct Recorder {
  std::string name;
  std::vector<std::string>* log;
  engine::Multicast<int>* bus = nullptr;
  Recorder* other = nullptr;  // added or removed by this one's handler
  void Hear(int v) { log->push_back(name + std::to_string(v)); }
  void AddOther(int v) {
    Hear(v);
    bus->Add(other, &Recorder::Hear);
  }
  void RemoveOther(int v) {
    Hear(v);
    bus->Remove(other, &Recorder::Hear);
  }
  void RemoveSelfAndAddOther(int v) {
    Hear(v);
    bus->Remove(this, &Recorder::RemoveSelfAndAddOther);
    bus->Add(other, &Recorder::Hear);
  }
};

TEST(MulticastTest, HandlersRunInOrderAndChangesMadeWhileFiringCountFromTheNextFiring) {
  std::vector<std::string> log;
  engine::Multicast<int> bus;
  Recorder a{"a", &log, &bus}, b{"b", &log, &bus}, c{"c", &log, &bus};
  a.other = &c;
  b.other = &a;

  bus.Add(&a, &Recorder::AddOther);
  bus.Add(&b, &Recorder::Hear);
  bus.Fire(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"})) << "c, added by a, waits for the next firing";
  bus.Fire(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "b2", "c2"})) << "the c added at 2 waits again";
  EXPECT_EQ(bus.Count(), 4);

  log.clear();
  engine::Multicast<int> removing;
  Recorder d{"d", &log, &removing}, e{"e", &log, &removing};
  d.other = &e;
  removing.Add(&d, &Recorder::RemoveOther);
  removing.Add(&e, &Recorder::Hear);
  removing.Add(&e, &Recorder::Hear);
  removing.Fire(1);
  EXPECT_EQ(log, (std::vector<std::string>{"d1", "e1", "e1"})) << "the firing keeps the list it read";
  EXPECT_EQ(removing.Count(), 2) << "only the last occurrence went";
  removing.Remove(&d, &Recorder::Hear);  // never added: nothing changes
  EXPECT_EQ(removing.Count(), 2);
}

// A firing that changes its own list twice: the list it reads stays whole while it is
// written over and over, and each later firing sees the latest.
TEST(MulticastTest, RepeatedChangesDuringOneFiringLeaveItsListWhole) {
  std::vector<std::string> log;
  engine::Multicast<int> bus;
  Recorder a{"a", &log, &bus}, b{"b", &log, &bus}, c{"c", &log, &bus};
  a.other = &c;
  b.other = &c;
  bus.Add(&a, &Recorder::RemoveSelfAndAddOther);
  bus.Add(&b, &Recorder::RemoveSelfAndAddOther);
  bus.Fire(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
  bus.Fire(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c2", "c2"}));
  for (int i = 0; i < 50; ++i) {
    bus.Add(&a, &Recorder::Hear);
    bus.Remove(&a, &Recorder::Hear);
  }
  EXPECT_EQ(bus.Count(), 2);
  bus.Clear();
  EXPECT_TRUE(bus.Empty());
  bus.Fire(3);
  EXPECT_EQ(log.size(), 4u);
}

}  // namespace
