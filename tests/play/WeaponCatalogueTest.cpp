// The 126 weapons of the catalogue as the main scene builds them: each one whole (body,
// throw tuning, tagged colliders on the player's layer, height trigger, trail, windows), the
// special weapons where the catalogue and the sound families want them, and each one able to
// stick with ordinary swipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "PlayFixture.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/object/Transform.h"
#include "play/SoundController.h"

namespace {

using thunk::WeaponsSound;

// The loops below run to this number, so adding a weapon means changing it together with the index
// tables.
constexpr int kWeapons = 126;
constexpr int kPlayerLayer = 11;

// Builds the real scene once per test and keeps the number of complaints the weapon builder logged
// while doing so.
class WeaponCatalogueTest : public test::PlayTest {
 protected:
  void SetUp() override {
    // The capture lives only as long as SetUp, so the lines are counted before it ends and kept in
    // a field.
    engine::LogCapture log;
    BootIntoPlay();
    builderLines = log.CountPrefix("[WeaponBuilder]") + log.CountPrefix("[SceneData]");
  }
  // Takes the index from 0 and does not check it; the first test makes sure that the count matches
  // before it loops.
  engine::GameObject& Weapon(int i) { return Manager().GetAllWeapons()[static_cast<size_t>(i)]->GetGameObject(); }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

  int builderLines = 0;
};

TEST_F(WeaponCatalogueTest, EveryIndexHoldsAWholeWeapon) {
  EXPECT_EQ(builderLines, 0) << "the weapon files build with no error";
  // Fatal, because a shorter list would send the loop past its end.
  ASSERT_EQ(Manager().GetAllWeaponsCount(), kWeapons);
  std::set<std::string> names;
  for (int i = 0; i < kWeapons; ++i) {
    engine::GameObject& w = Weapon(i);
    const std::string at = "index " + std::to_string(i) + " (" + w.name + ")";
    // Insertion reports false for a name already in the set, which is how a duplicate is caught.
    EXPECT_TRUE(names.insert(w.name).second) << at << ": names are unique";
    EXPECT_EQ(w.layer, kPlayerLayer) << at;
    // The body is also what tells the weapon's own colliders from loose ones further down.
    ASSERT_NE(w.GetComponent<engine::Rigidbody>(), nullptr) << at;
    auto* knife = w.GetComponent<thunk::KnifeControl>();
    ASSERT_NE(knife, nullptr) << at;
    EXPECT_GT(knife->forceRatio, 0) << at;
    EXPECT_GT(knife->torqueRatio, 0) << at;
    EXPECT_GT(knife->maxAngularVelocity, 0) << at;
    ASSERT_FALSE(knife->thrustParametrs.empty()) << at;
    // A window without its contact collider could never be matched to the part that touched.
    for (const auto& window : knife->thrustParametrs) EXPECT_NE(window.contactCollider.Get(), nullptr) << at;

    std::vector<engine::Collider*> colliders;
    w.GetComponentsInChildren(colliders, true);
    int blades = 0, heightTriggers = 0;
    for (engine::Collider* c : colliders) {
      const engine::GameObject& part = c->GetGameObject();
      // Loose bodies inside a weapon (the glass sword's shards) are not its parts.
      if (part.GetComponentInParent<engine::Rigidbody>(true) != w.GetComponent<engine::Rigidbody>()) continue;
      EXPECT_EQ(part.layer, kPlayerLayer) << at << " part " << part.name;
      if (part.tag == "HeightTrigger") {
        ++heightTriggers;
        EXPECT_TRUE(c->IsTrigger()) << at;
        // The trigger's tag is not among the three allowed below, so it must leave the loop here.
        continue;
      }
      // A part with another tag, or with none, fails here with its name, so a mistyped tag in a
      // weapon file is easy to find.
      EXPECT_TRUE(part.tag == "Blade" || part.tag == "NonHitBlade" || part.tag == "Handle")
          << at << " part " << part.name << " is tagged \"" << part.tag << "\"";
      blades += part.tag == "Blade";
    }
    // One blade is the least a weapon needs to stick, and more are allowed; the height trigger
    // must be exactly one.
    EXPECT_GE(blades, 1) << at;
    EXPECT_EQ(heightTriggers, 1) << at;
    // Looked up by name, so the child has to be called Trail even when the renderer is present.
    engine::Transform* trail = w.GetTransform().Find("Trail");
    ASSERT_NE(trail, nullptr) << at;
    EXPECT_NE(trail->GetGameObject().GetComponent<engine::TrailRenderer>(), nullptr) << at;
  }
}

TEST_F(WeaponCatalogueTest, SpecialWeaponsStandWhereTheirFamiliesAre) {
  // Names do not settle the family: Hatchet counts as Light and BattleAxe as Heavy, while
  // RocketAxe is an Axe.
  const struct {
    int index;
    const char* name;
    WeaponsSound family;
  } rows[] = {
      {0, "KitchenKnife", WeaponsSound::Light},      {3, "Featherlight", WeaponsSound::Light},
      {10, "Axe", WeaponsSound::Axe},                {26, "FireAxe", WeaponsSound::Axe},
      {27, "Ax", WeaponsSound::Axe},                 {29, "Tomahawk", WeaponsSound::Axe},
      {50, "Hatchet", WeaponsSound::Light},          {65, "Guitar", WeaponsSound::Guitar},
      {66, "DoubleAxe", WeaponsSound::Axe},          {93, "BattleAxe", WeaponsSound::Heavy},
      {115, "RocketAxe", WeaponsSound::Axe},         {41, "GlowBladeRed", WeaponsSound::DarkSide},
      {42, "GlowBladeBlue", WeaponsSound::LightSide}, {46, "ShadowKnife", WeaponsSound::Riki},
      {47, "Chainsaw", WeaponsSound::Saw},           {60, "Katana", WeaponsSound::Katana},
      {61, "BayonetRifle", WeaponsSound::Ak},        {62, "IcePick", WeaponsSound::Iceaxe},
      {63, "Flamethrower", WeaponsSound::Flamethrower}, {64, "Toucan", WeaponsSound::Tukan},
      {85, "Drill", WeaponsSound::Heavy},            {88, "Pizza", WeaponsSound::Light},
      {97, "GlassSword", WeaponsSound::Glass},       {101, "DestinyBlade", WeaponsSound::Destiny},
      {106, "SkullClub", WeaponsSound::Skull},       {112, "Scythe", WeaponsSound::Scythe},
      {113, "ThrowingStar", WeaponsSound::Shuriken}, {125, "StudioMark", WeaponsSound::QG},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Weapon(row.index).name, row.name) << "index " << row.index;
    // Families are looked up by number from 1, the table by index from 0: Katana at index 60 is
    // asked for as 61.
    EXPECT_EQ(thunk::SoundController::FamilyOfWeapon(row.index + 1), row.family) << row.name;
  }
  // The names the landing-data tool skips stand each on one weapon only.
  for (const char* name : {"Pizza", "FireAxe", "Ax", "Tomahawk", "Guitar"}) {
    // Counts over the whole catalogue, since the rows above only show that the name stands at its
    // own index.
    int found = 0;
    for (int i = 0; i < kWeapons; ++i) found += Weapon(i).name == name;
    EXPECT_EQ(found, 1) << name;
  }
}

