// The system's tracking prompt above the game, and the invite window with one invite
// counted, drawn off-screen: the prompt's texts and buttons and the invite count show.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/GamesServiceWindows.h"
#include "platform/TrackingPrompt.h"
#include "screens/GuiManager.h"
#include "services/InviteControl.h"

namespace {

// Each test boots the scene as a returning player, opens a window directly through its own call
// rather than by a tap, lets some frames run and takes one shot. The parts are then judged by
// their glyph pixels in that shot, with Glyphs turning a child path under the window's root into a
// box. The box comes from the live object while the pixels come from the stored image, so a window
// has to stay open until its parts are checked.
class OnlineScreenshotTest : public test::ScreenshotTest {
 protected:
  int Glyphs(const engine::Image& shot, engine::GameObject& root, const char* path) {
    // A path that is not found fails the test here and then counts as 0, which also misses the
    // callers' threshold of 40, so a renamed child is reported without a null dereference.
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
  // The count goes up before the frames run, so the shot already shows one invite of two.
  world.FindObjectOfType<thunk::InviteControl>(true)->IncreaseCount();
  Frames(40);
  const engine::Image shot = Shoot("invite-one.png");
  auto* control = world.FindObjectOfType<thunk::InviteControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->countText->GetText(), "1/2");
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(control->countText->GetGameObject())), 40);
}

}  // namespace

namespace {

// The games service's sign-in window and its board, as the player sees them over the game.
TEST_F(OnlineScreenshotTest, TheSignInWindowAndTheBoardShowTheirFieldsAndRows) {
  test::GameSceneTest::StoreReturningPlayer();
  Boot(2);
  using thunk::platform::BoardWindow;
  using thunk::platform::SignInWindow;
  engine::GameObject* signIn = SignInWindow::Open(world, [](const std::string&, const std::string&, bool) {}, [] {});
  SignInWindow::NameField(world)->SetText("Alice_01");
  SignInWindow::PasswordField(world)->SetText("correct horse");
  SignInWindow::CreateSwitch(world)->SetIsOn(true);
  // Window/Message is among the parts checked for glyphs below, so it needs a text before the
  // shot.
  SignInWindow::SetMessage(world, "That name is taken. Pick another one.");
  Frames(2);
  const engine::Image form = Shoot("games-sign-in.png");
  for (const char* part : {"Window/Title", "Window/Name/Text", "Window/Password/Text/Dots", "Window/CreateAccount/Label",
                           "Window/Message", "Window/Ok/Label", "Window/Cancel/Label"})
    EXPECT_GT(Glyphs(form, *signIn, part), 40) << part;
  // The 13 characters of the password, its space included, come back as 13 asterisks.
  EXPECT_EQ(SignInWindow::PasswordShown(world), "*************") << "the typed password is not drawn";
  SignInWindow::Close(world);

  engine::GameObject* board = BoardWindow::Open(world, "Meditation");
  // Ten lines fill Row0 to Row9, so checking the first and last row covers both ends of the list.
  // The two players at 377 share place 2, and the next place is 4.
  BoardWindow::Show(world,
                    {"1. Zed  412", "2. Alice_01  377", "2. mika-7  377", "4. Rowan  290", "5. quill  254",
                     "6. Bo  198", "7. tamsin  151", "8. Ola_K  120", "9. Nyx  96", "10. fern  41"},
                    "You: #2 of 57, best 377");
  Frames(2);
  const engine::Image rows = Shoot("games-board.png");
  for (const char* part : {"Window/Title", "Window/Row0", "Window/Row9", "Window/Own", "Window/Close/Label"})
    EXPECT_GT(Glyphs(rows, *board, part), 40) << part;
}

}  // namespace
