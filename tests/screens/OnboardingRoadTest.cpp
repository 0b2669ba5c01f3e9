// The onboarding walked end to end in the whole main scene with real physics and the real
// shop and quests, from a fresh profile: consent, the decoys and the down bar by taps, the
// swipes scripted, on both roads. The short road's profile is copied aside as it stood on
// disk at a state (what a killed host leaves) and restarted in the game binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OnboardingFixture.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/JsonDateTime.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU11.h"
#include "core/records/PlayerDataU2.h"
#include "core/types/ItemState.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "play/ModesManager.h"
#include "progression/DailyQuestsControl.h"
#include "progression/GachaControl.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"

namespace {

using thunk::FirstDateState;

class OnboardingRoadTest : public test::OnboardingTest {
 public:
  // The real shop and daily quests: the road buys, selects and opens quests through them.
  OnboardingRoadTest() {
    using thunk::scene::ComponentSubstitutes;
    ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
    ComponentSubstitutes::Use<thunk::DailyQuestsControl, thunk::DailyQuestsControl>();
  }
  // The consent window's toggle and its play button, by taps.
  void GiveConsent() {
    ASSERT_TRUE(Gui().ConsentWindowShown());
    Tap(Gui().agreePrivacyToggle->GetGameObject());
    Tap(Gui().gdprPlayNowButton->GetGameObject(), 5);
  }
  // A swipe up from the weapon's spot (dx right, dy up, in pixels).
  struct Swipe {
    float dx, dy;
  };
  // One throw of `swipes[at]`, then the frames the weapon takes to come to rest; true when
  // it landed. A loss moves `at` on to the next swipe of the list, a landing keeps it:
  // lengths that suit one weapon or one gap are kept while they land.
  bool Throw(const std::vector<Swipe>& swipes, size_t& at) {
    const int landings = Onboarding().Count("thrusted");
    SwipeAt(540, 1400, swipes[at % swipes.size()].dx, swipes[at % swipes.size()].dy);
    Frames(2);
    Settle(59 * 15);
    Frames(10);
    const bool landed = Onboarding().Count("thrusted") > landings;
    if (!landed) ++at;
    return landed;
  }
  // Meditation swipes that land back on the stump with the first knife or the gift; all
  // end in the combo hint's upper zone.
  bool ComboSwipe() { return Throw(kComboSwipes, combo); }
  // Endless swipes from short to long, for the gaps of the first chunks.
  bool ArcadeSwipe() { return Throw(kArcadeSwipes, arcade); }
  // A swipe far to the left, off the stump: a lost throw.
  void LosingSwipe() {
    SwipeAt(540, 1400, -300, 300);
    Frames(2);
    Settle(59 * 15);
    Frames(10);
  }
  // Swipes until the onboarding leaves `state` (at most `limit` swipes); the swipes made.
  int SwipeWhile(FirstDateState state, bool (OnboardingRoadTest::*swipe)(), int limit = 40) {
    int n = 0;
    while (Now() == state && n < limit) {
      (this->*swipe)();
      ++n;
    }
    return n;
  }
  // The prize chest the prize decoy opened, by taps: the chest and its items, then no to
  // the second chest and to the reminder; true once it has closed.
  bool TakeThePrize() {
    thunk::GachaControl& chest = *thunk::ServiceProvider::GachaControl();
    for (int i = 0; i < 200; ++i) {
      const bool shown = chest.gachaView && chest.gachaView->ActiveInHierarchy();
      if (chest.rewardNewChest && chest.rewardNewChest->ActiveInHierarchy()) {
        Tap(chest.rewardNewChest->GetTransform().Find("ButtonRewardGachaNo")->GetGameObject(), 5);
      } else if (chest.popUpRemind && chest.popUpRemind->ActiveInHierarchy()) {
        std::vector<engine::Button*> buttons;
        chest.popUpRemind->GetComponentsInChildren<engine::Button>(buttons);
        if (buttons.size() == 2) Tap(buttons[1]->GetGameObject(), 5);
      } else if (shown && chest.canTapGacha) {
        Tap(*chest.gachaView, 5);
      } else if (!shown && !chest.Opening()) {
        return true;
      } else {
        Frames(5);
      }
    }
    return false;
  }
  void TapDecoy(const engine::Ref<engine::GameObject>& decoy, int after = 5) {
    ASSERT_TRUE(decoy && decoy->ActiveInHierarchy()) << (decoy ? decoy->name : "decoy");
    Tap(*decoy, after);
  }
  // The states logged, in order, without repeats.
  std::vector<int> LoggedStates() const {
    std::vector<int> states;
    const std::string prefix = "[FirstDateModule] state ";
    for (const engine::LogLine& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) {
        const int s = std::stoi(line.text.substr(prefix.size()));
        if (states.empty() || states.back() != s) states.push_back(s);
      }
    return states;
  }

