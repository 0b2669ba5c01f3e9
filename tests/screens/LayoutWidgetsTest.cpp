// The paged scroller, the toggle group, the growing stack, the carousel and the floating
// label, driven through their drag handlers and the frame clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Toggle.h"
#include "screens/widgets/BetterToggleGroup.h"
#include "screens/widgets/EmbedText.h"
#include "screens/widgets/HorizontalLayoutGroupOptimizated.h"
#include "screens/widgets/ObjectsCarousel.h"
#include "screens/widgets/UniversalAutoScroller.h"

namespace {

// Builds small widget trees by hand and checks where the widgets come to rest after events and
// frames. The scroller and the carousel receive pointer events made here, with y fixed at 500:
// OnDrag is given a movement in delta, while a release is told apart by its press and release
// points. Frames then advances the clock by about 17 ms a frame, so the frame counts are chosen to
// outlast a curve or to stop inside it. The toggle group, the stack and the label are driven by
// direct calls and size changes instead.
engine::PointerEventData Drag(float pressX, float x, float dx) {
  engine::PointerEventData e;
  e.pressPosition = {pressX, 500};
  e.position = {x, 500};
  e.delta = {dx, 0};
  return e;
}

class ScrollerTest : public test::UiTest {
 protected:
  // Creates four pages whatever the argument and activates the first ones, so inactive pages must
  // not be counted. A second call in one test builds another tree and points content and scroller
  // at that one.
  thunk::UniversalAutoScroller* Build(int pages, float groupWidth = 1000, int dots = 5) {
    world.BeginBuild();
    engine::GameObject* canvas = Canvas();
    engine::GameObject* view = Box(canvas, {.sizeDelta = {1000, 800}}, "Pages");
    content = engine::RectTransform::Of(*Box(view, {.sizeDelta = {1000, 800}}, "Content"));
    for (int i = 0; i < 4; ++i) Box(&content->GetGameObject(), {}, "Page")->SetActive(i < pages);
    engine::GameObject* row = Box(view, {.sizeDelta = {0, 30}}, "Dots");
    for (int i = 0; i < dots; ++i) ImageIn(row, {}, {}, "Dot");
    scroller = view->AddComponent<thunk::UniversalAutoScroller>();
    scroller->contentRect = content;
    scroller->selectedBarRect = engine::RectTransform::Of(*row);
    scroller->groupWidth = groupWidth;
    scroller->curve = engine::AnimationCurve::EaseInOut(0, 0, 0.3f, 1);
    scroller->selectSprite = select;
    scroller->unselectSprite = unselect;
    world.EndBuild();
    Frames(1);
    return scroller;
  }
  float X() const { return content->AnchoredPosition().x; }
  // Sends the end of a drag without an OnDrag before it. The 30 frames, about 0.5 s, outlast the
  // 0.3 s curve, so X() then gives a rest position.
  void Release(float pressX, float x) {
    auto e = Drag(pressX, x, 0);
    scroller->OnEndDrag(e);
    Frames(30);
  }
  // One entry per dot in child order, hidden dots included, which is why five values come back for
  // three pages.
  std::vector<bool> Selected() {
    std::vector<bool> out;
    for (engine::Transform* dot : scroller->selectedBarRect->GetTransform().Children())
      out.push_back(dot->GetGameObject().GetComponent<engine::UiImage>()->GetSprite() == select);
    return out;
  }
  // Two separate objects, because Selected tells the dots apart by which sprite they hold.
  std::shared_ptr<engine::Sprite> select = std::make_shared<engine::Sprite>(), unselect = std::make_shared<engine::Sprite>();
  engine::RectTransform* content = nullptr;
  thunk::UniversalAutoScroller* scroller = nullptr;
};

// Three pages 1000 wide rest at 1000, 0 and -1000: the first sits (3 - 1) * 1000 / 2 from the
// middle, and each turn takes off one width.
TEST_F(ScrollerTest, ThreePagesTurnByReleasesAndMarkTheirDots) {
  Build(3);
  EXPECT_EQ(scroller->posX, 1000);
  EXPECT_EQ(X(), 1000) << "the first page in view";
  EXPECT_EQ(scroller->selectedBarRect->SizeDelta().x, 90);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_FALSE(scroller->selectedBarRect->GetTransform().GetChild(3)->GetGameObject().ActiveSelf()) << "dots past the pages hide";
  // A drag to the right on the first page is clamped and springs back.
  auto right = Drag(300, 700, 400);
  // The 400 of movement would carry the content to 1400, beyond the first page's rest position, so
  // it stays at 1000.
  scroller->OnDrag(right);
  EXPECT_EQ(X(), 1000);
  Release(300, 700);
  EXPECT_EQ(X(), 1000);
  EXPECT_EQ(scroller->selectBarIndex, 0);
  // No movement turns to the next page; a leftward swipe the one after.
  Release(500, 500);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(scroller->selectBarIndex, 1);
  Release(700, 300);
  EXPECT_EQ(X(), -1000);
  EXPECT_EQ(scroller->selectBarIndex, 2);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true, false, false}));
  Release(500, 500);  // past the last page: clamped, no change
  EXPECT_EQ(scroller->selectBarIndex, 2);
  Release(300, 700);
  EXPECT_EQ(scroller->selectBarIndex, 1);
}

