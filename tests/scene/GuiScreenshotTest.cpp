// The screen controller's windows drawn off-screen in English and in Japanese, checked by
// pixels: the play screen with its bar, each side screen and each pop-up (opened by the
// calls no tap reaches). Around a dimmed pop-up the picture shows through at 55/255, the
// panel has the theme's colour, every label draws glyphs inside its box at a best-fit size
// of at least 60% of its design size without spilling out, and no glyph is missing.
// THUNK_SCREENSHOTS=DIR writes every shot to DIR.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "core/records/JsonDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"
#include "screens/PopUpWindow.h"

namespace {

using test::kH;
using test::kW;

const engine::Color kBackdrop{0.45f, 0.62f, 0.85f, 1};

class GuiScreenshotTest : public test::ScreenshotTest {
 protected:
  void BootPlayer(const std::string& language) {
    StoreRecord("save1", {{"coins", 1250}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
    StoreRecord("save5", DailyPrizeTakenNow());
    Boot(3);
    Frames(60);
  }
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  engine::Image Shoot(const std::string& name) { return shooter.Shoot(kBackdrop, name + "-" + GetParam() + ".png"); }

  // The object's box in image pixels (x right, y down).
  struct Box {
    int x0, y0, x1, y1;
  };
  static Box BoxOf(engine::GameObject& object, int margin = 0) {
    auto* rect = engine::RectTransform::Of(object);
    engine::Vector2 c[4];
    rect->GetCanvasCorners(c);
    const float s = rect->GetCanvas()->ScaleFactor();
    return {static_cast<int>(c[0].x * s) - margin, kH - static_cast<int>(c[2].y * s) - margin,
            static_cast<int>(c[2].x * s) + margin, kH - static_cast<int>(c[0].y * s) + margin};
  }
  static int Byte(float v) { return static_cast<int>(std::lround(v * 255)); }

  // Every label under the object draws glyphs in its box and fits it.
  void ExpectLabelsDrawn(engine::GameObject& root, const engine::Image& image, const std::string& where) {
    std::vector<engine::Text*> texts;
    std::function<void(engine::Transform&)> collect = [&](engine::Transform& t) {
      if (!t.GetGameObject().ActiveSelf()) return;
      if (auto* text = t.GetGameObject().GetComponent<engine::Text>(); text && !text->GetText().empty())
        texts.push_back(text);
      for (engine::Transform* child : t.Children()) collect(*child);
    };
    collect(root.GetTransform());
    EXPECT_FALSE(texts.empty()) << where;
    for (engine::Text* text : texts) {
      const std::string name = where + "/" + text->GetGameObject().name + " \"" + text->GetText() + "\"";
      auto* box = engine::RectTransform::Of(text->GetGameObject());
      EXPECT_GT(test::GlyphPixels(image, *box), 25) << name;
      const engine::TextGenerator& layout = text->CachedTextGenerator();
      if (text->BestFit()) {
        EXPECT_GE(layout.FontSizeUsedForBestFit(), 0.6 * text->BestFitMaxSize()) << name;
      }
      float height = 0;
      for (const engine::UILineInfo& line : layout.Lines()) height += static_cast<float>(line.height);
      EXPECT_LE(height, box->GetRect().height * text->PixelsPerUnit() + 1) << name << " spills out";
    }
  }

  // Outside the panel (and its ribbon, cross and shadow) the dimmed picture is the undimmed
  // one at 55/255; the panel's middle has the theme's panel colour.
  void ExpectDimmedAround(engine::GameObject& panel, const engine::Image& dimmed, const engine::Image& clear,
                          const std::string& where) {
    const Box keep = BoxOf(panel, 50);
    int checked = 0, off = 0;
    for (int y = 4; y < kH; y += 23)
      for (int x = 4; x < kW; x += 19) {
        if (x >= keep.x0 && x <= keep.x1 && y >= keep.y0 && y <= keep.y1) continue;
        const engine::Color a = clear.Pixel(x, y), b = dimmed.Pixel(x, y);
        ++checked;
        for (auto [u, v] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}})
          if (std::abs(Byte(u) * 55 / 255 - Byte(v)) > 6) {
            ++off;
            break;
          }
      }
    EXPECT_GT(checked, 200) << where;
    EXPECT_EQ(off, 0) << where << ": pixels outside the panel not at 55/255 of the picture";
    const Box p = BoxOf(panel);
    const engine::Color expected = thunk::scene::Theme::Current().panel;
    // The middle column's most common colour: text may sit right at the centre.
    int matching = 0;
    for (int dy = -60; dy <= 60; dy += 4) {
      const engine::Color c = dimmed.Pixel((p.x0 + p.x1) / 2 - (p.x1 - p.x0) / 2 + 12, (p.y0 + p.y1) / 2 + dy);
      matching += std::abs(Byte(c.r) - Byte(expected.r)) <= 3 && std::abs(Byte(c.g) - Byte(expected.g)) <= 3 &&
                  std::abs(Byte(c.b) - Byte(expected.b)) <= 3;
    }
    EXPECT_GT(matching, 25) << where << ": the panel's colour";
  }

