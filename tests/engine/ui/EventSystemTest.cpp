// Pointer routing through the same input path the hosts use.
#include <gtest/gtest.h>

#include <sstream>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace {

using engine::PointerEventData;

// Writes every pointer event it receives into a shared log.
struct Recorder : engine::Component,
                  engine::IPointerDownHandler,
                  engine::IPointerUpHandler,
                  engine::IPointerClickHandler,
                  engine::IBeginDragHandler,
                  engine::IDragHandler,
                  engine::IEndDragHandler {
  // Must be set before the first event arrives, because Put dereferences it unchecked. Several
  // recorders may share one log, which is how the tests check the order of events across objects;
  // the name prefix then tells them apart.
  std::vector<std::string>* log = nullptr;
  std::string name;
  void Put(const std::string& s) { log->push_back(name.empty() ? s : name + ":" + s); }
  static std::string V(engine::Vector2 v) {
    std::ostringstream o;
    o << "(" << v.x << "," << v.y << ")";
    return o.str();
  }
  void OnPointerDown(PointerEventData& e) override { Put("down" + V(e.position)); }
  // Records whether the drag was still in progress at release. The expected logs have
  // "up[dragging]" ahead of "end", so the flag must still be set when the up event is delivered.
  void OnPointerUp(PointerEventData& e) override { Put(std::string("up") + (e.dragging ? "[dragging]" : "")); }
  void OnPointerClick(PointerEventData&) override { Put("click"); }
  // Logs where the press began, not where the pointer is when the drag starts, so a 60 px move
  // still gives "begin(540,960)".
  void OnBeginDrag(PointerEventData& e) override { Put("begin" + V(e.pressPosition)); }
  void OnDrag(PointerEventData& e) override { Put("drag" + V(e.delta)); }
  void OnEndDrag(PointerEventData& e) override { Put("end" + V(e.position)); }
};

// The 400 x 400 target is centred on a 1080 x 1920 canvas, so it covers x 340-740 and y 760-1160.
// A press at 540, 960 hits its middle, while 100, 100 and 50, 50 miss it.
class PointerTest : public test::UiTest {
 protected:
  PointerTest() {
    world.BeginBuild();
    canvas = Canvas();
    target = ImageIn(canvas, {.sizeDelta = {400, 400}}, {}, "Target");
    rec = target->GetGameObject().AddComponent<Recorder>();
    rec->log = &log;
    world.EndBuild();
    Frame();
  }
  engine::GameObject* canvas;
  engine::UiImage* target;
  Recorder* rec;
  std::vector<std::string> log;
};

