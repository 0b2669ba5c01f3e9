// The Trees scenery in the main scene: the sun rays and lens by camera height, the sky that
// grows upward on landings, the parallax layers at the camera's base height, and the ambient
// colour by height.
#include <gtest/gtest.h>

#include <cmath>

#include "../play/PlayFixture.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/trees/TreesBgAmbientLight.h"
#include "modes/trees/TreesBgControl.h"
#include "modes/trees/TreesGeneration.h"
#include "modes/trees/TreesSkyPartGenerator.h"
#include "modes/trees/TreesSunLight.h"
#include "play/CameraControl.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;

// Tests what surrounds the Trees climb: sun rays and lens, the growing sky, the parallax layers
// and the ambient colour. The fixture finds each component through the objects TreesGeneration
// refers to, after switching to Trees and letting three frames pass. Most checks feed a height
// straight into a component and read the result at once, while fades and moves are run frame by
// frame until they report an end. Alphas are compared as whole numbers from 0 to 255.
int Alpha(const engine::SpriteRenderer* sprite) { return static_cast<int>(std::lround(sprite->GetColor().a * 255)); }

class TreesSceneryTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    Manager().SetNewMode(GameMode::Trees);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), GameMode::Trees);
    ASSERT_NE(Sun(), nullptr);
    ASSERT_NE(Sky(), nullptr);
  }
  thunk::TreesGeneration& Trees() { return *thunk::ServiceProvider::TreesGeneration(); }
  thunk::TreesSunLight* Sun() { return Trees().treesLight->GetGameObject().GetComponent<thunk::TreesSunLight>(); }
  thunk::TreesSkyPartGenerator* Sky() {
    return Trees().treesBg->GetGameObject().GetComponentInChildren<thunk::TreesSkyPartGenerator>(true);
  }
  thunk::TreesBgControl& Layers() { return *Trees().treesBg->GetGameObject().GetComponent<thunk::TreesBgControl>(); }
  thunk::TreesBgAmbientLight& Ambient() {
    return *Trees().treesBg->GetGameObject().GetComponent<thunk::TreesBgAmbientLight>();
  }
  // Every ray has the same alpha; returns it, or -1 when they differ.
  int RayAlpha() {
    // Taking the first ray as the reference needs a filled list, which the light test asserts
    // before it calls this.
    const int first = Alpha(Sun()->lightSprites.front());
    for (const engine::SpriteRenderer* ray : Sun()->lightSprites)
      if (Alpha(ray) != first) return -1;
    return first;
  }
};

TEST_F(TreesSceneryTest, RaysAndLensPeakAtTheMiddleHeightAndClearAtBothThresholds) {
  thunk::TreesSunLight& sun = *Sun();
  ASSERT_TRUE(sun.thresholdsValid);
  ASSERT_TRUE(sun.IsRunning()) << "the light follows the camera while the climb shows";
  ASSERT_FALSE(sun.lightSprites.empty());
  const float lo = sun.minLighThreshold, hi = sun.maxLightThreshold, mid = sun.middleLightThreshold;
  const int peak = static_cast<int>(sun.maxLightAlpha);
  // Alpha climbs in a straight line from lo to mid and falls in a straight line from mid to hi,
  // the two sides being measured separately. With thresholds 0, 100 and 300, the half values would
  // be found at 50 and at 200.
  const struct {
    float c;
    int rays, lens;
  } cases[] = {{lo, 0, 0}, {mid, peak, 255}, {hi, 0, 0}, {lo + (mid - lo) / 2, peak / 2, 127},
               {mid + (hi - mid) / 2, peak / 2, 127}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    sun.UpdateLight(c.c);
    // One step of tolerance covers the rounding to whole alphas and the halves cut off in peak / 2
    // and 127.
    EXPECT_NEAR(RayAlpha(), c.rays, 1);
    EXPECT_NEAR(Alpha(sun.lens), c.lens, 1);
  }
  // The rays' holder rises with the camera from one end to the other.
  sun.UpdateLight(lo);
  // The holder's height runs one way over the whole band, unlike the alphas, which return to 0 at
  // the upper end.
  EXPECT_FLOAT_EQ(sun.lightsTr->LocalPosition().y, sun.minLightsTrPos);
  sun.UpdateLight(hi);
  EXPECT_FLOAT_EQ(sun.lightsTr->LocalPosition().y, sun.maxLightTrPos);

  // Outside the thresholds the last values stay.
  sun.UpdateLight(mid);
  for (float c : {lo - 1, hi + 1, -1000.0f, 1e6f}) {
    sun.UpdateLight(c);
    EXPECT_EQ(RayAlpha(), peak) << c;
    EXPECT_EQ(Alpha(sun.lens), 255) << c;
  }

  // The task reads the camera every frame; a restart clears the light.
  engine::Transform* rig = thunk::ServiceProvider::CameraControl()->moovingTransform;
  const engine::Vector3 p = rig->Position();
  rig->SetPosition({p.x, mid, p.z});
  Frames(1);
  EXPECT_EQ(RayAlpha(), peak);
  // The rig is moved back before the Restart, and no frame runs before the checks. The cleared
  // light is therefore the work of the Restart itself and not of the camera's height.
  rig->SetPosition(p);
  EventManager::Restart();
  EXPECT_EQ(RayAlpha(), 0);
  EXPECT_EQ(Alpha(sun.lens), 0);
}