// Every weapon thrown from the spawn platform with a grid of ordinary swipes around the
// medium one: each sticks somewhere in the grid, and most stick on the medium swipe itself.
TEST_F(WeaponCatalogueTest, EveryWeaponSticksWithOrdinarySwipes) {
  // Three by three gives nine throws a weapon, 1134 in all. The medium swipe (0, 450) is the fifth
  // character of the printed grid.
  const float dxs[] = {-60, 0, 60};
  const float dys[] = {390, 450, 510};
  int stickOnMedium = 0;
  std::ostringstream report;
  for (int i = 0; i < kWeapons; ++i) {
    Play().ChangeWeapon(i, thunk::CoinsRatio::None, thunk::Weight::None);
    Frames(2);
    // Compares the objects themselves, so a change that did not take effect cannot credit one
    // weapon with another's throws.
    ASSERT_EQ(&Knife().GetGameObject(), &Weapon(i));
    int sticks = 0;
    std::string grid;
    for (float dx : dxs)
      for (float dy : dys) {
        // Waits out the half-second restart that follows a loss. Were it still pending, it could
        // fall into the next throw.
        Frames(40);
        Knife().SpawnAtPlatform(&world.Find("Platform0")->GetTransform(), 0);
        thunk::EventManager::Restart();
        Frames(3);
        // Placing the weapon and restarting send events of their own; only what follows the swipe
        // may count.
        events.clear();
        Swipe(dx, dy);
        // Gives up after 300 frames. A throw that neither stuck nor lost by then is marked as a
        // miss, not as an error.
        for (int f = 0; f < 300 && Count("thrusted") + Count("gameOver") == 0; ++f) Frames(1);
        const bool stuck = Count("thrusted") > 0;
        sticks += stuck;
        grid += stuck ? 'x' : '.';
        if (stuck && dx == 0 && dy == 450) ++stickOnMedium;
      }
    report << i << " " << Weapon(i).name << " " << grid << "\n";
    EXPECT_GE(sticks, 1) << Weapon(i).name << " never sticks";
  }
  // Half of 126 is 63, so at least 63 weapons must stick on the medium swipe. The grid of each
  // weapon is printed only when this fails.
  EXPECT_GE(stickOnMedium, kWeapons / 2) << "sticks over the grid:\n" << report.str();
}