// Screen centre, in host pixels (y down): 540, 960; in event positions (y up) 540, 960 too.
TEST_F(PointerTest, PressMoveAndReleaseGiveTheEventTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, engine::Vector2>> steps;  // d, m, u; one per frame
    std::vector<std::string> expected;
  };
  // Host y is flipped into event y: a move to 900 arrives as 1920 - 900 = 1020, hence the delta of
  // (0,60) and the end at 1020. Six pixels stay under the default threshold and sixty exceed it,
  // and a press that became a drag gives no click. The release off the target still sends "up" to
  // the pressed object; with no move queued before it, no drag starts either.
  const std::vector<Case> cases = {
      {"tap in place", {{'d', {540, 960}}, {'u', {540, 960}}}, {"down(540,960)", "up", "click"}},
      {"60 px move",
       {{'d', {540, 960}}, {'m', {540, 900}}, {'u', {540, 900}}},
       {"down(540,960)", "begin(540,960)", "drag(0,60)", "up[dragging]", "end(540,1020)"}},
      {"move below the threshold is still a click",
       {{'d', {540, 960}}, {'m', {546, 960}}, {'u', {546, 960}}},
       {"down(540,960)", "up", "click"}},
      {"release off the target: no click",
       {{'d', {540, 960}}, {'u', {100, 100}}},
       {"down(540,960)", "up"}},
      {"press outside reaches nothing", {{'d', {50, 50}}, {'u', {540, 960}}}, {}},
  };
  for (const Case& c : cases) {
    // The cases share one world and one log. Each ends with an up, so no pointer is still held
    // when the next case starts.
    log.clear();
    for (const auto& [kind, p] : c.steps) {
      if (kind == 'd') Down(p.x, p.y);
      if (kind == 'm') Move(p.x, p.y);
      if (kind == 'u') Up(p.x, p.y);
      Frame();
    }
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

// The same 60 px move that starts a drag in the table above stays below a threshold of 100, so the
// release counts as a click.
TEST_F(PointerTest, ThresholdIsSetByTheGame) {
  events->SetPixelDragThreshold(100);
  Down(540, 960);
  Frame();
  Move(540, 900);
  Frame();
  Up(540, 900);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down(540,960)", "up", "click"}));
}

TEST_F(PointerTest, BlockingImageHidesWhatIsBehindIt) {
  struct Case {
    const char* name;
    bool raycastTarget;
    bool groupBlocks;
    bool reaches;
  };
  // The cover blocks only when it is a raycast target and its group blocks rays; turning off
  // either one lets the press through to the target.
  for (const Case& c : {Case{"raycast target blocks", true, true, false},
                        Case{"not a raycast target", false, true, true},
                        Case{"group lets rays through", true, false, true}}) {
    world.BeginBuild();
    // Created after the target under the same canvas, so it lies in front. It has no recorder, and
    // neither does the canvas above it, so a press it catches leaves the log empty.
    engine::UiImage* cover = ImageIn(canvas, Stretch(), {.color = {0, 0, 0, 0.5f}, .raycastTarget = c.raycastTarget}, "Cover");
    cover->GetGameObject().AddComponent<engine::CanvasGroup>(engine::CanvasGroupDef{.blocksRaycasts = c.groupBlocks});
    world.EndBuild();
    log.clear();
    Down(540, 960);
    Frame();
    Up(540, 960);
    Frame();
    EXPECT_EQ(!log.empty(), c.reaches) << c.name;
    // Without this the blocking cover of the first case would still hide the target in the later
    // ones.
    world.Destroy(&cover->GetGameObject());
    Frame();
  }
}

// Both images contain the screen centre, so the sorting order (5 against 0) decides which one gets
// the press. The down and the up are queued for the same frame, and both must still be handled, in
// order.
TEST_F(PointerTest, HigherSortingOrderCanvasIsHitFirstAndInactiveObjectsAreNot) {
  world.BeginBuild();
  engine::GameObject* top = Canvas(5);
  engine::UiImage* over = ImageIn(top, {.sizeDelta = {200, 200}}, {}, "Over");
  Recorder* r2 = over->GetGameObject().AddComponent<Recorder>();
  r2->log = &log;
  r2->name = "over";
  world.EndBuild();
  Down(540, 960);
  Up(540, 960);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"over:down(540,960)", "over:up", "over:click"}));

  log.clear();
  // Deactivating the canvas object takes the image below it out of hit testing, so the same tap
  // falls through to the target.
  top->SetActive(false);
  Down(540, 960);
  Up(540, 960);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down(540,960)", "up", "click"}));
}

TEST_F(PointerTest, HandlersAreFoundOnParentsOfTheHitGraphic) {
  world.BeginBuild();
  // The child covers the centre but has no handler of its own, so the recorder on its parent gets
  // the events, and gets each of them once.
  engine::UiImage* child = ImageIn(&target->GetGameObject(), {.sizeDelta = {50, 50}}, {}, "Child");
  world.EndBuild();
  (void)child;
  Down(540, 960);
  Up(540, 960);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down(540,960)", "up", "click"}));
}

