// The system's tracking prompt above the game, and the invite window with one invite
// counted, drawn off-screen: the prompt's texts and buttons and the invite count show.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/TrackingPrompt.h"
#include "screens/GuiManager.h"
#include "services/InviteControl.h"

namespace {

class OnlineScreenshotTest : public test::ScreenshotTest {
 protected:
  int Glyphs(const engine::Image& shot, engine::GameObject& root, const char* path) {
    engine::Transform* found = root.GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? test::GlyphPixels(shot, *engine::RectTransform::Of(found->GetGameObject())) : 0;
  }
};

TEST_F(OnlineScreenshotTest, TheTrackingPromptShowsItsQuestionAndBothAnswers) {
  test::GameSceneTest::StoreReturningPlayer();
  Boot(2);
  engine::GameObject* prompt = thunk::platform::TrackingPrompt::Open(world, [](bool) {});
  Frames(2);
  const engine::Image shot = Shoot("tracking-prompt.png");
  for (const char* label : {"Window/Title", "Window/Message", "Window/Allow/Label", "Window/Deny/Label"})
    EXPECT_GT(Glyphs(shot, *prompt, label), 40) << label;
}

TEST_F(OnlineScreenshotTest, TheInviteWindowCountsTheInvites) {
  test::GameSceneTest::StoreReturningPlayer();
  Boot(2);
  thunk::GuiManager& gui = *Manager().guiManager;
  gui.SetInvitePopUp();
  world.FindObjectOfType<thunk::InviteControl>(true)->IncreaseCount();
  Frames(40);
  const engine::Image shot = Shoot("invite-one.png");
  auto* control = world.FindObjectOfType<thunk::InviteControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->countText->GetText(), "1/2");
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(control->countText->GetGameObject())), 40);
}

}  // namespace