  // The full path of an object from its root, as the host's tap events name it.
  static std::string PathOf(engine::GameObject& object) {
    std::string path = object.name;
    for (engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) path = t->GetGameObject().name + "/" + path;
    return path;
  }
  // The profile as it stands on disk now, copied aside: what a host killed at this moment
  // leaves behind (buffered changes never saved are lost with it).
  std::string Killed(const std::string& name) {
    namespace fs = std::filesystem;
    const std::string copy = dir.File(name + ".sqlite");
    for (const char* suffix : {"", "-wal"})
      if (fs::exists(dir.File(std::string("prefs.sqlite") + suffix)))
        fs::copy_file(dir.File(std::string("prefs.sqlite") + suffix), copy + suffix, fs::copy_options::overwrite_existing);
    return copy;
  }
  // A record of a profile file, or an empty object.
  static engine::Json OnDisk(const std::string& profile, const std::string& key) {
    engine::Preferences prefs;
    EXPECT_TRUE(prefs.Open(profile));
    auto json = engine::ParseJson(prefs.GetString(key));
    prefs.Close();
    return json && json->is_object() ? *json : engine::Json::object();
  }
  // What a restart must keep: coins, weapon states, the owned lists and the unlocks.
  static engine::Json Kept(const std::string& profile) {
    engine::Json kept = engine::Json::object();
    const engine::Json data = OnDisk(profile, "save1");
    for (const char* key : {"coins", "weaponStates", "allWeapons"}) kept[key] = data.value(key, engine::Json());
    const engine::Json onboarding = OnDisk(profile, "save12");
    for (const auto& [key, value] : onboarding.items())
      if (key.size() > 8 && key.compare(key.size() - 8, 8, "Unlocked") == 0) kept[key] = value;
    return kept;
  }
  // The game binary, headless, on `profile` with the Short road's data, for `frames` frames
  // and the input script `script`; its dump.
  engine::Json Relaunch(const std::string& profile, int frames, const std::string& script = "") {
    namespace fs = std::filesystem;
    const std::string data = dir.File("data");
    if (!fs::exists(data)) {
      fs::copy(THUNK_TEST_DATA, data, fs::copy_options::recursive);
      std::ifstream in(data + "/Scene/MainScene.json");
      std::stringstream text;
      text << in.rdbuf();
      auto scene = engine::ParseJson(text.str());
      EXPECT_TRUE(scene);
      (*scene)["FirstDateModule"]["type"] = "Short";
      std::ofstream(data + "/Scene/MainScene.json", std::ios::trunc) << engine::ToPrettyJson(*scene);
    }
    std::ofstream(dir.File("input.jsonl"), std::ios::trunc) << script;
    std::ostringstream cmd;
    cmd << THUNK_TEST_BIN << " --headless --skip-splash --clock 2026-03-02T13:00:00Z --frames " << frames << " --profile " << profile
        << " --home " << dir.File("home") << " --data " << data << " --input " << dir.File("input.jsonl") << " --dump "
        << dir.File("dump.json") << " --log " << dir.File("host.txt");
    EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
    std::ifstream in(dir.File("dump.json"));
    std::stringstream text;
    text << in.rdbuf();
    auto dump = engine::ParseJson(text.str());
    return dump ? *dump : engine::Json::object();
  }

