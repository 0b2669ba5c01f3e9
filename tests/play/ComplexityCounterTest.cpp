/*
 * Checks how a counter turns the sticks and non-sticks stored for the current mode into a ratio
 * and writes it to the text beside it. The fixture stores the record, boots the scene and sets the
 * mode before it adds the counter, so the first write already finds both. The tests then switch
 * the generator's mode and step frames to see when the text follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "play/ComplexityCounter.h"
#include "play/ComplexityModule.h"
#include "play/Generator.h"

namespace {

using thunk::ComplexityCounter;
using thunk::GameMode;

TEST(ComplexityCounterText, RatioInTheNumbersDefaultForm) {
  EXPECT_EQ(ComplexityCounter::RatioText(0), "0");
  EXPECT_EQ(ComplexityCounter::RatioText(1), "1");
  EXPECT_EQ(ComplexityCounter::RatioText(0.25f), "0.25");
  EXPECT_EQ(ComplexityCounter::RatioText(1.0f / 99.0f), "0.01010101");
  EXPECT_EQ(ComplexityCounter::RatioText(4), "4");
}

class ComplexityCounterTest : public test::GameSceneTest {
 protected:
  ComplexityCounterTest() {
    StoreReturningPlayer();
    // Sticks over non-sticks: the arcade pair, used by Endless, gives 25 / 100 = 0.25 and the
    // target pair 50 / 25 = 2.
    StoreRecord("playerComplexity", {{"arcadeComplexitySticks", 25}, {"arcadeComplexityNotSticks", 100},
                                     {"targetComplexitySticks", 50}, {"targetComplexityNotSticks", 25}});
    Boot(1);
    Manager().generator->mode = GameMode::Endless;
    counterObject = world.CreateGameObject("ComplexityCounter");
    text = counterObject->AddComponent<engine::Text>();
    counter = counterObject->AddComponent<ComplexityCounter>();
  }

  engine::GameObject* counterObject = nullptr;
  engine::Text* text = nullptr;
  ComplexityCounter* counter = nullptr;
};

TEST_F(ComplexityCounterTest, WritesTheCurrentRatioOnceASecondWhileEnabled) {
  EXPECT_EQ(text->GetText(), "0.25") << "the first at once";
  Manager().generator->mode = GameMode::Target;
  Frames(50);
  EXPECT_EQ(text->GetText(), "0.25") << "the next only after a second";
  Frames(10);
  EXPECT_EQ(text->GetText(), "2");

  counter->SetEnabled(false);
  // The stored record has no pair for this mode, so its ratio reads 0.
  Manager().generator->mode = GameMode::EndlessMultiPlayer;
  Frames(59 * 3);
  EXPECT_EQ(text->GetText(), "2") << "disabled: no writes";

  counter->SetEnabled(true);
  EXPECT_EQ(text->GetText(), "0") << "enabled again: at once";
  Manager().generator->mode = GameMode::Endless;
  Frames(60);
  EXPECT_EQ(text->GetText(), "0.25");
}

}  // namespace