// Two pages of 725 rest at 362.5 and -362.5. Neither is a whole number, so an index worked out
// from a rounded position could land on the neighbouring page; springing back at either end must
// leave it unchanged.
TEST_F(ScrollerTest, HalfUnitRestPositionsKeepTheIndexWhenSpringingBack) {
  Build(2, 725);
  EXPECT_EQ(scroller->posX, 362.5f);
  Release(300, 700);  // rightward on the first page: back to the same page
  EXPECT_EQ(scroller->selectBarIndex, 0) << "the index comes from the rest position";
  Release(700, 300);
  EXPECT_EQ(scroller->selectBarIndex, 1);
  EXPECT_EQ(X(), -362.5f);
  Release(700, 300);  // leftward on the last page: springs back
  EXPECT_EQ(scroller->selectBarIndex, 1);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false, false}));
}

// With one page the rest position is (1 - 1) * 1000 / 2 = 0, so there is nowhere to turn to in
// either direction.
TEST_F(ScrollerTest, OnePageCannotMoveAndNoPageDoesNothing) {
  Build(1);
  EXPECT_EQ(scroller->posX, 0);
  auto drag = Drag(300, 700, 400);
  scroller->OnDrag(drag);
  Release(300, 700);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(scroller->selectBarIndex, 0);

  Build(0);
  EXPECT_EQ(scroller->enabledChildCount, 0);
  // With no active page there is no rest position to expect, so the place after Build is the
  // reference.
  const float before = X();
  scroller->OnDrag(drag);
  Release(300, 700);
  // A still release turns the page when there is one to turn to, so it is tried here besides the
  // swipe.
  Release(500, 500);
  EXPECT_EQ(X(), before);
  EXPECT_EQ(scroller->selectBarIndex, 0);
  EXPECT_FALSE(scroller->PageChanging());
}

class ToggleGroupTest : public test::UiTest {};

TEST_F(ToggleGroupTest, OnChangeTellsTheToggleThatTurnedOn) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::GameObject* tabs = Box(canvas, {}, "Tabs");
  auto* group = tabs->AddComponent<thunk::BetterToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    auto* toggle = Box(tabs, {}, "Tab")->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    toggles.push_back(toggle);
  }
  world.EndBuild();
  Frames(1);
  struct Listener {
    void Changed(engine::Toggle* t) { seen.push_back(t); }
    std::vector<engine::Toggle*> seen;
  } listener;
  group->OnChange.Add(&listener, &Listener::Changed);
  toggles[1]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  // Exactly two entries: when toggles[2] takes over from toggles[1], the one that loses its place
  // is not reported.
  EXPECT_EQ(listener.seen, (std::vector<engine::Toggle*>{toggles[1], toggles[2]}));
  EXPECT_EQ(group->Active(), toggles[2]);
  // Set before the last toggle goes off, so that the group accepts having no active toggle and
  // Active() becomes null.
  group->allowSwitchOff = true;
  toggles[2]->SetIsOn(false);
  EXPECT_EQ(listener.seen.size(), 2u) << "turning off raises nothing";
  EXPECT_EQ(group->Active(), nullptr);
}

