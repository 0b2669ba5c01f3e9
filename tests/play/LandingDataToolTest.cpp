// The landing-data tool on the main scene's 126 weapons, and the throw-settings loader that
// stays off unless the scene turns it on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlayFixture.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/RecordingHttpDevice.h"
#include "play/KnifesJsonParametrs.h"
#include "play/SetKnifeThrustParametrs.h"

namespace {

using thunk::SetKnifeThrustParametrs;
using thunk::ThrustParametrs;

// Runs the landing-data tool on the main scene's weapons: checks their windows, widens them,
// imports lose angles and saves the result. The tool changes the weapons in place, so tests take a
// snapshot with Collect before a step they want to compare. The names listed here split the
// expectations, as those weapons differ from the plain widening and are skipped on import. A
// second fixture, without the main scene, tests the throw-settings loader against a recording HTTP
// device whose answers the test supplies.
const char* const kTunedByHand[] = {"Pizza", "FireAxe", "Ax", "Tomahawk", "Guitar"};

// Matches the whole name with its case, so "Ax" in the list does not cover a weapon called "Axe".
bool TunedByHand(const std::string& name) {
  for (const char* n : kTunedByHand)
    if (name == n) return true;
  return false;
}

// Compares the JSON forms, so every value that ToJson writes must agree, and one it leaves out
// does not count.
bool SameAngles(const ThrustParametrs& a, const ThrustParametrs& b) {
  return a.ToJson() == b.ToJson();
}

class LandingDataToolTest : public test::PlayTest {
 protected:
  void SetUp() override { BootIntoPlay(); }
  engine::GameObject& Weapons() { return *world.Find("Weapons"); }
  SetKnifeThrustParametrs& Tool() { return *Weapons().GetComponent<SetKnifeThrustParametrs>(); }
  // The index is the child position below Weapons, the same order in which the saved windows are
  // listed.
  thunk::KnifeControl& Weapon(int i) {
    return *Weapons().GetTransform().GetChild(i)->GetGameObject().GetComponent<thunk::KnifeControl>();
  }
  // An imported windows file below a data root of the test's own.
  void Import(const thunk::SavedThrustParametrs& saved) {
    const std::string root = dir.File("data");
    // The folder has to exist first, because an ofstream creates a file but no directories. The
    // stream below is a temporary, closed at the end of its statement, so the file is complete
    // before the data root points to it. A second import overwrites the first.
    std::filesystem::create_directories(root + "/KnivesParametrs");
    std::ofstream(root + "/KnivesParametrs/ImportedThrustParametrs.txt") << engine::ToPrettyJson(saved.ToJson());
    engine::Resources::SetDataRoot(root);
  }
};

// The weapons carry the tool's widening, all but the five tuned by hand, and their windows
// pass the tool's check with no warning.
TEST_F(LandingDataToolTest, TheCataloguesWindowsAreTheToolsWideningAndPassItsCheck) {
  ASSERT_EQ(Weapons().GetTransform().ChildCount(), 126);
  // Must come before SetParametrs, which overwrites the lose angles that this snapshot is compared
  // with.
  const thunk::SavedThrustParametrs before = Tool().Collect();
  {
    engine::LogCapture log;
    Tool().TestNewParametrs();
    int faults = 0;
    // Each line adds one fault at most: anything that is not an Info line reading exactly
    // "Tested".
    for (const auto& line : log.Lines()) faults += line.level != engine::LogLevel::Info || line.text != "Tested";
    EXPECT_EQ(faults, 0) << "no warning and no weapon named";
    // An empty log would also give zero faults, so the tool has to have logged something.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "Tested");
  }
  Tool().SetParametrs();
  const thunk::SavedThrustParametrs widened = Tool().Collect();
  int byHand = 0;
  // The same index means the same weapon in both snapshots, as widening neither adds nor reorders
  // weapons.
  for (size_t i = 0; i < before.controllerThrustParametrs.size(); ++i) {
    const auto& was = before.controllerThrustParametrs[i];
    const auto& now = widened.controllerThrustParametrs[i];
    bool same = true;
    for (size_t w = 0; w < was.thrustParametrs.size(); ++w)
      same = same && SameAngles(was.thrustParametrs[w], now.thrustParametrs[w]);
    if (TunedByHand(was.name)) {
      ++byHand;
      EXPECT_FALSE(same) << was.name << " keeps narrower windows of its own";
    } else {
      EXPECT_TRUE(same) << was.name << " does not carry the 30-degree widening";
    }
  }
  // Catches a listed name that no weapon carries, which the loop would pass over in silence.
  EXPECT_EQ(byHand, 5);
}

TEST_F(LandingDataToolTest, WideningMovesEachLoseBound30DegreesOut) {
  // A reference into the live weapon, so the tool's changes show up in w without reading it again.
  ThrustParametrs& w = Weapon(0).thrustParametrs[0];
  w.minLeftThrustAngle = w.minRightThrustAngle = 60;
  w.maxLeftThrustAngle = w.maxRightThrustAngle = 300;
  Tool().SetParametrs();
  // The min bounds move up, 60 + 30 = 90, and the max bounds move down, 300 - 30 = 270, on both
  // sides alike.
  EXPECT_EQ(w.minLoseLeftThrustAngle, 90);
  EXPECT_EQ(w.minLoseRightThrustAngle, 90);
  EXPECT_EQ(w.maxLoseLeftThrustAngle, 270);
  EXPECT_EQ(w.maxLoseRightThrustAngle, 270);
}

// Re-importing: the five are skipped with a warning each, the rest take the file's lose
// angles; a file with one weapon fewer stops at the count and changes nothing.
TEST_F(LandingDataToolTest, ImportingSkipsTheFiveAndAShortFileChangesNothing) {
  thunk::SavedThrustParametrs saved = Tool().Collect();
  // Marks the file with an offset of 5 degrees where the widening uses 30, so an imported angle
  // can be told from one the weapon already had.
  for (auto& c : saved.controllerThrustParametrs)
    for (auto& w : c.thrustParametrs) w.minLoseLeftThrustAngle = w.minLeftThrustAngle + 5;
  // Copied after the marking, so the short file carries changed angles too, and a partial import
  // of it would show.
  auto shorter = saved;
  shorter.controllerThrustParametrs.pop_back();
  const thunk::SavedThrustParametrs before = Tool().Collect();

  // The short file has to go first: after the full import the weapons would already hold the same
  // angles, and a wrongly accepted short file would change nothing visible.
  Import(shorter);
  {
    engine::LogCapture log;
    Tool().SetNewLoseParametrs();
    EXPECT_EQ(log.CountPrefix("allParams.controllerThrustParametrs.Length != transform.childCount"), 1);
    EXPECT_EQ(log.CountPrefix("Setted"), 0);
  }
  EXPECT_EQ(Tool().Collect().ToJson(), before.ToJson());

  Import(saved);
  // The earlier capture ended with its block, so the counts below concern the full import alone.
  engine::LogCapture log;
  Tool().SetNewLoseParametrs();
  EXPECT_EQ(log.CountPrefix("continue "), 5);
  EXPECT_EQ(log.CountPrefix("Setted"), 1);
  for (int i = 0; i < 126; ++i) {
    const ThrustParametrs& w = Weapon(i).thrustParametrs[0];
    const bool imported = w.minLoseLeftThrustAngle == w.minLeftThrustAngle + 5;
    // Tests both directions: a weapon outside the list must carry the 5-degree mark, and a listed
    // one must not.
    EXPECT_EQ(imported, !TunedByHand(Weapon(i).GetGameObject().name)) << Weapon(i).GetGameObject().name;
  }
}

TEST_F(LandingDataToolTest, SavedWindowsReadBackInChildOrder) {
  const std::string file = dir.File("windows.txt");
  engine::LogCapture log;
  ASSERT_TRUE(Tool().SaveParametrs(file));
  EXPECT_EQ(log.CountPrefix("Save"), 1);
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = engine::ParseJson(text);
  ASSERT_TRUE(parsed);
  auto saved = thunk::SavedThrustParametrs::FromJson(*parsed);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->controllerThrustParametrs.size(), 126u);
  // A name checked in the middle of the list shows that the order survived the round trip, which
  // the size alone would not.
  EXPECT_EQ(saved->controllerThrustParametrs[46].name, "ShadowKnife");
  EXPECT_EQ((*parsed)["controllerThrustParametrs"][0]["thrustParametrs"][0]["contactCollider"], "")
      << "the file carries no reference to a part";
}

