// The four-segment combo meter: empty whenever shown, a fill step passing its excess on to
// the next segments in their own units, and the drain lowering the current segment.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "modes/meditation/ZenComboCounterControl.h"

namespace {

class ZenComboCounterTest : public test::WorldTest {
 protected:
  void SetUp() override {
    meter = world.CreateGameObject("ZenComboCounter");
    control = meter->AddComponent<thunk::ZenComboCounterControl>();
    for (size_t i = 0; i < 4; ++i) {
      engine::GameObject* segment = world.CreateGameObject("Segment", &meter->GetTransform());
      control->bar[i] = segment->AddComponent<engine::RectTransform>();
      segment->GetTransform().SetLocalScale({0.7f, 1, 1});  // as a previous showing left it
    }
    control->iPerThrustBar = {0.5f, 0.25f, 0.25f, 0.5f};
    control->dPerFrameBar = {0.1f, 0.2f, 0.2f, 0.2f};
    meter->SetActive(false);  // shown again, as the scene shows it
    meter->SetActive(true);
  }
  void ExpectFills(std::array<float, 4> fills, int current) {
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(control->Fill(n), fills[static_cast<size_t>(n - 1)], 1e-5f) << n;
    EXPECT_EQ(control->GetComboRatio(), current);
  }

  engine::GameObject* meter = nullptr;
  thunk::ZenComboCounterControl* control = nullptr;
};

TEST_F(ZenComboCounterTest, FillStepsOverflowIntoTheNextSegmentsAndTheDrainLowersTheCurrentOne) {
  ExpectFills({0, 0, 0, 0}, 1);
  EXPECT_EQ(control->bar[0]->GetTransform().LocalScale(), (engine::Vector3{0, 1, 1}));

  control->IncreaseSegment(1);
  ExpectFills({0.5f, 0, 0, 0}, 1);
  control->IncreaseSegment(3);  // 1.5 on 0.5: 1 over, worth half as much on segment 2
  ExpectFills({1, 0.5f, 0, 0}, 2);

  control->Drain(1);
  ExpectFills({1, 0.3f, 0, 0}, 2);
  control->Drain(2);
  ExpectFills({1, 0, 0, 0}, 1);  // an emptied segment 2 hands back to segment 1
  control->Drain(1);
  ExpectFills({0.9f, 0, 0, 0}, 1);
  control->Drain(20);
  ExpectFills({0, 0, 0, 0}, 1);  // segment 1 never lowers the count

  control->IncreaseSegment(20);  // 10 over segment 1 runs through all four
  ExpectFills({1, 1, 1, 1}, 4);
  control->IncreaseSegment(-1);  // -0.5, counted double on the last segment
  ExpectFills({1, 1, 1, 0}, 4);
}

TEST_F(ZenComboCounterTest, ShownAgainItIsEmptyAndItsFramesDrainIt) {
  control->IncreaseSegment(1);
  Frames(59);  // a second: 0.5 - 0.1
  EXPECT_NEAR(control->Fill(1), 0.4f, 0.01f);
  meter->SetActive(false);
  Frames(59);
  EXPECT_NEAR(control->Fill(1), 0.4f, 0.01f) << "no drain while hidden";
  meter->SetActive(true);
  ExpectFills({0, 0, 0, 0}, 1);
}

}  // namespace
