// Toggles and groups, the input field, scrolling, mesh modifiers and pointers on 3D objects.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::Vector2;

class WidgetTest : public test::UiTest {
 protected:
  // Press and release go in before the one Frame, so no frame sees the finger held down. Tests
  // that drag call Down, Move and Up themselves, with a Frame after each step.
  void Tap(float x, float y) {
    Down(x, y);
    Up(x, y);
    Frame();
  }
};

struct Counter {
  int n = 0;
  void Hit() { ++n; }
};

// Logs each toggle's changes with its name.
struct ToggleLog {
  std::vector<std::string>* log;
  std::string name;
  engine::ToggleGroup* group = nullptr;
  void Changed(bool on) {
    // The group is asked during the callback, not after the tap, so each entry also records what
    // the group looked like at the moment of notification.
    log->push_back(name + (on ? " on" : " off") + (group && group->AnyTogglesOn() ? " (some on)" : " (none on)"));
  }
};

TEST_F(WidgetTest, ToggleGroupTurnsTheOldOffBeforeTheNewOn) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  auto* group = canvas->AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // On the 1080 by 1920 screen the three centres land at x 240, 540 and 840, all at y 960. With
    // a width of 200 they do not overlap, so the taps at 240 and 540 pick t0 and t1.
    engine::UiImage* img = ImageIn(canvas, {.anchoredPosition = {-300.f + 300.f * static_cast<float>(i), 0}, .sizeDelta = {200, 200}});
    auto* t = img->GetGameObject().AddComponent<engine::Toggle>();
    t->SetGroup(group);
    toggles.push_back(t);
  }
  world.EndBuild();
  std::vector<std::string> log;
  std::vector<ToggleLog> logs;
  // The listeners are registered with the address of logs.back(). Without the reserve, a later
  // push_back could move the vector and leave the earlier listeners pointing at freed memory.
  logs.reserve(3);
  for (int i = 0; i < 3; ++i) {
    logs.push_back({&log, "t" + std::to_string(i), group});
    toggles[static_cast<size_t>(i)]->onValueChanged.Add(&logs.back(), &ToggleLog::Changed);
  }
  EXPECT_FALSE(group->AnyTogglesOn());
  Tap(240, 960);
  Tap(540, 960);
  // The second tap makes two entries. "t0 off (none on)" shows that t1 was not on yet when t0 was
  // told, which fixes the order: old off first, new on second.
  EXPECT_EQ(log, (std::vector<std::string>{"t0 on (some on)", "t0 off (none on)", "t1 on (some on)"}));
  EXPECT_EQ(group->FirstActiveToggle(), toggles[1]);

  // The one that is on stays on when clicked, unless switching off is allowed.
  log.clear();
  Tap(540, 960);
  EXPECT_TRUE(log.empty());
  group->allowSwitchOff = true;
  Tap(540, 960);
  EXPECT_EQ(log, (std::vector<std::string>{"t1 off (none on)"}));
  EXPECT_EQ(group->FirstActiveToggle(), nullptr);

  // Without notification nothing is told.
  log.clear();
  // Only the listeners are skipped: the group still sees the toggle as on, as the last check
  // shows.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, InputFieldEndsItsEditWithReturnOrAPressElsewhere) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::UiImage* bg = ImageIn(canvas, {.sizeDelta = {600, 100}});
  // The label lies over the background, so it is kept out of raycasts and the tap reaches the
  // object that carries the InputField.
  engine::Text* label = Box(&bg->GetGameObject(), Stretch())->AddComponent<engine::Text>(engine::TextDef{.raycastTarget = false});
  auto* field = bg->GetGameObject().AddComponent<engine::InputField>(engine::InputFieldDef{.textComponent = label, .characterLimit = 6});
  world.EndBuild();
  struct Ends {
    std::vector<std::string> texts;
    void End(const std::string& t) { texts.push_back(t); }
  } ends;
  field->onEndEdit.Add(&ends, &Ends::End);
  // Both helpers only queue an event. Nothing reaches the field until the next Frame, which
  // handles the queued events in order.
  auto type = [&](const char* t) { input->Queue({engine::InputEventType::Text, 0, {}, t}); };
  auto key = [&](const char* k) { input->Queue({engine::InputEventType::Key, 0, {}, k}); };

  type("x");  // not focused yet
  Frame();
  EXPECT_EQ(field->GetText(), "");
  Tap(540, 960);
  EXPECT_TRUE(field->IsFocused());
  type("héllo");
  // The limit counts characters, not bytes: "héllo" is five characters but six bytes in UTF-8. One
  // place is left, so only the "w" gets in; a byte count would have left none.
  type("wörld");  // cut at the limit of six characters
  Frame();
  EXPECT_EQ(field->GetText(), "héllow");
  // The order matters here. The full field drops "!" and Backspace then takes the "w", giving
  // "héllo"; handled the other way round, the result would be "héllo!".
  type("!");  // full
  key("Backspace");
  Frame();
  EXPECT_EQ(field->GetText(), "héllo");
  EXPECT_EQ(label->GetText(), "héllo");
  key("Return");
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends.texts, (std::vector<std::string>{"héllo"}));

  Tap(540, 960);
  key("Backspace");
  Frame();
  // The field covers x 240 to 840 and y 910 to 1010, so (50, 50) is well outside it. The edit ends
  // with the text as it stands, "héll", after the one Backspace.
  Tap(50, 50);  // elsewhere
  EXPECT_EQ(ends.texts, (std::vector<std::string>{"héllo", "héll"}));
}