class StackTest : public test::UiTest {};

// The scale is the height's place between the two bounds, clamped to 0 and 1: 250 gives (250 -
// 100) / (400 - 100) = 0.5. The position is not clamped: item 2 of 3 sits at two thirds of the
// height, so at 600 it is at -400 although the scale stopped growing at 400.
TEST_F(StackTest, ItemsScaleWithTheContainersHeight) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::GameObject* stack = Box(canvas, {.sizeDelta = {300, 0}}, "Stack");
  auto* group = stack->AddComponent<thunk::HorizontalLayoutGroupOptimizated>();
  for (int i = 0; i < 3; ++i) group->rects.emplace_back(engine::RectTransform::Of(*Box(stack, {}, "Item")));
  group->minScaleHeight = 100;
  group->maxScaleHeight = 400;
  world.EndBuild();
  auto* rect = engine::RectTransform::Of(*stack);
  for (auto [height, scale] : {std::pair{50.f, 0.f}, {100.f, 0.f}, {250.f, 0.5f}, {400.f, 1.f}, {600.f, 1.f}}) {
    rect->SetSizeDelta({300, height});
    Frames(1);
    EXPECT_FLOAT_EQ(group->rects[2]->GetTransform().LocalScale().x, scale) << height;
    EXPECT_FLOAT_EQ(group->rects[2]->AnchoredPosition().y, -2 * height / 3) << height;
  }
  group->minScaleHeight = group->maxScaleHeight = 400;  // equal bounds: 0, not NaN
  Frames(1);
  // The container is still 600 high from the loop's last row, above both bounds, yet the scale is
  // 0 rather than 1.
  EXPECT_EQ(group->rects[0]->GetTransform().LocalScale().x, 0.f);
  // Disabling collapses the items at once; no frame runs before the checks.
  group->SetEnabled(false);
  EXPECT_EQ(group->rects[2]->AnchoredPosition().y, 0.f);
  EXPECT_EQ(group->rects[2]->GetTransform().LocalScale().y, 0.f);
}

class CarouselTest : public test::UiTest {
 protected:
  // The items start at 0, 100, 200 and so on; Init moves them around the centred one. The curve
  // lasts 0.25 s, so the 20 frames used by the tests, about 0.34 s, see a glide through to its
  // end.
  thunk::ObjectsCarousel* Build(int items) {
    world.BeginBuild();
    container = world.CreateGameObject("Skins");
    for (int i = 0; i < items; ++i)
      world.CreateGameObject("Skin", &container->GetTransform())->GetTransform().SetLocalPosition({100.f * i, 0, 0});
    carousel = world.CreateGameObject("Carousel")->AddComponent<thunk::ObjectsCarousel>();
    carousel->offset = 100;
    carousel->lerpZone = 150;
    carousel->curve = engine::AnimationCurve::Linear(0, 0, 0.25f, 1);
    world.EndBuild();
    Frames(1);
    return carousel;
  }
  // Wrapping moves an item without reordering the children, so an index names the same item
  // throughout.
  float X(int i) { return container->GetTransform().GetChild(i)->LocalPosition().x; }
  engine::GameObject* container = nullptr;
  thunk::ObjectsCarousel* carousel = nullptr;
};