TEST_F(TreesSceneryTest, ThresholdsThatLeaveNoBandKeepTheRaysOff) {
  // Set up before the component starts, so that the message logged about the thresholds is caught.
  engine::LogCapture log;
  engine::GameObject* object = world.CreateGameObject("BadSun");
  // The object stays inactive until its thresholds and its ray are set, so the check made on
  // activation sees these values. Equal limits of 200 leave a band of zero width, which the alpha
  // formula would have to divide by.
  object->SetActive(false);
  auto* sun = object->AddComponent<thunk::TreesSunLight>();
  sun->minLighThreshold = 200;
  sun->maxLightThreshold = 200;
  auto* ray = world.CreateGameObject("Ray", &object->GetTransform())->AddComponent<engine::SpriteRenderer>();
  sun->lightSprites.push_back(ray);
  object->SetActive(true);
  Frames(1);
  EXPECT_TRUE(log.ContainsPrefix("[TreesSunLight] maxLightThreshold 200"));
  EXPECT_FALSE(sun->thresholdsValid);
  EXPECT_FALSE(sun->IsRunning());
  for (float c : {199.0f, 200.0f, 201.0f}) {
    sun->UpdateLight(c);
    // 255 is the ray's alpha from its creation; even a direct call to UpdateLight must leave it
    // alone when the thresholds were refused.
    EXPECT_EQ(Alpha(ray), 255) << "untouched, no division by zero";
  }
}

TEST_F(TreesSceneryTest, ALandingHighEnoughAddsOneSkyPartOneStepHigher) {
  thunk::TreesSkyPartGenerator& sky = *Sky();
  // Kept because generatePart moves on to the new part once the sky grows; the old part is the
  // reference for parent, height and scale.
  engine::Transform* top = sky.generatePart;
  ASSERT_NE(top, nullptr);
  const int parts = top->Parent()->ChildCount();
  // The landing height that has to be passed, strictly, before the sky grows. With a mark of 100
  // and a start offset of 30 it would be 70, and a landing at 70 would add nothing.
  const float trigger = sky.realPosOffsetY - sky.generateStartOffset;

  // At the trigger height itself nothing grows.
  EventManager::KnifeThrusted({0, trigger, 0}, true);
  EXPECT_EQ(sky.generatePart, top);
  EXPECT_EQ(top->Parent()->ChildCount(), parts);

  // Far above it: one part only, one step up, with its own trigger one step higher.
  const float mark = sky.realPosOffsetY;
  // Ten steps above the trigger would have room for many parts, yet one landing adds a single one
  // and lifts the mark by a single step. Further growth takes further landings.
  EventManager::KnifeThrusted({0, trigger + 10 * sky.generateStepOffset, 0}, true);
  ASSERT_NE(sky.generatePart, top);
  EXPECT_EQ(top->Parent()->ChildCount(), parts + 1);
  EXPECT_EQ(sky.generatePart->Parent(), top->Parent());
  EXPECT_FLOAT_EQ(sky.generatePart->Position().y, top->Position().y + sky.generateStepOffset);
  EXPECT_FLOAT_EQ(sky.realPosOffsetY, mark + sky.generateStepOffset);
  EXPECT_TRUE(sky.generatePart->GetGameObject().ActiveInHierarchy());
  for (int i = 0; i < sky.generatePart->ChildCount(); ++i)
    EXPECT_FLOAT_EQ(std::abs(sky.generatePart->GetChild(i)->LocalScale().x),
                    std::abs(top->GetChild(i)->LocalScale().x))
        << "a piece is mirrored or kept, never resized";

  // The parts stay over a restart and a mode switch.
  EventManager::Restart();
  // The parts are counted through the old top's parent, which can be read even when another mode
  // is showing.
  Manager().SetNewMode(GameMode::Meditation);
  Frames(2);
  EXPECT_EQ(top->Parent()->ChildCount(), parts + 1);
}

