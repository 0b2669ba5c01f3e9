// The Boom rocket rack and machine gun in the whole scene: what the rack shows for a stock,
// which rocket flies and when the stock falls, the free rocket, a stock saved above the rack;
// the gun's cool-downs with ads removed, its tap tolerance and a burst that ends with its
// level.
#include <gtest/gtest.h>

#include <cmath>

#include "../play/PlayFixture.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU7.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/boom/MachineGunControl.h"
#include "modes/boom/RocketsControl.h"

namespace {

class BoomAidsTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    Manager().DataU7().boomLevel = 2;
    Manager().SetNewMode(thunk::GameMode::Boom);
    Frames(10);
  }
  thunk::BoomGeneration& Boom() { return *thunk::ServiceProvider::BoomGeneration(); }
  thunk::RocketsControl& Rockets() { return *Boom().rocketsControl; }
  thunk::MachineGunControl& Gun() { return *Boom().machineGunControl; }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 59))); }
};

TEST_F(BoomAidsTest, RackShowsTheStockAndFliesTheHighestRocket) {
  engine::PointerEventData tap;
  // An empty stock shows the whole rack and launches nothing.
  Manager().DataU7().boomRocketsCount = 0;
  Rockets().EnableRockets();
  EXPECT_EQ(Rockets().ShownRockets(), 3);
  Rockets().OnPointerDown(tap);
  Rockets().OnPointerUp(tap);
  Frames(5);
  EXPECT_EQ(Rockets().flying, -1);
  EXPECT_TRUE(Rockets().available);

  // A stock above the rack reads as the rack.
  Manager().DataU7().boomRocketsCount = 7;
  Rockets().EnableRockets();
  EXPECT_EQ(Manager().DataU7().boomRocketsCount, 3);

  Manager().DataU7().boomRocketsCount = 2;
  Rockets().EnableRockets();
  EXPECT_EQ(Rockets().ShownRockets(), 2);
  Rockets().OnPointerUp(tap);
  Frames(2);
  EXPECT_EQ(Rockets().flying, 1) << "rocket stock - 1";
  EXPECT_FALSE(Rockets().available);
  Rockets().OnPointerUp(tap);
  Frames(1);
  EXPECT_EQ(Rockets().flying, 1) << "one at a time";
  EXPECT_EQ(Manager().DataU7().boomRocketsCount, 2) << "the stock falls after the blast";
  for (int i = 0; i < 59 * 6 && Rockets().flying >= 0; ++i) Frames(1);
  ASSERT_EQ(Rockets().flying, -1) << "it hit the level";
  EXPECT_EQ(Manager().DataU7().boomRocketsCount, 1);
  EXPECT_TRUE(Rockets().available);

  // The free rocket: the last of the rack, after 1 s, the stock kept.
  Rockets().LaunchFreeRocket();
  Seconds(0.9f);
  EXPECT_EQ(Rockets().flying, -1);
  Seconds(0.2f);
  EXPECT_EQ(Rockets().flying, 2);
  for (int i = 0; i < 59 * 6 && Rockets().flying >= 0; ++i) Frames(1);
  EXPECT_EQ(Manager().DataU7().boomRocketsCount, 1);
}

TEST_F(BoomAidsTest, GunCoolDownsTapToleranceAndABurstEndsWithItsLevel) {
  Manager().Data().noAds = true;
  // Shown again so the reload starts from the first cool-down.
  Gun().GetGameObject().SetActive(false);
  Gun().timeOut = Gun().startTimeOut;
  Gun().GetGameObject().SetActive(true);
  Seconds(Gun().startTimeOut - 0.5f);
  EXPECT_FALSE(Gun().Ready());
  Seconds(1);
  ASSERT_TRUE(Gun().Ready());
  EXPECT_FLOAT_EQ(Gun().timeOut, 60) << "60 at once with ads removed";

  engine::PointerEventData tap;
  tap.pressPosition = {500, 900};
  tap.position = {500, 900 + Gun().touchSens * Gun().ratioScreenY + 1};
  Gun().OnPointerUp(tap);
  EXPECT_TRUE(Gun().Ready()) << "a swipe, not a tap";
  tap.position = {500, 900 + Gun().touchSens * Gun().ratioScreenY};
  Gun().OnPointerUp(tap);
  EXPECT_FALSE(Gun().Ready());
  EXPECT_TRUE(Gun().Shooting());
  Seconds(2.2f);
  Boom().DisableCurrentLevel();
  EXPECT_FALSE(Gun().Shooting()) << "the burst ends with its level";
  EXPECT_TRUE(Gun().Reloading());
}

}  // namespace
