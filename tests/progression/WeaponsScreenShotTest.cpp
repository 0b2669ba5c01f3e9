// The Weapons screen drawn through the OpenGL device with its turntable: pages L and L3 on
// a profile whose cards are in every look. Shots go to THUNK_SCREENSHOTS when set.
#include <gtest/gtest.h>

#include <set>

#include "SceneShotFixture.h"
#include "core/records/JsonDateTime.h"
#include "engine/time/Clock.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/DeviceUiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/object/GameObject.h"
#include "progression/AutoScroller.h"
#include "progression/ShopManager.h"
#include "progression/WeaponPreview3D.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::ItemState;

constexpr int kW = 540, kH = 960;

class WeaponsScreenShotTest : public GameSceneTest {
 protected:
  void SetUp() override {
    if (!rig.Start(world, kW, kH)) GTEST_SKIP() << "no off-screen OpenGL context";
    thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
    // Owned, selected, new, affordable, unaffordable, video, grant-only and sale cards on
    // page L; a locked one on L3.
    engine::Json states = engine::Json::array(), novelty = engine::Json::array(), sale = engine::Json::array();
    for (int i = 0; i < 126; ++i) {
      states.push_back(i == 2 ? 2 : i <= 1 || i == 115 ? 0 : 1);
      novelty.push_back(i == 1);
      sale.push_back(i == 11);
    }
    StoreReturningPlayer();
    StoreRecord("save1", {{"coins", 330}, {"swipeTutor", true}, {"gameVisit", 3}, {"weaponStates", states},
                          {"weaponsNovelty", novelty}, {"weaponsSale", sale}, {"allWeapons", {2, 3}}, {"basicWeapons", {2, 3}},
                          {"lastNewSale", {{"value", thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value}}}});
    Boot(3);
  }
  void TearDown() override { rig.Stop(); }

  thunk::ShopManager& Shop() { return *thunk::ServiceProvider::ShopManager(); }

  engine::Image Shoot(const std::string& png) {
    thunk::WeaponPreview3D& preview = *thunk::WeaponPreview3D::Instance();
    rig.render->RenderCamera(*preview.previewCamera->GetComponent<engine::Camera>());
    return rig.Shoot(png);
  }
  // The colour at the centre of a card.
  engine::Color CardTint(int index, const engine::Image& image) {
    engine::RectTransform* rect = Shop().shopData->Item(index).frameImage->GetGameObject().GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->GetRect();
    const engine::Vector2 corner = rect->LocalToCanvas().Apply({r.x + 8, r.y + r.height / 2});
    const float k = static_cast<float>(kW) / 1080.f;
    return image.Pixel(static_cast<int>(corner.x * k), kH - 1 - static_cast<int>(corner.y * k));
  }

  SceneShotRig rig;
};

TEST_F(WeaponsScreenShotTest, PagesLAndL3ShowEveryCardLookAndTheTurntable) {
  thunk::GuiManager& gui = *thunk::ServiceProvider::GuiManager();
  gui.ButtonWeapons();
  Frames(40);
  const engine::Image pageL = Shoot("weapons-page-l.png");
  ASSERT_GT(pageL.width, 0);
  EXPECT_EQ(Shop().autoScroller->state, thunk::ScrolState::L);

  // The selected plate stands out from the owned and the closed ones.
  const engine::Color selected = CardTint(2, pageL), open = CardTint(0, pageL), closed = CardTint(9, pageL);
  EXPECT_GT(selected.r + selected.g - 2 * selected.b, 0.5f) << "gold";
  EXPECT_NE(open.b, closed.b);

  // A closed, unaffordable weapon in the closed look: the turntable shows one colour.
  Shop().ShowWeapon(9);
  Frames(5);
  Shop().ShowWeapon(125);
  Shop().autoScroller->SetScrolState(126);
  Frames(40);
  EXPECT_EQ(Shop().autoScroller->state, thunk::ScrolState::L3);
  Shoot("weapons-page-l3.png");
}

}  // namespace
}  // namespace test
