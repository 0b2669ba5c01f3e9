// The developer console and its two read-outs drawn off-screen: the console's field over
// the settings pop-up with a typed command, then the frame-rate and difficulty plates over
// the play screen. Each text draws its glyphs inside its box.
#include <gtest/gtest.h>

#include "ScreenshotFixture.h"
#include "engine/crypto/PasswordHash.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "scene/DeveloperConsole.h"
#include "screens/CheatController.h"
#include "screens/GuiManager.h"
#include "screens/SettingsControl.h"

namespace {

// Builds the console directly onto the settings pop-up of a booted game, opens it with repeated
// presses and takes the first picture with a command typed in. It then closes both and takes a
// second picture with the two plates switched on through the GUI manager. A text passes when more
// than 60 glyph pixels are found in its box.
class DeveloperConsoleScreenshot : public test::ScreenshotTest {};

TEST_F(DeveloperConsoleScreenshot, TheFieldOverTheSettingsAndTheReadoutsOverPlay) {
  StoreReturningPlayer();
  // Stored before Boot so that the values are in place when the game starts.
  StoreRecord("playerComplexity", {{"comboComplexitySticks", 12}, {"comboComplexityNotSticks", 88}});
  Boot(2);
  auto* settings = world.FindObjectOfType<thunk::SettingsControl>(true);
  ASSERT_TRUE(settings && settings->mainGO);
  thunk::CheatsData codes;
  // The access code is never typed in this test, so the cheapest hashing cost is enough.
  codes.adminKeyHash = *engine::PasswordHash::Create("Test-Access-42", engine::PasswordHash::Cost::Minimal);
  thunk::CheatController* console = thunk::scene::BuildDeveloperConsole(
      world, settings->GetTransform().Parent()->Parent(), *settings->mainGO, codes);
  thunk::GuiManager& gui = *Manager().guiManager;
  gui.ButtonSettings();
  Frames(40);
  engine::PointerEventData press;
  // The count comes from the console's own constant, so the test follows a change to it.
  for (int i = 0; i < thunk::CheatController::kPressesToOpen; ++i) console->OnPointerDown(press);
  Frames(2);
  // The text is set but not entered; the plates are opened by direct calls further down.
  console->inputField->SetText("show fps");
  Frames(1);
  const engine::Image open = Shoot("console-open.png");
  EXPECT_GT(test::GlyphPixels(open, *engine::RectTransform::Of(console->inputField->TextComponent()->GetGameObject())),
            60);

  // The field and the pop-up are both closed first to leave the play screen clear for the second
  // picture.
  console->cheatGo->SetActive(false);
  gui.ButtonCloseSettings();
  gui.ShowFps();
  gui.ShowComplexity();
  Frames(130);
  const engine::Image readouts = Shoot("console-readouts.png");
  for (engine::GameObject* plate : {gui.fpsGo.Get(), gui.complexityGo.Get()}) {
    auto* text = plate->GetComponentInChildren<engine::Text>();
    ASSERT_TRUE(text);
    EXPECT_GT(test::GlyphPixels(readouts, *engine::RectTransform::Of(text->GetGameObject())), 60) << plate->name;
  }
}

}  // namespace
