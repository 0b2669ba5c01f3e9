// The developer console on the whole main scene with test codes (a cheap hash of a test
// access code), built the way a developer build places it: presses on the hidden element of
// the settings pop-up, typed text and Return through the real event system and input field,
// then the records, the shop, the doubles and the log. Runs in every build.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "doubles/RecordingAchivmentsControl.h"
#include "doubles/RecordingGuiManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU11.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU4.h"
#include "engine/crypto/PasswordHash.h"
#include "engine/log/Log.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "platform/RecordingAdsDevice.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestUIManager.h"
#include "progression/DailyQuestsControl.h"
#include "progression/ShopManager.h"
#include "progression/ShopSets.h"
#include "scene/ComponentSubstitutes.h"
#include "scene/DeveloperConsole.h"
#include "screens/CheatController.h"
#include "screens/SettingsControl.h"

namespace {

using thunk::CheatController;
using thunk::GameMode;

constexpr const char* kAccessCode = "Test-Access-42";

// Every command code of the test asset: "cmd-" and its field name.
thunk::CheatsData TestCodes() {
  // Walks the same table of names and member pointers that the asset type exposes, so a newly
  // added command gets a test code without a change here; moneyCode becomes "cmd-moneyCode".
  thunk::CheatsData codes;
  codes.adminKeyHash = *engine::PasswordHash::Create(kAccessCode, engine::PasswordHash::Cost::Minimal);
  for (const auto& [name, field] : thunk::CheatsData::Commands()) codes.*field = "cmd-" + std::string(name);
  return codes;
}

class CheatConsole : public test::ScreensTest {
 protected:
  // The ads double and the real shop are registered before BootPlayer, so the boot already runs
  // with them. The console is built afterwards because it hangs on the settings pop-up found in
  // the booted scene.
  void SetUp() override {
    ScreensTest::SetUp();
    auto adsDevice = std::make_unique<thunk::platform::RecordingAdsDevice>();
    // The raw pointer is kept because the next line hands ownership to the platform; it is valid
    // only as long as the platform holds this device.
    ads = adsDevice.get();
    Platform().Set(std::move(adsDevice));
    // The real shop, so the grants and the lock change its catalogue.
    thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
    BootPlayer();
    settings = world.FindObjectOfType<thunk::SettingsControl>(true);
    ASSERT_TRUE(settings && settings->mainGO);
    engine::Transform* screens = settings->GetTransform().Parent()->Parent();
    console = thunk::scene::BuildDeveloperConsole(world, screens, *settings->mainGO, TestCodes());
    ASSERT_TRUE(console);
    // The pressed element belongs to the settings pop-up, so the pop-up is opened before any test
    // starts pressing.
    Gui().ButtonSettings();
    Frames(2);
  }
  // Every command code made by TestCodes starts with "cmd-", so one search for the prefix covers
  // them all. A new test code without that prefix would escape this check.
  void TearDown() override {
    // Whatever a test typed, the log never shows it.
    for (const engine::LogLine& line : log.Lines()) {
      EXPECT_EQ(line.text.find(kAccessCode), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("cmd-"), std::string::npos) << line.text;
    }
    ScreensTest::TearDown();
  }

  // The frames after the last press let the input field take the focus. Type depends on that,
  // since it queues its events without naming a target.
  void Press(int times) {
    for (int i = 0; i < times; ++i) Tap(&console->GetGameObject(), 0);
    Frames(2);
  }
  // Types the text into the focused field and ends the edit with Return.
  void Type(const std::string& text) {
    input->Queue({.type = engine::InputEventType::Text, .key = text});
    input->Queue({.type = engine::InputEventType::Key, .key = "Return"});
    Frames(2);
  }
  bool Open() const { return console->cheatGo->ActiveSelf(); }
  // Leaves admin mode on and the field still open, so a first command can follow without further
  // presses.
  void Admin() {
    Press(10);
    Type(kAccessCode);
    ASSERT_TRUE(console->isAdmin);
  }
  // Must build the same string as TestCodes does for the field.
  static std::string Code(const char* field) { return std::string("cmd-") + field; }