TEST_F(WidgetTest, ScrollRectDragsItsContentWithinTheViewport) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::UiImage* view = ImageIn(canvas, {.sizeDelta = {400, 400}});
  // Anchors and pivot sit at the viewport's top left, so the anchored y is simply how far the
  // content has been scrolled up: 0 at the top, and 1000 - 400 = 600 at the bottom.
  engine::GameObject* content = Box(&view->GetGameObject(), {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .sizeDelta = {400, 1000}});
  // Without inertia the content stays where the finger leaves it, so the exact positions below can
  // be compared after the release.
  auto* scroll = view->GetGameObject().AddComponent<engine::ScrollRect>(engine::ScrollRectDef{
      .content = engine::RectTransform::Of(*content), .horizontal = false, .movementType = engine::MovementType::Clamped, .inertia = false});
  world.EndBuild();
  Frame();
  auto* rt = engine::RectTransform::Of(*content);
  EXPECT_EQ(scroll->NormalizedPosition().y, 1);
  // The drag starts once past the threshold; from there the content follows the finger.
  Down(540, 960);
  Frame();
  // These first 200 units only cross the threshold and start the drag. The content moves with the
  // next step, from 760 to 460, so it ends at 300 and not at the 500 measured from the press.
  Move(540, 760);
  Frame();
  Move(540, 460);
  Frame();
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 300}));
  // Further than the content allows: clamped at 600.
  Move(540, 100);
  // The finger is now 660 above the drag's start at 760, which is 60 more than the content can
  // scroll.
  Frame();
  Up(540, 100);
  Frame();
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 600}));
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
  // The normalized y runs from 1 at the top to 0 at the bottom, so 0.5 puts the content at half of
  // its 600 range.
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 300);
}

// Shows the first n letters of whatever the text draws, as a letter-by-letter reveal does.
struct Reveal : engine::Component, engine::IMeshModifier {
  std::vector<engine::UIVertex> full, shown;
  // Null until ModifyMesh has run, so Show needs a frame that has built the text first.
  engine::Graphic* graphic = nullptr;
  // Each rebuild replaces the saved stream and starts again at one letter, whatever number was
  // shown before.
  void ModifyMesh(engine::Graphic& g, std::vector<engine::UIVertex>& stream) override {
    graphic = &g;
    full = stream;
    Show(1);
  }
  void Show(size_t letters) {
    // A letter takes six vertices, so 3 letters copy the first 18. The min keeps the range inside
    // the stream when more letters are asked for than the text has.
    shown.assign(full.begin(), full.begin() + static_cast<long>(std::min(full.size(), letters * 6)));
    graphic->SetMesh(shown);
  }
};

TEST_F(WidgetTest, MeshModifierReplacesTheDrawnStream) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::Text* text = Box(canvas, {.sizeDelta = {600, 100}})->AddComponent<engine::Text>(engine::TextDef{.text = "Hi there"});
  auto* reveal = text->GetGameObject().AddComponent<Reveal>();
  text->AddMeshModifier(reveal);
  world.EndBuild();
  Frame();
  auto* c = canvas->GetComponent<engine::Canvas>();
  // "Hi there" is eight characters, and the space has its six vertices too: 48 in all. The canvas
  // meanwhile draws only the 6 that Show(1) passed on.
  EXPECT_EQ(reveal->full.size(), 8u * 6u);
  EXPECT_EQ(c->Vertices().size(), 6u);
  reveal->Show(3);
  Frame();
  EXPECT_EQ(c->Vertices().size(), 18u);
  // A new text rebuilds and hands the modifier the new stream.
  text->SetText("Hey");
  Frame();
  EXPECT_EQ(reveal->full.size(), 18u);
  // The modifier holds all 18 vertices of "Hey", but the rebuild has put the reveal back to its
  // first letter, so the 18 drawn before do not stay.
  EXPECT_EQ(c->Vertices().size(), 6u);
}