  engine::LogCapture log;
  const std::vector<Swipe> kComboSwipes{{0, 600}, {0, 780}, {-15, 600}, {15, 560}, {-30, 580}};
  const std::vector<Swipe> kArcadeSwipes = [] {
    std::vector<Swipe> swipes;
    for (float dy : {450, 400, 500, 550, 350, 600})
      for (float dx : {160, 200, 240, 120, 280, 320, 80, 360}) swipes.push_back({dx, dy});
    return swipes;
  }();
  size_t combo = 0, arcade = 0;
};

TEST_F(OnboardingRoadTest, TheFullRoadFromAFreshProfileToTheEnd) {
  BootRoad("Full");
  GiveConsent();
  ASSERT_TRUE(RunUntil(FirstDateState::Greeting, 59 * 5)) << NowNumber();
  ASSERT_TRUE(RunUntil(FirstDateState::ThrowKnife, 59 * 15)) << "the automatic throw lands: " << NowNumber();
  Settle();

  // The first swipe follows the hint and its fixed throw lands; the free combo game needs its
  // landings.
  EXPECT_TRUE(ComboSwipe()) << "the combo hint's throw lands back on the stump";
  ASSERT_EQ(Now(), FirstDateState::PrepareComboFreeGame);
  ComboSwipe();
  ASSERT_EQ(Now(), FirstDateState::ComboFreeGame);
  SwipeWhile(FirstDateState::ComboFreeGame, &OnboardingRoadTest::ComboSwipe);
  ASSERT_TRUE(RunUntil(FirstDateState::NewKnife, 59 * 15)) << NowNumber();

  // The collection: the decoy weapons button, the guided scroll, the gift card, Get, Play.
  TapDecoy(Onboarding().fakeButtonShop.Get() ? engine::Ref<engine::GameObject>(&Onboarding().fakeButtonShop->GetGameObject())
                                             : engine::Ref<engine::GameObject>());
  ASSERT_EQ(Now(), FirstDateState::ShopFirstOpen);
  ASSERT_TRUE(RunUntil(FirstDateState::ShopScrollFinished, 59 * 10)) << NowNumber();
  ASSERT_TRUE(Onboarding().targetToggle);
  Tap(Onboarding().targetToggle->GetGameObject(), 5);
  ASSERT_EQ(Now(), FirstDateState::ShopToggleChange);
  TapDecoy(Onboarding().fakeShopGetButton);
  ASSERT_TRUE(RunUntil(FirstDateState::PlayWithNewKnife, 59 * 10)) << NowNumber();
  TapDecoy(Onboarding().fakeShopPlayButton, 30);
  ASSERT_EQ(Now(), FirstDateState::ComboPrepareGoldRushGame);

  // The gold rush practice: the followed swipe (the hint's throw, with the gift), landings up
  // to the rush, its end.
  EXPECT_TRUE(ComboSwipe()) << "the combo hint's throw lands with the gift";
  ASSERT_EQ(Now(), FirstDateState::ComboGoldRushGame);
  SwipeWhile(FirstDateState::ComboGoldRushGame, &OnboardingRoadTest::ComboSwipe);
  ASSERT_EQ(Now(), FirstDateState::ComboGoldRushSuccess);
  for (int i = 0; i < 30 && Now() == FirstDateState::ComboGoldRushSuccess; ++i) {
    Frames(59 * 2);
    if (Play().InZenCombo) ComboSwipe();
  }
  ASSERT_TRUE(RunUntil(FirstDateState::GoToModes, 59 * 20)) << NowNumber();

  // The modes: the decoy modes button (it tops the balance up to card 1's price when it is
  // short), the guided scroll, Get (it spends that price), Play.
  const int price = Manager().modesManager->Items()[1].unlockPrice;
  const int start = thunk::PlayerData().coins;
  EXPECT_EQ(Manager().Coins(), start + Manager().DataU2().allEarnedCoins) << "only earnings so far; the gift is free";
  // All but one coin spent, so the balance is short of the price at the modes button.
  const int spent = Manager().Coins() - 1;
  Manager().SpendMoney(spent);
  const int beforeModes = Manager().Coins();
  ASSERT_LT(beforeModes, price);
  TapDecoy(Onboarding().fakeButtonModes.Get() ? engine::Ref<engine::GameObject>(&Onboarding().fakeButtonModes->GetGameObject())
                                              : engine::Ref<engine::GameObject>());
  ASSERT_EQ(Now(), FirstDateState::ModesFirstOpen);
  const int topUp = Manager().Coins() - beforeModes;
  EXPECT_EQ(Manager().Coins(), price) << "topped up to the price";
  ASSERT_TRUE(RunUntil(FirstDateState::ModesScrollFinished, 59 * 10)) << NowNumber();
  const int earnedBeforeGet = Manager().DataU2().allEarnedCoins;
  TapDecoy(Onboarding().fakeModesGetButton);
  ASSERT_TRUE(RunUntil(FirstDateState::ModesWaitPlay, 59 * 10)) << NowNumber();
  EXPECT_EQ(Manager().Coins(), Manager().DataU2().allEarnedCoins - earnedBeforeGet) << "the price spent at Get";
  TapDecoy(Onboarding().fakeModesPlayButton, 30);
  ASSERT_EQ(Manager().GetGeneratorMode(), thunk::GameMode::Endless);

  // The Endless run.
  ASSERT_TRUE(RunUntil(FirstDateState::ArcadeStartGame, 59 * 20)) << NowNumber();
  EXPECT_TRUE(ArcadeSwipe()) << "the arcade hint's throw lands on the next platform";
  ASSERT_EQ(Now(), FirstDateState::ArcadePlay);
  SwipeWhile(FirstDateState::ArcadePlay, &OnboardingRoadTest::ArcadeSwipe, 200);
  ASSERT_TRUE(RunUntil(FirstDateState::ArcadeEnd, 59 * 20)) << NowNumber();

  // The run's goodbye takes the player back to Meditation with the modes screen open; its
  // back button closes it. Then the prize condition, and a lost throw.
  for (int i = 0; i < 59 * 10 && Gui().GetCurrentGuiState() != thunk::GuiState::Modes; ++i) Frames(1);
  ASSERT_EQ(Gui().GetCurrentGuiState(), thunk::GuiState::Modes);
  EXPECT_EQ(Manager().GetGeneratorMode(), thunk::GameMode::Meditation);
  TapDecoy(Onboarding().modesBackButton, 30);
  ASSERT_EQ(Gui().GetCurrentGuiState(), thunk::GuiState::GamePlay);
  Frames(static_cast<int>(Onboarding().waitPrizeConditionValue * 59) + 10);
  ASSERT_TRUE(Onboarding().PrizeCondition());
  for (int i = 0; i < 5 && Now() == FirstDateState::ArcadeEnd; ++i) LosingSwipe();
  ASSERT_EQ(Now(), FirstDateState::Prize);
  TapDecoy(Onboarding().fakePrizeGo, 30);
  ASSERT_EQ(Now(), FirstDateState::WaitDailyQuests);
  ASSERT_TRUE(TakeThePrize());
  SwipeWhile(FirstDateState::WaitDailyQuests, &OnboardingRoadTest::ComboSwipe);
  ASSERT_EQ(Now(), FirstDateState::DailyQuests);
  TapDecoy(Onboarding().fakeDailyQuestsGo);
  ASSERT_TRUE(RunUntil(FirstDateState::Finished, 59 * 5)) << NowNumber();

  std::vector<int> expected;
  for (int s = 0; s <= 31; ++s) expected.push_back(s);
  for (int s = 33; s <= 38; ++s) expected.push_back(s);
  EXPECT_EQ(LoggedStates(), expected);
  const thunk::PlayerData& data = Manager().Data();
  EXPECT_NE(std::find(data.allWeapons.begin(), data.allWeapons.end(), 4), data.allWeapons.end()) << "the gift, number 4";
  ASSERT_GT(data.weaponStates.size(), 3u);
  EXPECT_EQ(data.weaponStates[3], thunk::ItemState::Selected);
  EXPECT_TRUE(Manager().DataU11().arcadeLevelUnlocked);
  EXPECT_EQ(Manager().Coins(), start + Manager().DataU2().allEarnedCoins - spent + topUp - price)
      << "earnings in, the top-up in, card 1's price out once (top-up " << topUp << ")";
  EXPECT_EQ(StoredRecord("save12").value("firstDateState", -1), 38);
  EXPECT_FALSE(Onboarding().rootFirstDateGo->ActiveSelf());
}

TEST_F(OnboardingRoadTest, TheShortRoadSkipsAfterTheFreeGameAndARestartKeepsWhatItsPartsSaved) {
  BootRoad("Short");
  GiveConsent();
  ASSERT_TRUE(RunUntil(FirstDateState::ThrowKnife, 59 * 20)) << NowNumber();
  Settle();
  EXPECT_TRUE(ComboSwipe());
  SwipeWhile(FirstDateState::PrepareComboFreeGame, &OnboardingRoadTest::ComboSwipe);
  SwipeWhile(FirstDateState::ComboFreeGame, &OnboardingRoadTest::ComboSwipe);
  ASSERT_EQ(Now(), FirstDateState::ComboFreeGameSuccess);
  ASSERT_TRUE(RunUntil(FirstDateState::Skip, 59 * 10)) << "its line over, the short road skips: " << NowNumber();

  // The collection from the real weapons button; the host killed as the gift is saved.
  // The bar comes back with its buttons when the coach's leaving clip ends.
  for (int i = 0; i < 59 * 2 && !Gui().collectButton->ActiveInHierarchy(); ++i) Frames(1);
  Tap(*Gui().collectButton, 5);
  ASSERT_EQ(Now(), FirstDateState::ShopFirstOpen);
  ASSERT_TRUE(RunUntil(FirstDateState::ShopScrollFinished, 59 * 10)) << NowNumber();
  Tap(Onboarding().targetToggle->GetGameObject(), 5);
  ASSERT_EQ(Now(), FirstDateState::ShopToggleChange);
  TapDecoy(Onboarding().fakeShopGetButton, 1);
  ASSERT_EQ(Now(), FirstDateState::ShopGotNewKnife);
  const std::string at12 = Killed("killed12");
  ASSERT_TRUE(RunUntil(FirstDateState::PlayWithNewKnife, 59 * 10)) << NowNumber();
  TapDecoy(Onboarding().fakeShopPlayButton, 30);
  ASSERT_EQ(Now(), FirstDateState::Skip);

  // The modes from the real modes button; the unlock is kept in memory, so the player leaves
  // the game (a focus loss saves) and the host is killed there.
  const std::string modesButton = PathOf(*Gui().modesButton);
  Tap(*Gui().modesButton, 5);
  ASSERT_EQ(Now(), FirstDateState::ModesFirstOpen);
  ASSERT_TRUE(RunUntil(FirstDateState::ModesScrollFinished, 59 * 10)) << NowNumber();
  TapDecoy(Onboarding().fakeModesGetButton, 1);
  ASSERT_EQ(Now(), FirstDateState::ModesUnlocked);
  world.SendApplicationFocus(false);
  Frames(1);
  const std::string at22 = Killed("killed22");
  world.SendApplicationFocus(true);
  Frames(2);
  ASSERT_TRUE(RunUntil(FirstDateState::ModesWaitPlay, 59 * 10)) << NowNumber();
  TapDecoy(Onboarding().fakeModesPlayButton, 30);
  ASSERT_EQ(Now(), FirstDateState::Skip);

  std::vector<int> expected;
  for (int s = 0; s <= 6; ++s) expected.push_back(s);
  for (int s : {32, 9, 10, 11, 12, 13, 32, 20, 21, 22, 23, 32}) expected.push_back(s);
  EXPECT_EQ(LoggedStates(), expected);

  // Each killed profile restarts in Skip and keeps its records.
  for (const std::string& profile : {at12, at22}) {
    SCOPED_TRACE(profile);
    ASSERT_EQ(OnDisk(profile, "save12").value("firstDateState", -1), profile == at12 ? 12 : 22) << "saved at the kill";
    const engine::Json before = Kept(profile);
    ASSERT_FALSE(before["weaponStates"].empty());
    const engine::Json dump = Relaunch(profile, 120);
    EXPECT_EQ(dump.value("firstDateState", -1), 32) << "restarted in Skip";
    EXPECT_EQ(Kept(profile), before) << "coins, weapons and unlocks as the kill left them";
  }
  EXPECT_TRUE(Kept(at22).value("arcadeLevelUnlocked", false));

  // A second run, with the day's prize taken so it starts in play: the modes button, its part
  // done, opens the modes screen and pays nothing.
  {
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(at22));
    const engine::DateTime now = engine::DateTime::FromParts(2026, 3, 2, 13, 0, 0);
    prefs.SetString("save5", engine::Json({{"dailyPrizeLastDay", {{"value", thunk::JsonDateTime(now).value}}}}).dump());
    ASSERT_TRUE(prefs.Save());
    prefs.Close();
  }
  const int coins = Kept(at22)["coins"];
  const engine::Json dump = Relaunch(at22, 160, R"({"frame":100,"type":"tap","target":")" + modesButton + "\"}\n");
  EXPECT_EQ(dump.value("firstDateState", -1), 32);
  EXPECT_EQ(dump.value("screen", std::string()), "Modes");
  EXPECT_EQ(dump.value("coins", -1), coins);
  EXPECT_EQ(Kept(at22)["coins"], coins);
}

}  // namespace