  // Capturing starts with the fixture's construction, so the check in TearDown also covers what
  // was logged during the boot.
  engine::LogCapture log;
  thunk::platform::RecordingAdsDevice* ads = nullptr;
  thunk::SettingsControl* settings = nullptr;
  CheatController* console = nullptr;
};

TEST_F(CheatConsole, TheTenthPressOpensAndTheCountRestartsWhenTheElementIsEnabledAgain) {
  Press(9);
  EXPECT_FALSE(Open());
  Press(1);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(console->inputField->IsFocused()) << "focused once the opening press is over";

  // Closed again by any text; five presses, then the settings pop-up closes and reopens.
  Type("nothing");
  ASSERT_FALSE(Open());
  Press(5);
  Gui().ButtonCloseSettings();
  Frames(30);
  Gui().ButtonSettings();
  Frames(30);
  // Had the five earlier presses survived, the fifth of these would have been the tenth and opened
  // the console.
  Press(9);
  EXPECT_FALSE(Open()) << "the five earlier presses no longer count";
  Press(1);
  EXPECT_TRUE(Open());
}

TEST_F(CheatConsole, ACommandBeforeTheAccessCodeClosesTheConsoleAndDoesNothing) {
  const int coins = Manager().Coins();
  Press(10);
  // The code itself is valid, so the missing admin mode is the only reason for it to be refused.
  Type(Code("moneyCode"));
  EXPECT_FALSE(Open());
  EXPECT_FALSE(console->isAdmin);
  EXPECT_EQ(Manager().Coins(), coins);
  EXPECT_FALSE(log.Contains("[CheatController] moneyCode"));
}

TEST_F(CheatConsole, CodesMatchOnlyExactly) {
  const int coins = Manager().Coins();
  // One wrong entry for each kind of leniency: other case, a trailing space, a leading space, a
  // cut-off code and no text at all.
  for (const std::string wrong : {"test-access-42", "Test-Access-42 ", " Test-Access-42", "Test-Access-4", ""}) {
    Press(10);
    Type(wrong);
    EXPECT_FALSE(Open()) << '"' << wrong << '"';
    EXPECT_FALSE(console->isAdmin) << '"' << wrong << '"';
  }
  EXPECT_FALSE(log.ContainsPrefix("[CheatController] admin"));
  Admin();
  // Admin mode is on here, so only the text can cause the refusal. The first round begins with the
  // field still open from Admin; the later ones need the presses to open it again.
  for (const std::string wrong : {"CMD-MONEYCODE", "cmd-moneyCode ", "cmd-money"}) {
    Press(10);
    Type(wrong);
    EXPECT_FALSE(Open());
  }
  EXPECT_EQ(Manager().Coins(), coins);
}

TEST_F(CheatConsole, AfterTheAccessCodeTheFieldStaysOpenForACommand) {
  const int coins = Manager().Coins();
  Press(10);
  Type(kAccessCode);
  EXPECT_TRUE(console->isAdmin);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(console->inputField->IsFocused());
  EXPECT_EQ(console->inputField->GetText(), "") << "the code does not linger in the field";
  EXPECT_EQ(log.Count("[CheatController] admin mode on"), 1);

  Type(Code("moneyCode"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(Manager().Coins(), coins + CheatController::kMoneyCoins);
  EXPECT_TRUE(log.Contains("[CheatController] moneyCode"));

  // Admin mode lasts: ten more presses take a command directly.
  Press(10);
  Type(Code("moneyCode"));
  // Measured from the balance at the start of the test, so both grants must have been added.
  EXPECT_EQ(Manager().Coins(), coins + 2 * CheatController::kMoneyCoins);
}

// Each command code once, after the access code: what it changed or whom it reached.
TEST_F(CheatConsole, EveryCommandCodeRunsItsAction) {
  Admin();
  thunk::GameManager& gm = Manager();
  thunk::ShopManager& shop = *thunk::ServiceProvider::ShopManager();
  ASSERT_TRUE(shop.shopData);
  auto& achievements = Recorded<test::RecordingAchivmentsControl>(thunk::AchivmentsControl::Instance());
  thunk::DailyQuestsControl& quests = *thunk::DailyQuestsControl::Instance();
  // Takes any range of item indexes, and reports false at the first one that is still closed.
  auto owned = [&shop](auto indexes) {
    for (int i : indexes)
      if (shop.shopData->Item(i).IsClosed()) return false;
    return true;
  };

  // One command: an optional step that prepares or records state, then the check of the outcome.
  // All cases share one world and run in list order, so an earlier command's effects are still
  // there for later ones.
  struct Case {
    const char* field;
    std::function<void()> before;
    std::function<void()> check;
  };
  // Filled by a case's before step and read by its check; both lambdas capture them by reference.
  int coins = 0, earned = 0;
  engine::DateTime spin;
  const std::vector<Case> cases = {
      {"allAdsKnivesCode", {},
       [&] {
         // Counts the weapons really checked, because the loop would also pass if the catalogue
         // had no unlocked video weapon.
         int videoWeapons = 0;
         for (int i = 0; i < shop.AllWeaponsCount(); ++i) {
           const thunk::ShopItem& item = shop.shopData->Item(i);
           if (item.priceType != thunk::PriceType::Ads || item.locked) continue;
           ++videoWeapons;
           EXPECT_FALSE(item.IsClosed()) << i;
         }
         EXPECT_GT(videoWeapons, 0);
       }},
      {"moneyCode",
       [&] {
         coins = gm.Coins();
         earned = gm.DataU2().allEarnedCoins;
       },
       [&] {
         // The amount is spelled out instead of taken from kMoneyCoins, so a changed constant
         // fails here.
         EXPECT_EQ(gm.Coins(), coins + 500000);
         EXPECT_EQ(gm.DataU2().allEarnedCoins, earned + 500000);
       }},
      {"showFpsCode", {}, [&] { EXPECT_TRUE(Gui().fpsGo->ActiveSelf()); }},
      {"showComplexityCode", {}, [&] { EXPECT_TRUE(Gui().complexityGo->ActiveSelf()); }},
      {"allAchievements", {}, [&] { EXPECT_EQ(achievements.testAchievements, std::vector<bool>{false}); }},
      {"skipFightInvites", [&] { gm.DataU4().fightLevelUnlocked = false; },
       [&] {
         EXPECT_TRUE(gm.DataU4().fightLevelUnlocked);
         EXPECT_EQ(Recorded<test::RecordingGuiManager>(&Gui()).fightActivations, 0) << "not in Fight";
       }},
      {"setRaceFinalKnife", {}, [&] { EXPECT_EQ(gm.DataU2().raceWeaponsIndex, gm.GetAllWeaponsCount() - 1); }},
      {"skipGachaTime", [&] { spin = gm.Data().lastGachaSpinDate; },
       [&] { EXPECT_EQ(gm.Data().lastGachaSpinDate, spin.AddSeconds(-30 * 60)); }},
      {"achievementsKnives", {}, [&] { EXPECT_TRUE(owned(thunk::shop_sets::kAchievementPack)); }},
      {"dailyPrizeKnives", {}, [&] { EXPECT_TRUE(owned(thunk::shop_sets::kDailyPrizePack)); }},
      {"disableQuestsSkipAds", {},
       [&] {
         ASSERT_TRUE(quests.dailyQuestUIManager);
         EXPECT_TRUE(quests.dailyQuestUIManager->disableAdsForSkip);
       }},
      {"hideGui", {}, [&] { EXPECT_EQ(Gui().guiCanvasGroup->Alpha(), 0.f); }},
      {"allModesCode", {},
       [&] {
         const thunk::PlayerDataU11& u11 = gm.DataU11();
         // The Fight flag is kept in a different record from the other five modes, so the command
         // has to touch both.
         EXPECT_TRUE(u11.arcadeLevelUnlocked && u11.climbLevelUnlocked && u11.targetLevelUnlocked &&
                     u11.raceLevelUnlocked && u11.boomLevelUnlocked && gm.DataU4().fightLevelUnlocked);
       }},
      {"showMediationDebugger", {}, [&] { EXPECT_EQ(ads->Count("ShowMediationDebugger", {}, ""), 1); }},
      {"requestTrackingAuthorization", {}, [&] { EXPECT_EQ(attribution->trackingRequests, 1); }},
      // Last: it closes every weapon the packs above opened.
      {"lockAllKnivesCode", {},
       [&] {
         // Item 0 stays selected, so the player is never left without a weapon; the loop below
         // therefore starts at 1.
         EXPECT_EQ(shop.shopData->Item(0).state, thunk::ItemState::Selected);
         for (int i = 1; i < shop.AllWeaponsCount(); ++i) EXPECT_TRUE(shop.shopData->Item(i).IsClosed()) << i;
         EXPECT_TRUE(gm.Data().allWeapons.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    if (c.before) c.before();
    // Calls the handler directly, without presses or typing; the way through the input field is
    // covered by the tests above.
    console->OnEndEdit(Code(c.field));
    // The log names the command's field and not the code typed, which is what lets the check in
    // TearDown pass.
    EXPECT_TRUE(log.Contains(std::string("[CheatController] ") + c.field));
    c.check();
  }
}

TEST_F(CheatConsole, SkipFightInvitesInFightActivatesTheMode) {
  Admin();
  Manager().SetNewMode(GameMode::Fight);
  Frames(5);
  ASSERT_EQ(Manager().GetGeneratorMode(), GameMode::Fight);
  // Read after the switch to Fight, so an activation caused by the switch itself is not credited
  // to the command.
  const int before = Recorded<test::RecordingGuiManager>(&Gui()).fightActivations;
  console->OnEndEdit(Code("skipFightInvites"));
  EXPECT_EQ(Recorded<test::RecordingGuiManager>(&Gui()).fightActivations, before + 1);
}

TEST_F(CheatConsole, HideGuiTwiceBringsTheInterfaceBack) {
  Admin();
  console->OnEndEdit(Code("hideGui"));
  ASSERT_EQ(Gui().guiCanvasGroup->Alpha(), 0.f);
  console->OnEndEdit(Code("hideGui"));
  EXPECT_EQ(Gui().guiCanvasGroup->Alpha(), 1.f);
}

TEST_F(CheatConsole, SetRaceFinalKnifeWithNoWeaponsStoresNoIndex) {
  Admin();
  // A recognisable value: with an empty list, count minus one would give -1, and the test shows
  // that 3 survives instead.
  Manager().DataU2().raceWeaponsIndex = 3;
  const auto weapons = Manager().weapons;
  Manager().weapons.clear();
  console->OnEndEdit(Code("setRaceFinalKnife"));
  // The list is put back before the checks, so the rest of the test and the teardown see the
  // scene's weapons again.
  Manager().weapons = weapons;
  EXPECT_EQ(Manager().DataU2().raceWeaponsIndex, 3);
  EXPECT_TRUE(log.Contains("[CheatController] setRaceFinalKnife: there are no weapons; the Race weapon stays 3"));
}

TEST_F(CheatConsole, ResetCodeSavesNewPlayerRecordsAndAsksToQuit) {
  Admin();
  // Coins and the Fight flag are moved away from a new player's values first; otherwise the reset
  // would leave nothing to observe.
  Manager().SetMoney(1234);
  Manager().DataU4().fightLevelUnlocked = true;
  console->OnEndEdit(Code("resetCode"));
  EXPECT_TRUE(engine::Application::QuitRequested());
  EXPECT_TRUE(log.Contains("RESET SAVES"));
  const thunk::PlayerData fresh;
  EXPECT_EQ(StoredRecord("save1").value("coins", -1), fresh.coins);
  // Each fallback differs from the expected value, so a record or field absent from the save fails
  // the check instead of passing by default.
  EXPECT_FALSE(StoredRecord("save5").value("fightLevelUnlocked", true));
  EXPECT_EQ(StoredRecord("save12").value("firstDateState", -1), 0);
}

TEST(CheatsDataAsset, AMissingCodeMatchesNothingAndBrokenAssetsAreRefused) {
  engine::LogCapture log;
  // Covers a filled code, an empty one and, with hideGui, one that is absent; the last two only
  // cause a log line. The hash "x" is accepted too, so loading does not check its format.
  auto data = thunk::CheatsData::FromJson({{"adminKeyHash", "x"}, {"moneyCode", "m"}, {"resetCode", ""}});
  ASSERT_TRUE(data);
  EXPECT_EQ(data->moneyCode, "m");
  EXPECT_EQ(data->resetCode, "");
  EXPECT_TRUE(log.Contains("[CheatsData] resetCode is missing or empty: it matches nothing"));
  EXPECT_TRUE(log.Contains("[CheatsData] hideGui is missing or empty: it matches nothing"));
  // The top level must be an object; an array yields no data at all.
  EXPECT_FALSE(thunk::CheatsData::FromJson(engine::Json::array()));
}

}  // namespace
