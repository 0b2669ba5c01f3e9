/*
 * Boots the main scene for a returning player and works the settings window through its own
 * methods, checking what each press changes in the player's record, the sound controller, the
 * clipboard and the labels. The window takes its switch positions, panel and primary id from the
 * current state when it is activated, so tests that change these from outside open it afterwards
 * or close and reopen it. The presses write to the live record, which reaches storage only when
 * the collector saves. The last test presses nothing and compares the scene's label data with the
 * text table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "SoundFixture.h"
#include "core/LocalizationManager.h"
#include "screens/SettingsControl.h"
#include "play/SoundController.h"
#include "core/SoundManager.h"
#include "core/UILocalizationField.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU1.h"
#include "engine/animation/Animator.h"
#include "engine/host/Clipboard.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/GuiLook.h"
#include "scene/SettingsScreen.h"
#include "doubles/RecordingCloudSaveService.h"
#include "services/CloudSaveService.h"

namespace {

using thunk::SettingsControl;

class SettingsControlTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    // The audio system has to be in the world before the boot, so that the scene's sound objects
    // find it when they start.
    audio = world.AddSystem<engine::AudioSystem>();
    StoreReturningPlayer();
    Boot(2);
    // The true argument includes inactive objects, which is needed because the window stays closed
    // until Open.
    settings = world.FindObjectOfType<SettingsControl>(true);
    ASSERT_TRUE(settings);
  }
  // Activating the object is what opens the window; the two frames give the animators time to
  // reach the state of the record's values.
  void Open() {
    settings->GetGameObject().SetActive(true);
    Frames(2);
  }
  void Close() {
    settings->GetGameObject().SetActive(false);
    Frames(1);
  }
  // A reference to the live record: a write through it changes what the game itself reads, with no
  // copy in between.
  thunk::PlayerDataU1& Settings() { return Manager().DataU1(); }
  // Counts over the whole log, which is not cleared, so a "switch" fired while the window opens
  // would be counted as well.
  int Switches(engine::Animator* animator) {
    const auto& log = animator->TriggerLog();
    return static_cast<int>(std::count(log.begin(), log.end(), "switch"));
  }
  // Returns null when the list has no entry of that name. The tests use the result directly, so
  // the name must be one the list offers. It also finds toggles while the list is hidden.
  engine::Toggle* LanguageToggle(const std::string& name) {
    for (engine::Transform* child : settings->languageGo->GetTransform().Find("Languages")->Children())
      if (child->GetGameObject().name == name) return child->GetGameObject().GetComponent<engine::Toggle>();
    return nullptr;
  }

  engine::AudioSystem* audio = nullptr;
  SettingsControl* settings = nullptr;
};

TEST_F(SettingsControlTest, EachSwitchPressedTwiceReturnsToItsFirstValue) {
  Open();
  // Ties each press to the record field it must flip and the animator that must show it, so a
  // switch wired to another's field or animator fails its row.
  struct Row {
    void (SettingsControl::*press)();
    bool thunk::PlayerDataU1::*field;
    engine::Animator* animator;
  };
  const Row rows[] = {{&SettingsControl::SwitchSound, &thunk::PlayerDataU1::sound, settings->soundAnimator.Get()},
                      {&SettingsControl::SwitchMusic, &thunk::PlayerDataU1::music, settings->musicAnimator.Get()},
                      {&SettingsControl::SwitchDrag, &thunk::PlayerDataU1::drag, settings->dragAnimator.Get()},
                      {&SettingsControl::SwitchSmile, &thunk::PlayerDataU1::smile, settings->smileAnimator.Get()}};
  // Pressed through a local: g++ 12 built with -fsanitize=address,undefined reads the wrong
  // slot for a member-pointer call through the fixture's own field.
  SettingsControl* const control = settings;
  for (const Row& row : rows) {
    ASSERT_TRUE(row.animator);
    // The returning player's record has all four switches on, so every row starts from "On".
    EXPECT_TRUE(row.animator->IsInState("On"));  // opened with the record's value
    const bool first = Settings().*row.field;
    (control->*row.press)();
    Frames(2);
    EXPECT_EQ(Settings().*row.field, !first);
    EXPECT_TRUE(row.animator->IsInState("Off"));
    (control->*row.press)();
    Frames(2);
    EXPECT_EQ(Settings().*row.field, first);
    EXPECT_TRUE(row.animator->IsInState("On"));
    // Both directions use the same "switch" trigger, so On, Off, On makes two. Opening the window
    // must add none of its own.
    EXPECT_EQ(Switches(row.animator), 2);
  }
  // The records were changed in place and are saved with the others.
  Settings().drag = false;
  Manager().pdCollector->SavePlayerData();
  // The fallback is true, so a field missing from the stored record fails here and does not pass
  // as false.
  EXPECT_EQ(StoredRecord("save2").value("drag", true), false);
}

TEST_F(SettingsControlTest, SoundOffSilencesEffectsAndKeepsTheAmbienceAway) {
  Open();
  thunk::SoundController& controller = *thunk::ServiceProvider::SoundController();
  // Target has an ambience, which gives the sound switch something to stop.
  controller.SwitchSoundMode(thunk::GameMode::Target);
  ASSERT_TRUE(controller.ambienceLink);
  settings->SwitchSound();
  EXPECT_FALSE(Settings().sound);
  EXPECT_FALSE(thunk::SoundManager::Sound());
  EXPECT_FALSE(controller.ambienceLink);
  // A change of mode while sound is off must not start the new mode's ambience.
  controller.SwitchSoundMode(thunk::GameMode::Fight);
  EXPECT_FALSE(controller.ambienceLink);
  settings->SwitchSound();
  EXPECT_TRUE(thunk::SoundManager::Sound());
  // The ambience is checked only after the mode has been set again, not straight after the switch.
  controller.SwitchSoundMode(thunk::GameMode::Fight);
  EXPECT_TRUE(controller.ambienceLink);
  // Music off stops the main theme; on brings it back.
  settings->SwitchMusic();
  // The main theme has a link of its own, governed by the music switch while sound stays on.
  EXPECT_FALSE(controller.mainThemeLink);
  settings->SwitchMusic();
  EXPECT_TRUE(controller.mainThemeLink);
}

TEST_F(SettingsControlTest, ReopeningShowsTheMainPanel) {
  Open();
  settings->ButtonLanguage();
  EXPECT_TRUE(settings->languageGo->ActiveSelf());
  EXPECT_FALSE(settings->mainGO->ActiveSelf());
  // Closed with the language list still showing, so the reopened window has to reset its panels
  // and cannot simply keep the last one.
  Close();
  Open();
  EXPECT_TRUE(settings->mainGO->ActiveSelf());
  EXPECT_FALSE(settings->languageGo->ActiveSelf());
  EXPECT_FALSE(settings->concentGo->ActiveSelf());
  settings->ButtonConcent();
  EXPECT_TRUE(settings->concentGo->ActiveSelf());
  EXPECT_FALSE(settings->agreePrivacyText->GetText().empty());
}

TEST_F(SettingsControlTest, PrimaryIdIsShownAndCopied) {
  // The id is set before the window opens, because opening is when the text is filled in.
  Recorded<test::RecordingCloudSaveService>(thunk::ServiceProvider::CloudSaveService()).SetPrimaryId("A1B2C3");
  Open();
  EXPECT_EQ(settings->primaryIdText->GetText(), "A1B2C3");
  settings->OnPrimaryIdPointerDown();
  EXPECT_EQ(engine::Clipboard::GetText(), "A1B2C3");
  Recorded<test::RecordingCloudSaveService>(thunk::ServiceProvider::CloudSaveService()).SetPrimaryId("");
  // Reopening makes the window read the changed id.
  Close();
  Open();
  EXPECT_EQ(settings->primaryIdText->GetText(), "");
  settings->OnPrimaryIdPointerDown();
  EXPECT_EQ(engine::Clipboard::GetText(), "");
}

TEST_F(SettingsControlTest, LanguageListOffersEveryLanguageAndAChoiceClosesIt) {
  Open();
  std::set<std::string> names;
  for (engine::Transform* child : settings->languageGo->GetTransform().Find("Languages")->Children())
    names.insert(child->GetGameObject().name);
  const auto languages = thunk::LocalizationManager::Languages();
  // Compared as sets, so the order of the list does not matter, but a missing or extra language
  // fails.
  EXPECT_EQ(names, std::set<std::string>(languages.begin(), languages.end()));
  ASSERT_TRUE(LanguageToggle("English")->IsOn());  // the stored choice

  settings->ButtonLanguage();
  Frames(1);
  // Setting the toggle stands in for a tap: it stores the choice, turns English off and closes the
  // list.
  LanguageToggle("German")->SetIsOn(true);
  Frames(1);
  EXPECT_EQ(Manager().Data().language, "German");
  EXPECT_FALSE(LanguageToggle("English")->IsOn());
  EXPECT_TRUE(settings->mainGO->ActiveSelf());  // the list closed
  auto* title = settings->mainGO->GetTransform().Find("Title")->GetGameObject().GetComponent<engine::Text>();
  EXPECT_EQ(title->GetText(), "Einstellungen");

  // The list is already closed and no frame is stepped before the check, so the labels must change
  // within this call.
  LanguageToggle("Japanese")->SetIsOn(true);
  EXPECT_EQ(title->GetText(), "設定");
  // Labels take the language's font; the title keeps the display font, which falls back to
  // the language's glyphs.
  auto* sound = settings->mainGO->GetTransform().Find("SoundRow")->Find("SoundLabel")->GetGameObject().GetComponent<engine::Text>();
  // Fonts are compared by address, so the label must use the shared font object itself and not an
  // equal copy.
  EXPECT_EQ(sound->GetFont(), &thunk::scene::AdditionalUiFont());
  EXPECT_EQ(title->GetFont(), &thunk::scene::DisplayUiFont());
}

// Every key a scene object names, on every screen the scene data labels, is in the text
// table, and every one of them is used.
TEST_F(SettingsControlTest, EverySceneLabelKeyIsInTheTextTable) {
  const auto tuning = engine::Resources::LoadJson("Scene/MainScene");
  ASSERT_TRUE(tuning);
  std::vector<thunk::UILocalizationField*> fields;
  // Includes inactive objects, since most screens are hidden when the scene starts.
  world.FindObjectsOfType(fields, true);
  std::set<std::string> named;
  for (auto* f : fields) named.insert(f->GetGameObject().name);
  // Guards against an empty pass: with no labels read, the loop below would have nothing to check.
  ASSERT_GT(thunk::scene::SettingsLabels((*tuning)["SettingsScreen"]).size(), 5u);
  int screens = 0;
  for (const auto& [screen, section] : tuning->items()) {
    // Sections without a "labels" entry describe no texts and are not counted as screens.
    if (!section.is_object() || !section.contains("labels")) continue;
    ++screens;
    for (const auto& [object, key] : thunk::scene::ScreenLabels(section).items()) {
      EXPECT_TRUE(thunk::LocalizationManager::HasKey(key.get<std::string>())) << screen << " " << object;
      // The name is looked up across the whole scene, so a label of the same name on another
      // screen also satisfies this.
      EXPECT_TRUE(named.count(object)) << screen << " " << object << " is named by no label";
    }
  }
  EXPECT_GE(screens, 2) << "settings and consent";
}

}  // namespace