// The shop's catalogue: one entry per weapon in the same order, with the fixed sets' item types,
// the first weapon selected, coin prices that rise along the list, and weapons of each road.
TEST_F(WeaponCatalogueTest, ShopCatalogueMatchesTheWeapons) {
  auto shop = engine::Resources::LoadJson("Shop/ShopItems");
  // Fatal, because the checks below read straight into the object and its list.
  ASSERT_TRUE(shop && shop->is_object() && shop->contains("list"));
  for (const char* colour : {"availableColor", "nonAvailableColor", "availableColorAds", "availableColorGrant",
                             "saleColor", "bgCloseColor", "bgOpenColor", "freeColor"})
    EXPECT_EQ((*shop)[colour].size(), 4u) << colour;
  const engine::Json& list = (*shop)["list"];
  // Entries are matched to weapons by position alone, so the lengths must agree before the loop
  // indexes the list.
  ASSERT_EQ(static_cast<int>(list.size()), Manager().GetAllWeaponsCount());
  std::set<std::string> names;
  std::map<int, int> priceTypes;
  float lastCoinPrice = 0;
  int selected = 0, sites = 0;
  for (int i = 0; i < kWeapons; ++i) {
    const engine::Json& item = list[static_cast<size_t>(i)];
    const std::string at = "entry " + std::to_string(i);
    // A missing name reads as empty; one such entry passes here, a second fails as a duplicate.
    EXPECT_TRUE(names.insert(item.value("name", "")).second) << at << ": names are unique";
    // Entries 60 to 65 form the first set and 102 to 113 the second, both ends included: 65 gives
    // 1 and 66 gives 0.
    const int expectedType = i >= 60 && i <= 65 ? 1 : i >= 102 && i <= 113 ? 2 : 0;
    EXPECT_EQ(item.value("itemType", -1), expectedType) << at;
    selected += item.value("state", -1) == 2;
    const int priceType = item.value("priceType", -1);
    ++priceTypes[priceType];
    // The first entry is left out of the rise. Entries with other price types are passed over, so
    // each coin price is compared with the last coin price, however far back it stands.
    if (priceType == 0 && i > 0) {
      EXPECT_GT(item.value("price", 0.0f), lastCoinPrice) << at << ": coin prices rise";
      // Starts at 0, so the first coin price that is compared must be above 0.
      lastCoinPrice = item.value("price", 0.0f);
    }
    if (priceType == 1) {
      EXPECT_GT(item.value("price", 0.0f), 0) << at << ": videos to watch";
    }
    sites += !item.value("site", "").empty();
    // Site and logo come as a pair: an entry has both or neither.
    EXPECT_EQ(item.value("site", "").empty(), item.value("logo", "").empty()) << at;
  }
  EXPECT_EQ(list[0].value("state", -1), 2) << "the first weapon is selected";
  // With the line above, this means that the first entry is the only one selected.
  EXPECT_EQ(selected, 1);
  // Reading a type that never occurred gives 0, so a missing road fails the check instead of
  // breaking the test.
  EXPECT_GT(priceTypes[0], 0);
  EXPECT_GT(priceTypes[1], 0) << "video-priced weapons";
  EXPECT_GT(priceTypes[2], 0) << "grant-only weapons";
  EXPECT_EQ(sites, 1) << "only the studio's weapon links its site";
  // Exactly one entry has a site, so this fixes it to the last weapon.
  EXPECT_FALSE(list[125].value("site", "").empty());
}

}  // namespace
