// The six mode counter bars in the whole scene, one table: each call with the bars it leaves
// shown and the animator triggers it fires (past the bar count, negative, full rows, the
// Fight totals kept in 0..10, the Boom "+").
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "modes/boom/BoomAttemptCounter.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/endless/EndlessPrizeCounterControl.h"
#include "modes/fight/FightPositionCounter.h"
#include "modes/meditation/ZenComboCounterBarControl.h"
#include "modes/race/RacLivesCounterControl.h"
#include "modes/target/TargetChestCounterControl.h"
#include "play/PlayFixture.h"

namespace {

class CounterBarsTest : public test::PlayTest {
 protected:
  void SetUp() override { BootIntoPlay(); }
  template <class T>
  T& Shown(T* widget) {
    widget->GetGameObject().SetActive(true);
    // An object counts as active in the scene only when its ancestors are too, so the walk goes up
    // to the root, where Parent() is null.
    for (engine::Transform* t = widget->GetTransform().Parent(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
    return *widget;
  }
  // Counts the markers whose own flag is on and skips empty references. The state of their parents
  // plays no part.
  static int Count(const std::vector<engine::Ref<engine::GameObject>>& row) {
    return static_cast<int>(std::count_if(row.begin(), row.end(), [](const auto& m) { return m && m->ActiveSelf(); }));
  }
};

TEST_F(CounterBarsTest, EachWidgetShowsTheFirstNBarsAndFiresItsTriggers) {
  thunk::GamePlayModule& play = Play();
  auto& race = Shown(play.racLivesCounterControl.Get());
  auto& target = Shown(play.targetChestCounterControl.Get());
  auto& zen = Shown(play.zenComboCounterBarControl.Get());
  auto& endless = Shown(play.endlessPrizeCounterControl.Get());
  auto& boom = Shown(play.boomAttemptCounter.Get());
  auto& fight = Shown(play.fightPositionCounter.Get());
  thunk::EndlessGeneration& generation = *thunk::ServiceProvider::EndlessGeneration();
  Frames(1);
  // These counts are fixed first because the table writes them out: "race 5" expects 3 and "zen 9"
  // expects 8. The Endless rows use the generator's own number instead.
  ASSERT_EQ(race.bars.Count(), 3);
  ASSERT_EQ(target.bars.Count(), 8);
  ASSERT_EQ(zen.bars.Count(), 8);
  ASSERT_EQ(endless.bars.Count(), generation.endlessGoldenBagRepeat);
  // The Fight setters add to a running total, so the rows below need a start from zero.
  fight.Restart();

  struct Case {
    const char* what;
    std::function<void()> call;
    std::function<int()> shown;
    int bars;
    // Null for the Boom and Fight rows, whose triggers are then not checked at all.
    engine::Animator* anim;
    // Compared with the whole log, in order, so an empty list means that no trigger may fire.
    std::vector<std::string> triggers;
  };
  auto raceShown = [&] { return race.bars.Shown(); };
  auto targetShown = [&] { return target.bars.Shown(); };
  auto zenShown = [&] { return zen.bars.Shown(); };
  auto endlessShown = [&] { return endless.bars.Shown(); };
  auto boomShown = [&] { return boom.Shown(); };
  auto playerShown = [&] { return Count(fight.playerCount); };
  auto enemyShown = [&] { return Count(fight.enemyCount); };
  auto progress = [&](int p, bool animated) {
    // The two parameters are captured by value because the closure runs later, in the loop, when
    // they no longer exist. The widgets are captured by reference and outlive the table.
    return [&, p, animated] {
      // Set before the call, since the counter takes its number from the generator and not from an
      // argument.
      generation.endlessThrustCountFromGoldenBag = p;
      endless.SetPrizeCounter(animated);
    };
  };
  const int full = generation.endlessGoldenBagRepeat;
  // The rows run in order on shared widgets and build on each other. "target shot 3" still finds
  // the 8 bars of "target 8", and the Fight player goes 0 + 4 = 4, then 4 + 9 = 13 held at 10,
  // then 10 - 25 = -15 held at 0. Moving a row can change what a later one should expect. Note
  // also that "race 5" shows the same bars as "race 3" without its trigger, and that an Endless
  // count of 0 shows nothing unless animated, when it shows the full row.
  const Case cases[] = {
      {"race -1", [&] { race.SetLivesCounter(-1); }, raceShown, 0, race.animator, {}},
      {"race 2", [&] { race.SetLivesCounter(2); }, raceShown, 2, race.animator, {}},
      {"race 3", [&] { race.SetLivesCounter(3); }, raceShown, 3, race.animator, {"full"}},
      {"race 5", [&] { race.SetLivesCounter(5); }, raceShown, 3, race.animator, {}},
      {"target -2", [&] { target.SetChestCounter(-2); }, targetShown, 0, target.anim, {}},
      {"target 7", [&] { target.SetChestCounter(7); }, targetShown, 7, target.anim, {}},
      {"target 8", [&] { target.SetChestCounter(8); }, targetShown, 8, target.anim, {"fullPrize"}},
      {"target shot 3", [&] { target.SetShootAnim(3); }, targetShown, 8, target.anim, {"3"}},
      {"zen -1", [&] { zen.SetComboCounter(-1); }, zenShown, 0, zen.anim, {}},
      {"zen 9", [&] { zen.SetComboCounter(9); }, zenShown, 8, zen.anim, {}},
      {"zen shot 4", [&] { zen.SetShootAnim(4); }, zenShown, 8, zen.anim, {"4"}},
      {"zen rush", [&] { zen.GoldenRushAnim(true); }, zenShown, 8, zen.anim, {"zenGoldenRushEnter"}},
      {"endless shown 0", progress(0, false), endlessShown, 0, endless.anim, {}},
      {"endless shown -3", progress(-3, false), endlessShown, 0, endless.anim, {}},
      {"endless shown past", progress(full + 4, false), endlessShown, full, endless.anim, {}},
      {"endless step 4", progress(4, true), endlessShown, 4, endless.anim, {"4"}},
      {"endless bag", progress(0, true), endlessShown, full, endless.anim, {"fullPrize", std::to_string(full)}},
      {"boom 2", [&] { boom.SetAttemptCounter(2, false); }, boomShown, 2, nullptr, {}},
      {"boom -1", [&] { boom.SetAttemptCounter(-1, true); }, boomShown, 0, nullptr, {}},
      {"boom 99", [&] { boom.SetAttemptCounter(99, true); }, boomShown, static_cast<int>(boom.bars.size()), nullptr, {}},
      {"fight +4", [&] { fight.SetPlayerCounter(4); }, playerShown, 4, nullptr, {}},
      {"fight +9", [&] { fight.SetPlayerCounter(9); }, playerShown, 10, nullptr, {}},
      {"fight -25", [&] { fight.SetPlayerCounter(-25); }, playerShown, 0, nullptr, {}},
      {"fight enemy +12", [&] { fight.SetEnemyCounter(12); }, enemyShown, 10, nullptr, {}},
      {"fight restart", [&] { fight.Restart(); }, enemyShown, 0, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several rows share an animator, so without this the triggers of earlier rows would be
    // counted again.
    if (c.anim) c.anim->ClearTriggerLog();
    c.call();
    EXPECT_EQ(c.shown(), c.bars);
    if (c.anim) {
      EXPECT_EQ(c.anim->TriggerLog(), c.triggers);
    }
  }
  EXPECT_EQ(fight.curPlayer, 0);
  boom.SetAttemptCounter(1, true);
  EXPECT_FALSE(boom.plusGo->ActiveSelf()) << "no + with power";
  boom.SetAttemptCounter(1, false);
  EXPECT_TRUE(boom.plusGo->ActiveSelf());
  // The row was last filled by "endless bag", and no later row touches it. Seventy frames outlast
  // the one second that its flash stays up.
  Frames(70);
  EXPECT_EQ(endless.bars.Shown(), 0) << "the bag's flash is gone 1 s later";
}

}  // namespace
