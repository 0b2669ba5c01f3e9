/*
 * Runs the same checks over three kinds of localization field, each on an object with the label it
 * writes to. A table of factories hides the differences: each entry builds the object and returns
 * the field with two closures that read back the label's text and font. The fixture loads the text
 * table and gives the manager its two fonts. A test then sets a language, makes a field, assigns
 * its key and steps one frame so the field starts; later language changes reach the label without
 * another frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WorldFixture.h"
#include "core/LocalizationManager.h"
#include "core/UILocalizationField.h"
#include "core/UIRichTextLocalizationField.h"
#include "core/WorldTextLocalizationField.h"
#include "engine/object/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFont.h"

namespace {

using thunk::LocalizationField;
using thunk::LocalizationManager;

// One field on its own object with its label, read back as the text shown and whether the
// label's font is still the one it was made with.
struct Field {
  LocalizationField* field = nullptr;
  // Both closures may hold a raw pointer to the label, so they can be called only while the
  // factory's object exists.
  std::function<std::string()> shown;
  std::function<bool()> keptFont;
};

struct FieldKind {
  const char* name;
  // True when a language change also replaces the label's font; keptFont is then expected to
  // return false.
  bool takesFont;
  // A plain function pointer, so the factories are lambdas without captures and get what they need
  // as arguments. The label keeps the address of labelFont, which must therefore outlive it.
  Field (*make)(engine::World&, engine::UiFont& labelFont);
};

const FieldKind kKinds[] = {
    {"UILocalizationField", true,
     [](engine::World& world, engine::UiFont& labelFont) {
       engine::GameObject* g = world.CreateGameObject("Label");
       auto* text = g->AddComponent<engine::Text>(engine::TextDef{.text = "scene text", .font = &labelFont});
       Field f{g->AddComponent<thunk::UILocalizationField>(), {}, {}};
       f.shown = [text] { return text->GetText(); };
       f.keptFont = [text, &labelFont] { return text->GetFont() == &labelFont; };
       return f;
     }},
    {"UIRichTextLocalizationField", false,
     [](engine::World& world, engine::UiFont& labelFont) {
       engine::GameObject* g = world.CreateGameObject("RichLabel");
       auto* text = g->AddComponent<engine::Text>(engine::TextDef{.text = "scene text", .font = &labelFont});
       Field f{g->AddComponent<thunk::UIRichTextLocalizationField>(), {}, {}};
       f.shown = [text] { return text->GetText(); };
       f.keptFont = [text, &labelFont] { return text->GetFont() == &labelFont; };
       return f;
     }},
    {"WorldTextLocalizationField", false,
     [](engine::World& world, engine::UiFont&) {
       engine::GameObject* g = world.CreateGameObject("Sign");
       auto* mesh = g->AddComponent<engine::TextMesh>();
       mesh->SetText("scene text");
       Field f{g->AddComponent<thunk::WorldTextLocalizationField>(), {}, {}};
       f.shown = [mesh] { return mesh->Text(); };
       f.keptFont = [] { return true; };  // a text mesh never hears of the interface fonts
       return f;
     }},
};

class LocalizationFieldTest : public test::WorldTest {
 protected:
  LocalizationFieldTest() {
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    LocalizationManager::Init();
    manager = world.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
    // Both fonts are set before SetLanguage, because a language change announces one of them to
    // the listeners.
    manager->standartFont = &standard;
    manager->additionalFont = &additional;
    manager->SetLanguage("French");
  }
  ~LocalizationFieldTest() override { engine::Resources::Reset(); }

  // Three separate objects: labelFont is neither of the manager's fonts, so a replaced font shows
  // as a different pointer.
  engine::BuiltinFont labelFont, standard, additional;
  LocalizationManager* manager = nullptr;
};

TEST_F(LocalizationFieldTest, EveryFieldShowsItsKeyAndFollowsTheLanguage) {
  for (const FieldKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // Set again for each kind, because the previous pass ended in German.
    manager->SetLanguage("French");
    Field f = kind.make(world, labelFont);
    // The key is assigned before the first frame, so it is in place when the field starts.
    f.field->stringID = "st_music";
    Frames(1);  // start: takes its label and shows the current language
    EXPECT_EQ(f.shown(), "Musique");
    EXPECT_EQ(f.field->value, "Musique");
    EXPECT_EQ(f.keptFont(), !kind.takesFont) << "only the plain interface field takes the language's font";

    manager->SetLanguage("German");
    EXPECT_EQ(f.shown(), "Musik");
    manager->SetLanguage("Japanese");  // the additional font
    EXPECT_EQ(f.shown(), "音楽");
    EXPECT_EQ(f.keptFont(), !kind.takesFont);
    world.Destroy(&f.field->GetGameObject());
    // Gives the destruction a frame to finish, so the language change below meets no live field of
    // this kind.
    Frames(1);
    manager->SetLanguage("German");  // a destroyed field is no longer told
  }
}

TEST_F(LocalizationFieldTest, EmptyKeyKeepsTheLastValueShown) {
  for (const FieldKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    manager->SetLanguage("French");
    Field f = kind.make(world, labelFont);
    f.field->stringID = "st_music";
    Frames(1);
    // An empty argument returns an empty text and leaves both the stored key and the stored value
    // alone.
    EXPECT_EQ(f.field->GetValue(""), "");
    EXPECT_EQ(f.field->stringID, "st_music");
    EXPECT_EQ(f.field->value, "Musique");
    f.field->stringID = "";
    manager->SetLanguage("German");
    EXPECT_EQ(f.shown(), "Musique") << "no key: the value it had stays on the label";
    // An unknown key is returned as its own text, and unlike the empty one it replaces stringID.
    EXPECT_EQ(f.field->GetValue("no_such_key"), "no_such_key");
    EXPECT_EQ(f.field->stringID, "no_such_key");
  }
}

}  // namespace
