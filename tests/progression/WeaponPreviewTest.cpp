// The Weapons screen's turntable in the whole scene: spin, drag, looks and the ambient light.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerEventData.h"
#include "progression/WeaponPreview3D.h"

namespace test {
namespace {

using thunk::ItemState;
using thunk::WeaponPreview3D;

// Drives the scene's single weapon turntable through its public calls and checks what it leaves
// behind: rotation speed, renderer materials and the global ambient light. Every test starts from
// a freshly booted scene with a returning player's record, and the tests that look at a weapon
// enable the preview before setting it. The ambient light sits in the global render settings, so
// the last part of that check is that hiding the preview gives the scene its own light back.
class WeaponPreviewTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer();
    Boot(2);
  }
  WeaponPreview3D& Preview() { return *WeaponPreview3D::Instance(); }
  engine::GameObject* Part(int index, const char* name) {
    engine::Transform& body = *Preview().weapons[static_cast<size_t>(index)]->GetTransform().Children().front();
    // Searches only the direct children of the weapon's first child, so a deeper part is not found
    // and gives null. The weapon must have at least one child, because front() on an empty list is
    // undefined.
    for (engine::Transform* child : body.Children())
      if (child->GetGameObject().name == name) return &child->GetGameObject();
    return nullptr;
  }
};

TEST_F(WeaponPreviewTest, FirstSpinTurnsAtMinusIdleSpeedAndADragHandsOverItsSpeed) {
  ASSERT_EQ(Preview().weapons.size(), 126u);
  Preview().Enable();
  Preview().SetWeapon(0, ItemState::Open);
  // 200 frames give the speed time to settle to within 1e-4 of its idle value.
  Frames(200);
  EXPECT_NEAR(Preview().CurrentSpeed(), -Preview().idleSpeed, 1e-4);

  engine::PointerEventData drag;
  Preview().OnBeginDrag(drag);
  drag.delta = {400, 0};  // fast, to the right
  Preview().OnDrag(drag);
  Preview().OnEndDrag(drag);
  Frames(1);
  // A frame has passed since the release, hence the loose 0.2 around the cap. The speed then
  // settles at plus idleSpeed, so a drag to the right also reverses the idle direction.
  EXPECT_NEAR(Preview().CurrentSpeed(), Preview().maxIdlespeed, 0.2f);
  Frames(200);
  EXPECT_NEAR(Preview().CurrentSpeed(), Preview().idleSpeed, 1e-4);
}

TEST_F(WeaponPreviewTest, ClosedLookIsOneFlatMaterialAndHidesTheSparks) {
  const int glowBlade = 41;
  Preview().Enable();
  Preview().SetWeapon(glowBlade, ItemState::Closed);
  ASSERT_NE(Part(glowBlade, "particles"), nullptr);
  ASSERT_NE(Part(glowBlade, "unlit"), nullptr);
  EXPECT_FALSE(Part(glowBlade, "particles")->ActiveSelf());
  std::vector<engine::Renderer*> renderers;
  Preview().weapons[glowBlade]->GetComponentsInChildren<engine::Renderer>(renderers, true);
  for (engine::Renderer* r : renderers) {
    if (dynamic_cast<engine::ParticleSystem*>(r)) continue;
    EXPECT_EQ(r->SharedMaterial(), Preview().closeMaterial);
  }
  Preview().SetWeapon(glowBlade, ItemState::Open);
  EXPECT_TRUE(Part(glowBlade, "particles")->ActiveSelf());
  // The renderers gathered in the closed look are checked again, this time with the particle
  // systems included.
  for (engine::Renderer* r : renderers) EXPECT_NE(r->SharedMaterial(), Preview().closeMaterial);
}

TEST_F(WeaponPreviewTest, DisableTwiceKeepsTheScenesAmbientLight) {
  const engine::Color scene = engine::RenderSettings::Main().ambientLight;
  Preview().Enable();
  EXPECT_EQ(engine::RenderSettings::Main().ambientLight.r, Preview().ambientColor.r);
  Preview().Disable();
  Preview().Disable();
  EXPECT_EQ(engine::RenderSettings::Main().ambientLight.r, scene.r);
  EXPECT_EQ(engine::RenderSettings::Main().ambientLight.b, scene.b);
  EXPECT_FALSE(Preview().Showing());
}

// With 126 weapons the valid indexes are 0 to 125, so these are the nearest misses on both sides.
TEST_F(WeaponPreviewTest, IndexesWithoutAModelAreRefused) {
  engine::LogCapture log;
  Preview().SetWeapon(126, ItemState::Open);
  Preview().SetWeapon(-1, ItemState::Open);
  EXPECT_TRUE(log.Contains("[WeaponPreview3D] SetWeapon: weapon index 126 has no model"));
  EXPECT_TRUE(log.Contains("[WeaponPreview3D] SetWeapon: weapon index -1 has no model"));
}

}  // namespace
}  // namespace test