// Two switches can disable the button: the flag of a group above it and its own. The group is
// switched back on before the button is switched off, so the last tap tests the button's flag
// alone. The count staying at 1 means neither blocked tap got through.
TEST_F(PointerTest, ButtonClicksOnlyWhileInteractable) {
  world.BeginBuild();
  engine::GameObject* panel = Box(canvas, Stretch(), "Panel");
  engine::CanvasGroup* group = panel->AddComponent<engine::CanvasGroup>();
  engine::UiImage* img = ImageIn(panel, {.sizeDelta = {300, 100}}, {}, "ButtonImage");
  engine::Button* button = img->GetGameObject().AddComponent<engine::Button>();
  world.EndBuild();
  struct Counter {
    int clicks = 0;
    void OnClick() { ++clicks; }
  } counter;
  button->onClick.Add(&counter, &Counter::OnClick);
  auto tap = [&] {
    Down(540, 960);
    Up(540, 960);
    Frame();
  };
  tap();
  EXPECT_EQ(counter.clicks, 1);
  group->SetInteractable(false);
  tap();
  EXPECT_EQ(counter.clicks, 1);
  group->SetInteractable(true);
  button->SetInteractable(false);
  tap();
  EXPECT_EQ(counter.clicks, 1);
}

TEST_F(PointerTest, TwoPointersAreTrackedApartAndSingleTouchDropsTheSecond) {
  world.BeginBuild();
  // Its centre is 600 above the screen centre, at event y 1560, which is host y 1920 - 1560 = 360.
  // That is where pointer 1 presses.
  engine::UiImage* other = ImageIn(canvas, {.anchoredPosition = {0, 600}, .sizeDelta = {200, 200}}, {}, "Other");
  Recorder* r2 = other->GetGameObject().AddComponent<Recorder>();
  r2->log = &log;
  r2->name = "other";
  world.EndBuild();
  Down(540, 960, 0);
  Down(540, 360, 1);
  Frame();
  // The second pointer is released first, so the log shows that each release and click goes to the
  // object its own pointer pressed.
  Up(540, 360, 1);
  Up(540, 960, 0);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down(540,960)", "other:down(540,1560)", "other:up", "other:click", "up",
                                           "click"}));
  log.clear();
  // With multi-touch off, the down and up of pointer 1 leave no trace, and pointer 0 still gets
  // its full click.
  input->SetMultiTouchEnabled(false);
  Down(540, 960, 0);
  Down(540, 360, 1);
  Frame();
  Up(540, 360, 1);
  Up(540, 960, 0);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down(540,960)", "up", "click"}));
}

TEST_F(PointerTest, TouchZeroCanBePolled) {
  // Host y 1820 is event y 1920 - 1820 = 100. The point lies off the target, so this checks
  // polling alone.
  Down(100, 1820);
  Frame();
  ASSERT_EQ(input->TouchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(input->GetTouch(0).position, (engine::Vector2{100, 100}));
  Move(130, 1820);
  Frame();
  EXPECT_EQ(input->GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(input->GetTouch(0).deltaPosition, (engine::Vector2{30, 0}));
  Up(130, 1820);
  Frame();
  EXPECT_EQ(input->GetTouch(0).phase, engine::TouchPhase::Ended);
  // An ended touch stays readable for the frame of its release and is gone from the count one
  // frame later.
  Frame();
  EXPECT_EQ(input->TouchCount(), 0);
}

// The object is destroyed between press and release. The later 160 px move would be enough to
// start a drag, so the log holding just the first down shows that neither drag nor release events
// were sent to it. The log belongs to the fixture and outlives the recorder.
TEST_F(PointerTest, DestroyedPressTargetIsForgotten) {
  Down(540, 960);
  Frame();
  world.Destroy(&target->GetGameObject());
  Frame();
  Move(540, 800);
  Up(540, 800);
  EXPECT_NO_FATAL_FAILURE(Frame());
  EXPECT_EQ(log, (std::vector<std::string>{"down(540,960)"}));
}

}  // namespace