// A button asked to look disabled fades with its label while its own flag is off, comes back
// when it is on again, and ignores taps meanwhile; a plain button keeps its look.
TEST_F(WidgetTest, AButtonThatDimsFadesWithItsLabelWhileNotInteractable) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::UiImage* back = ImageIn(canvas, {.anchoredPosition = {0, 0}, .sizeDelta = {400, 200}}, {}, "Video");
  auto* video = back->GetGameObject().AddComponent<engine::Button>();
  video->SetDimWhenNotInteractable(true);
  ImageIn(&back->GetGameObject(), {.sizeDelta = {100, 100}}, {}, "Label");
  engine::UiImage* plainBack = ImageIn(canvas, {.anchoredPosition = {0, -400}, .sizeDelta = {400, 200}}, {}, "Plain");
  auto* plain = plainBack->GetGameObject().AddComponent<engine::Button>();
  world.EndBuild();
  Counter clicks;
  video->onClick.Add(&clicks, &Counter::Hit);
  // Reads the canvas entries in drawing order: the dimming button, its label, then the plain
  // button. The expected lists below depend on that order.
  auto alphas = [&] {
    std::vector<float> out;
    for (const auto& e : canvas->GetComponent<engine::Canvas>()->Entries()) out.push_back(e.alpha);
    return out;
  };
  Frame();
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1}));
  video->SetInteractable(false);
  plain->SetInteractable(false);
  Frame();
  const float dim = engine::Selectable::kDisabledAlpha;
  EXPECT_EQ(alphas(), (std::vector<float>{dim, dim, 1})) << "the button and its label fade; the plain one does not";
  // The first vertex belongs to the dimming button, the first entry, so this checks that the fade
  // gets into the vertex colours and not just into the entry.
  EXPECT_NEAR(canvas->GetComponent<engine::Canvas>()->Vertices().front().color.a, dim, 1e-4f) << "drawn faded";
  Tap(540, 960);
  EXPECT_EQ(clicks.n, 0);
  video->SetInteractable(true);
  Frame();
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1}));
  Tap(540, 960);
  EXPECT_EQ(clicks.n, 1);
}

TEST_F(WidgetTest, PointerEventsReachThreeDimensionalCollidersBehindTheInterface) {
  world.BeginBuild();
  engine::GameObject* camObj = world.CreateGameObject("Camera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  engine::GameObject* target = world.CreateGameObject("Platform");
  target->GetTransform().SetPosition({0, 0, 10});
  target->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {2, 2, 2}});
  auto* area = target->AddComponent<engine::DragArea>();
  engine::GameObject* canvas = Canvas();
  engine::UiImage* banner = ImageIn(canvas, {.anchoredPosition = {0, 800}, .sizeDelta = {1080, 200}});
  world.EndBuild();
  (void)banner;
  engine::PhysicsRaycaster raycaster(world, cam);
  // The event system keeps a pointer to this local raycaster, so it is cleared at the end of the
  // test before the raycaster goes out of scope.
  events->SetRaycaster3D(&raycaster);
  struct Hits {
    int downs = 0, clicks = 0;
    void Down(engine::PointerEventData&) { ++downs; }
    void Click(engine::PointerEventData& e) {
      ++clicks;
      // The box is centred at z 10 and 2 deep, so its front face is at z 9. The 8.7 is that
      // distance less the 0.3 before the near plane.
      EXPECT_NEAR(e.pointerCurrentRaycast.distance, 8.7, 1e-3);  // from the near plane
    }
  } hits;
  area->onPointerDown.Add(&hits, &Hits::Down);
  area->onPointerClick.Add(&hits, &Hits::Click);
  Tap(540, 960);  // the screen's centre looks at the box
  EXPECT_EQ(hits.downs, 1);
  EXPECT_EQ(hits.clicks, 1);
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
  Tap(540, 1900);  // beside it: nothing
  EXPECT_EQ(hits.downs, 1);
  // The banner sits in front of the 3D scene: a press on it never reaches the box.
  target->GetTransform().SetPosition({0, 4.5f, 10});
  // The banner's centre is 800 above the middle, at y 160, so it covers y 60 to 260 and this tap
  // meets its upper edge.
  Tap(540, 60);
  EXPECT_EQ(hits.downs, 1);
  events->SetRaycaster3D(nullptr);
}

}  // namespace