TEST_F(CarouselTest, ThreeItemsWrapWithinTheirBoundsAndAStillReleaseStepsRight) {
  Build(3);
  carousel->Init(&container->GetTransform(), 1);
  EXPECT_EQ(carousel->minPos, -100);
  EXPECT_EQ(carousel->maxPos, 100);
  EXPECT_EQ(X(0), -100);
  EXPECT_EQ(X(1), 0);
  EXPECT_EQ(X(2), 100);
  auto still = Drag(500, 500, 0);
  carousel->OnEndDrag(still);
  // Despite its name this is true while the glide after a release runs, and false again once it
  // has ended.
  EXPECT_TRUE(carousel->isDraged);
  auto ignored = Drag(500, 900, 400);
  // Had the 400 been applied, the positions checked after the glide would be off.
  carousel->OnDrag(ignored);  // ignored during the glide
  Frames(20);
  EXPECT_FALSE(carousel->isDraged);
  EXPECT_EQ(carousel->skinIndex, 0) << "a release where it was pressed steps Right";
  // Each item moved 100 to the right: item 0 reaches the centre, and item 2 would stand at 200,
  // past maxPos, so it re-enters at minPos.
  EXPECT_EQ(X(0), 0);
  EXPECT_EQ(X(1), 100);
  EXPECT_EQ(X(2), -100) << "beyond +100 wraps to -100";
  auto left = Drag(700, 300, 0);
  carousel->OnEndDrag(left);
  Frames(20);
  EXPECT_EQ(carousel->skinIndex, 1);
  EXPECT_EQ(X(1), 0);
}

TEST_F(CarouselTest, AnItemOutOfRangeCentresItemZeroAndNoChildrenDoesNothing) {
  Build(3);
  {
    engine::LogCapture log;
    carousel->Init(&container->GetTransform(), 7);
    EXPECT_TRUE(log.Contains("[ObjectsCarousel] item 7 of 3 items does not exist: item 0 is centred"));
  }
  EXPECT_EQ(carousel->skinIndex, 0);
  EXPECT_EQ(X(0), 0);

  engine::GameObject* empty = world.CreateGameObject("Empty");
  // Init again on the same carousel drops the three items it held. With none left, a drag and a
  // release must neither index an item nor start a glide.
  carousel->Init(&empty->GetTransform(), 0);
  auto drag = Drag(700, 300, -400);
  carousel->OnDrag(drag);
  carousel->OnEndDrag(drag);
  Frames(20);
  EXPECT_FALSE(carousel->isDraged);
  EXPECT_TRUE(carousel->items.empty());
}

class FloatingLabelTest : public test::UiTest {};

// Runs once at normal speed and once at a fifth of it with the same frame counts. A float on
// scaled time would need 2.5 / 0.2 = 12.5 s in the second run and fail the checks.
TEST_F(FloatingLabelTest, TheFloatTakesTwoAndAHalfSecondsAtAnyTimeScale) {
  for (double timeScale : {1.0, 0.2}) {
    SCOPED_TRACE(timeScale);
    world.BeginBuild();
    engine::GameObject* canvas = Canvas();
    engine::GameObject* holder = Box(canvas, {.sizeDelta = {300, 100}}, "Embed");
    auto* embed = holder->AddComponent<thunk::Scripts::Utilities::EmbedText>();
    embed->textLabel = Box(holder, {}, "Text")->AddComponent<engine::Text>(engine::TextDef{.color = engine::Color::White()});
    embed->textShadowLabel = Box(holder, {}, "Shadow")->AddComponent<engine::Text>(engine::TextDef{.color = engine::Color::Black()});
    world.EndBuild();
    Frames(1);
    engine::Time::SetTimeScale(timeScale);
    embed->SetText("+5");
    embed->FloatAndFadeOut();
    // Read before a frame has passed, so it is the resting place the label must return to for its
    // next use.
    const engine::Vector3 start = embed->textShadowLabel->GetTransform().LocalPosition();
    Frames(74);  // 1.25 s
    EXPECT_NEAR(embed->textLabel->GetColor().a, 0.5f, 0.03f) << "half faded";
    EXPECT_GT(embed->textShadowLabel->GetTransform().Position().y, 1.3f);
    Frames(72);  // 2.47 s
    EXPECT_TRUE(holder->ActiveSelf());
    // The frames add up to 146 before this and 149 after it, which brackets the 2.5 s from both
    // sides.
    Frames(3);   // 2.52 s
    EXPECT_FALSE(holder->ActiveSelf()) << "back to the pool";
    EXPECT_EQ(embed->textShadowLabel->GetTransform().LocalPosition().y, start.y);
    // The time scale is static and would otherwise slow whatever runs next. The checks above are
    // non-fatal, so this line is reached even when one fails.
    engine::Time::SetTimeScale(1);
  }
}

}  // namespace