  static engine::GameObject* Child(engine::GameObject* object, const std::string& name) {
    if (!object) return nullptr;
    engine::Transform* found = object->GetTransform().Find(name);
    return found ? &found->GetGameObject() : nullptr;
  }

  // Pixels of the theme's panel colour, on a grid.
  static int PanelPixels(const engine::Image& image) {
    const engine::Color p = thunk::scene::Theme::Current().panel;
    int n = 0;
    for (int y = 0; y < kH; y += 3)
      for (int x = 0; x < kW; x += 3) {
        const engine::Color c = image.Pixel(x, y);
        n += std::abs(Byte(c.r) - Byte(p.r)) <= 3 && std::abs(Byte(c.g) - Byte(p.g)) <= 3 && std::abs(Byte(c.b) - Byte(p.b)) <= 3;
      }
    return n;
  }

  // Closes whatever the test opened, giving back its dim.
  void Dismiss(engine::GameObject* popUp) {
    popUp->SetActive(false);
    if (auto* window = popUp->GetComponent<thunk::PopUpWindow>(); window && window->holdsDim) {
      window->holdsDim = false;
      Gui().FadeScreen(false);
    }
    Frames(1);
  }
};

TEST_P(GuiScreenshotTest, PlayScreenSideScreensAndEveryPopUp) {
  BootPlayer(GetParam());
  ASSERT_EQ(Gui().GetCurrentGuiState(), thunk::GuiState::GamePlay);
  const engine::Image play = Shoot("play");
  ExpectLabelsDrawn(Gui().downButtonGroup->GetGameObject(), play, "bar");
  ExpectLabelsDrawn(*Gui().gamePlay, play, "play");

  // The side screens, each over the level with the bar.
  Manager().IsInternetAvaliable = true;
  const std::pair<const char*, std::function<void()>> screens[] = {
      {"weapons", [&] { Gui().ButtonWeapons(); }},       {"achievements", [&] { Gui().ButtonAchivments(); }},
      {"bank", [&] { Gui().ButtonGoldenShop(); }},       {"daily", [&] { Gui().ButtonViewDailyPrize(); }}};
  for (const auto& [name, open] : screens) {
    open();
    Frames(30);
    engine::GameObject* window = Gui().GetWindow(Gui().GetCurrentGuiState());
    ASSERT_NE(Gui().GetCurrentGuiState(), thunk::GuiState::GamePlay) << name;
    const engine::Image shot = Shoot(name);
    ExpectLabelsDrawn(*Child(window, "Ribbon"), shot, name);
    Gui().ChangeState(thunk::GuiState::GamePlay);
    Frames(5);
  }

  // Every pop-up, from its opener.
  struct Opener {
    const char* name;
    engine::Ref<engine::GameObject> thunk::GuiManager::*field;
    std::function<void()> open;
    bool dims = true;
  };
  const Opener popUps[] = {
      {"quit", &thunk::GuiManager::exitWindowGo, [&] { Gui().QuitGame(); }},
      {"noconnection", &thunk::GuiManager::popUpNoConnection, [&] { Gui().SetNoConnectionPopUp(); }},
      {"newversion", &thunk::GuiManager::popUpNewVersion, [&] { Gui().SetNewVersionPopUp(); }},
      {"record", &thunk::GuiManager::newRecord, [&] { Gui().SetRecordText(4821, true), Gui().SetNewRecord(); }},
      {"invite", &thunk::GuiManager::invitePopUp, [&] { Gui().SetInvitePopUp(); }},
      {"revive", &thunk::GuiManager::popUpReviveToReward, [&] { Gui().SetPopUpRevive(true); }},
      {"videocd", &thunk::GuiManager::popUpWatchingVideoCD, [&] { Gui().SetWatchingVideoCD(); }},
      {"offer", &thunk::GuiManager::popUpGameplayKnifeRewarded, [&] { Gui().SetGameplayKnifeRewarded(); }},
      {"pause", &thunk::GuiManager::popUpPause, [&] { Gui().SetPause(); }},
      {"coins", &thunk::GuiManager::getGoldPopUpGo, [&] { Gui().ShowCloudMessagingPopUp(50); }},
      {"cloud", &thunk::GuiManager::popUpCloudSave, [&] { Gui().ButtonCloudSavePopUp(); }},
      {"restore", &thunk::GuiManager::popUpRestoreCloudSave, [&] { Gui().CloudSaveRestorePopUp(); }},
      {"storage", &thunk::GuiManager::storageAlarm, [&] { Gui().SetStorageAlarm(); }},
      {"whatsnew", &thunk::GuiManager::updateInfo, [&] { Gui().SetUpdateInfo(); }},
      {"settings", &thunk::GuiManager::settingsPopUpGo, [&] { Gui().ButtonSettings(); }},
      {"quests", &thunk::GuiManager::dailyQuestsPopUp, [&] { Gui().ButtonShowDailyQuests(); }, false},
      {"idfa", &thunk::GuiManager::popUpIdfa, [&] { Gui().ShowIdfaPopup(true); }, false},
      {"racetutor", &thunk::GuiManager::raceTutor, [&] { Gui().SetRaceTutor(); }, false},
      {"disclaimer", &thunk::GuiManager::disclaimer, [&] { Gui().ButtonSetDisclaimer(true); }, false},
  };
  const engine::Image clear = Shoot("play-clear");
  for (const Opener& o : popUps) {
    o.open();
    engine::GameObject* popUp = (Gui().*o.field).Get();
    ASSERT_TRUE(popUp && popUp->ActiveSelf()) << o.name;
    engine::GameObject* panel = Child(popUp, "Panel");
    Frames(3);
    const float openingScale = panel ? panel->GetTransform().LocalScale().x : 1;
    const bool first = &o == &popUps[0];
    const engine::Image opening = first ? Shoot(std::string(o.name) + "-opening") : engine::Image{};
    // The first fades in from clear; the others find the layer still dimmed (a fade starts
    // from the alpha reached), so their opening animation is all there is to wait for.
    Frames(first ? 70 : 25);
    const engine::Image shot = Shoot(o.name);
    if (first) {
      EXPECT_LT(PanelPixels(opening) * 10, PanelPixels(shot) * 9) << "mid-animation the panel is smaller";
    }
    ExpectLabelsDrawn(*popUp, shot, o.name);
    if (panel) {
      EXPECT_LT(openingScale, 0.95f) << o.name << ": mid-animation the panel is smaller";
      EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1) << o.name;
      if (o.dims) ExpectDimmedAround(*panel, shot, clear, o.name);
    }
    Dismiss(popUp);
  }
  for (engine::Font* font : {&engine::Fonts::Standard(), &engine::Fonts::Additional(), &engine::Fonts::StandardBold(),
                             &engine::Fonts::AdditionalBold()})
    EXPECT_EQ(font->MissingGlyphCount(), 0) << font->Name();
}

INSTANTIATE_TEST_SUITE_P(Languages, GuiScreenshotTest, ::testing::Values("English", "Japanese"));

}  // namespace