// The loader is off in the scene; switched on, it takes the server's settings, keeps them
// through a failed download, and answers an unknown name with an empty record.
class KnifesJsonParametrsTest : public test::WorldTest {};

TEST_F(KnifesJsonParametrsTest, OffUnlessTurnedOnThenTheServersSettingsWin) {
  auto& http = thunk::platform::Platform::Of(world).Install<thunk::platform::RecordingHttpDevice>();
  engine::GameObject* off = world.CreateGameObject("Off");
  off->AddComponent<thunk::KnifesJsonParametrs>();
  Frames(2);
  EXPECT_TRUE(http.Requests().empty()) << "off by default";

  engine::GameObject* object = world.CreateGameObject("Loader");
  // Inactive while it is set up, so that the loader first comes alive with enabled and the address
  // in place.
  object->SetActive(false);
  auto* loader = object->AddComponent<thunk::KnifesJsonParametrs>();
  loader->enabled = true;
  loader->serverAddress = "http://dev.local";
  object->SetActive(true);
  // No frame has passed, so the request must go out during the activation itself.
  ASSERT_EQ(http.Requests().size(), 1u);
  EXPECT_EQ(http.Requests()[0].request.url, "http://dev.local/Knifes/KnifesParametrs.txt");
  // Answers are addressed by a number that starts at 1, while the list of requests is indexed from
  // 0.
  http.Answer(1, {.state = thunk::platform::HttpAnswer::State::Answered, .status = 200,
                  .body = R"({"knifes": [{"name": "Axe", "forceRatio": 2.5}]})"});
  // Lets the loader pick up the answer before its state is read.
  Frames(2);
  EXPECT_FALSE(loader->Loading());
  // Get is static, so settings are looked up by name without going through the loader object.
  EXPECT_FLOAT_EQ(thunk::KnifesJsonParametrs::Get("Axe").forceRatio, 2.5f);
  const thunk::KnifeParametrs unknown = thunk::KnifesJsonParametrs::Get("Nothing");
  EXPECT_EQ(unknown.name, "");
  EXPECT_EQ(unknown.forceRatio, 0);

  thunk::EventManager::Menu();
  // Two in total also shows that the loader left off does not answer the menu event.
  ASSERT_EQ(http.Requests().size(), 2u) << "the menu reloads";
  http.Answer(2, {.state = thunk::platform::HttpAnswer::State::NoNetwork});
  Frames(2);
  EXPECT_FLOAT_EQ(thunk::KnifesJsonParametrs::Get("Axe").forceRatio, 2.5f) << "a failed download keeps them";
}

}  // namespace