TEST_F(TreesSceneryTest, LayersStandAtTheCameraBaseHeightTimesTheirRatios) {
  thunk::TreesBgControl& layers = Layers();
  EXPECT_FLOAT_EQ(layers.camY, thunk::ServiceProvider::CameraControl()->GetTreesY());
  // The layers take up their places when the object is activated, so a changed camY has no effect
  // until it is switched off and on. At 40, a layer with a ratio of 0.5 would stand at 20.
  layers.camY = 40;
  layers.GetGameObject().SetActive(false);
  layers.GetGameObject().SetActive(true);
  const struct {
    engine::Transform* layer;
    float ratio;
  } all[] = {{layers.bg, layers.ratioBg},       {layers.sun, layers.ratioSun},
             {layers.rocks, layers.ratioRocks}, {layers.hills, layers.ratioHills},
             {layers.backTrees, layers.ratioBackTrees}, {layers.trees, layers.ratioTrees}};
  for (const auto& l : all) {
    ASSERT_NE(l.layer, nullptr);
    EXPECT_FLOAT_EQ(l.layer->Position().y, 40 * l.ratio);
  }
  // The parallax move nothing in play calls: to the target times each ratio along the curve
  // (its last frame falls just short of the curve's end).
  layers.Move(100);
  // The limit of 600 frames keeps a move that never ends from hanging the test; the check after
  // the loop then reports it.
  for (int i = 0; i < 600 && layers.IsMoving(); ++i) Frames(1);
  EXPECT_FALSE(layers.IsMoving());
  for (const auto& l : all) EXPECT_NEAR(l.layer->Position().y, 100 * l.ratio, 0.5f);
}

TEST_F(TreesSceneryTest, TheAmbientColourByHeightBlendsTheModesFourColours) {
  thunk::TreesBgAmbientLight& ambient = Ambient();
  // The component counts its colours from 0 and the generator starts at treesColor without a
  // number, so treesColor3 pairs with treesColor4.
  EXPECT_EQ(ambient.treesColor0, Trees().treesColor);
  EXPECT_EQ(ambient.treesColor3, Trees().treesColor4);
  // A reference to the global setting, so each later read sees the colour as it is at that moment.
  auto& light = engine::RenderSettings::Main().ambientLight;
  ambient.SetAmbient(ambient.y0);
  EXPECT_FALSE(ambient.IsFading()) << "at or below the base height at once";
  EXPECT_EQ(light, ambient.treesColor0);
  ambient.SetAmbient(ambient.y3 + 1);
  EXPECT_FALSE(ambient.IsFading());
  EXPECT_EQ(light, ambient.treesColor3);

  // Halfway between y1 and y2 the target is an even mix of their colours: red values of 0.2 and
  // 0.6 would give 0.4. The fade starts from treesColor3, left by the step before, so the colour
  // has to travel to get there.
  ambient.SetAmbient((ambient.y1 + ambient.y2) / 2);
  EXPECT_TRUE(ambient.IsFading());
  for (int i = 0; i < 600 && ambient.IsFading(); ++i) Frames(1);
  const engine::Color a = ambient.treesColor1, b = ambient.treesColor2;
  EXPECT_NEAR(light.r, (a.r + b.r) / 2, 1e-3f);
  EXPECT_NEAR(light.g, (a.g + b.g) / 2, 1e-3f);
  EXPECT_NEAR(light.b, (a.b + b.b) / 2, 1e-3f);
}

}  // namespace
