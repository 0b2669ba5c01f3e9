// Rect transforms, the canvas scaler and the canvas's change tracking.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Rect;
using engine::RectDef;
using engine::Vector2;

class LayoutTest : public test::UiTest {};

TEST_F(LayoutTest, AnchorsPivotAndSizeDeltaPlaceTheBox) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  // The anchors span the full width and the lower half, 1080 x 960, and the negative size delta
  // shrinks that to 980 x 940. The box is centred on the anchor area, at (540,480), so its corners
  // are (50,10) and (1030,950).
  engine::GameObject* panel = Box(canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .sizeDelta = {-100, -20}});
  // Anchor and pivot are both the top right corner, so the box's own top right lands 10 inside the
  // panel's: (1030 - 10, 950 - 10) = (1020,940). Taking off the 200 x 50 size gives (820,890).
  engine::GameObject* corner = Box(panel, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                          .anchoredPosition = {-10, -10}, .sizeDelta = {200, 50}});
  world.EndBuild();
  auto* p = engine::RectTransform::Of(*panel);
  auto* c = engine::RectTransform::Of(*corner);
  // GetRect is relative to the pivot, here the centre, so it starts at minus half the size.
  // GetCanvasCorners measures from the canvas's lower left instead.
  EXPECT_EQ(p->GetRect(), (Rect{-490, -470, 980, 940}));
  Vector2 k[4];
  p->GetCanvasCorners(k);
  EXPECT_EQ(k[0], (Vector2{50, 10}));
  EXPECT_EQ(k[2], (Vector2{1030, 950}));
  c->GetCanvasCorners(k);
  EXPECT_EQ(k[2], (Vector2{1020, 940}));
  EXPECT_EQ(k[0], (Vector2{820, 890}));

  // Offsets are the corners relative to the anchors; setting one keeps the other.
  EXPECT_EQ(p->OffsetMin(), (Vector2{50, 10}));
  EXPECT_EQ(p->OffsetMax(), (Vector2{-50, -10}));
  // Moves the lower left corner to (0,0) while the upper right stays at (1030,950), so the size
  // grows to 1030 x 950.
  p->SetOffsetMin({0, 0});
  EXPECT_EQ(p->OffsetMax(), (Vector2{-50, -10}));
  EXPECT_EQ(p->GetRect().Size(), (Vector2{1030, 950}));
}

TEST_F(LayoutTest, ScaleAndRotationOfTheTransformApply) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::GameObject* box = Box(canvas, {.sizeDelta = {100, 20}});
  world.EndBuild();
  box->GetTransform().SetLocalScale({2, 1, 1});
  box->GetTransform().SetLocalEulerAngles({0, 0, 90});
  auto* r = engine::RectTransform::Of(*box);
  Vector2 k[4];
  // Corner 0 stays the box's own lower left after turning, not the lowest and leftmost point. Its
  // scaled offset (-100,-10) turns into (10,-100), which from the centre (540,960) gives
  // (550,860).
  r->GetCanvasCorners(k);
  // A 200 x 20 box turned a quarter: 20 wide, 200 high about the centre.
  EXPECT_NEAR(k[0].x, 550, 1e-3);
  EXPECT_NEAR(k[0].y, 860, 1e-3);
  // The two points swap answers if the rotation is ignored: unturned, the 200 x 20 box would
  // contain (600,960) and miss (540,1050).
  EXPECT_TRUE(r->ContainsScreenPoint({540, 1050}));
  EXPECT_FALSE(r->ContainsScreenPoint({600, 960}));
}

TEST_F(LayoutTest, ScalerModes) {
  struct Case {
    engine::ScreenMatchMode mode;
    float match;
    Vector2 screen;
    float factor;
  };
  const Case cases[] = {
      {engine::ScreenMatchMode::MatchWidthOrHeight, 0, {540, 1920}, 0.5f},
      {engine::ScreenMatchMode::MatchWidthOrHeight, 1, {540, 1920}, 1.f},
      {engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {540, 1920}, 0.70710677f},
      {engine::ScreenMatchMode::Expand, 0, {1080, 960}, 0.5f},
      {engine::ScreenMatchMode::Shrink, 0, {1080, 960}, 1.f},
      {engine::ScreenMatchMode::Expand, 0, {2160, 3840}, 2.f},
  };
  // On a 540 x 1920 screen the width ratio is 0.5 and the height ratio 1. Match 0 takes the width
  // and match 1 the height; halfway between blends them as a geometric mean, sqrt(0.5 * 1) =
  // 0.7071, not the average 0.75. On 1080 x 960 the ratios are 1 and 0.5: Expand takes the smaller
  // and Shrink the larger.
  for (const Case& c : cases) {
    engine::CanvasScaler s({.referenceResolution = {1080, 1920}, .screenMatchMode = c.mode, .matchWidthOrHeight = c.match});
    EXPECT_NEAR(s.ScaleFactorFor(c.screen), c.factor, 1e-5) << static_cast<int>(c.mode) << " " << c.match;
  }
  // A constant pixel size ignores the screen, so the odd 100 x 100 has no effect on the factor.
  engine::CanvasScaler constant({.uiScaleMode = engine::ScaleMode::ConstantPixelSize, .scaleFactor = 3});
  EXPECT_EQ(constant.ScaleFactorFor({100, 100}), 3);
}

TEST_F(LayoutTest, CanvasFollowsTheScreenSize) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  // A zero-size box on the top right anchor, so its corners report where the canvas's corner
  // currently is.
  engine::GameObject* box = Box(canvas, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  world.EndBuild();
  Frame();
  auto* c = canvas->GetComponent<engine::Canvas>();
  EXPECT_EQ(c->CanvasSize(), (Vector2{1080, 1920}));
  // Half the size in both directions halves the scale factor, so the canvas keeps its 1080 x 1920
  // units.
  engine::Application::SetScreen(540, 960, 420);
  Frame();
  EXPECT_EQ(c->ScaleFactor(), 0.5f);
  EXPECT_EQ(c->CanvasSize(), (Vector2{1080, 1920}));
  // The scale follows the width: 720 / 1080 = 2/3. The height in canvas units becomes 1920 / (2/3)
  // = 2880, and the anchored box must move up with it.
  engine::Application::SetScreen(720, 1920, 420);
  Frame();
  EXPECT_NEAR(c->CanvasSize().y, 2880, 1e-2);
  Vector2 k[4];
  engine::RectTransform::Of(*box)->GetCanvasCorners(k);
  EXPECT_NEAR(k[0].x, 1080, 1e-2);
  EXPECT_NEAR(k[0].y, 2880, 1e-2);
}

TEST_F(LayoutTest, NothingIsRecomputedWhenNothingChanged) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::GameObject* a = Box(canvas, {.sizeDelta = {300, 300}}, "A");
  engine::GameObject* b = Box(canvas, {.sizeDelta = {300, 300}}, "B");
  for (int i = 0; i < 5; ++i) ImageIn(a, {.sizeDelta = {10, 10}});
  for (int i = 0; i < 5; ++i) ImageIn(b, {.sizeDelta = {10, 10}});
  world.EndBuild();
  // Lets the first layout and batch build finish, so the counts read next are a settled baseline.
  Frames(2);
  auto* c = canvas->GetComponent<engine::Canvas>();
  const long layouts = c->LayoutCount(), batches = c->BatchRebuildCount();
  Frames(5);
  EXPECT_EQ(c->LayoutCount(), layouts);
  EXPECT_EQ(c->BatchRebuildCount(), batches);

  // Moving A recomputes A and its five children, not B's branch; the batch is rebuilt once.
  engine::RectTransform::Of(*a)->SetAnchoredPosition({10, 0});
  Frames(3);
  // Six is A plus its five images. Three frames have run since the move, so the exact count also
  // shows that the work isn't repeated on later frames.
  EXPECT_EQ(c->LayoutCount(), layouts + 6);
  EXPECT_EQ(c->BatchRebuildCount(), batches + 1);

  // A colour change rebuilds the batch without any layout.
  a->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::UiImage>()->SetColor({1, 0, 0, 1});
  Frame();
  EXPECT_EQ(c->LayoutCount(), layouts + 6);
  EXPECT_EQ(c->BatchRebuildCount(), batches + 2);

  // Hiding a branch changes what is drawn.
  b->SetActive(false);
  Frame();
  // A and B are plain boxes without a graphic, so the entries are the images alone: ten before,
  // and A's five once B is hidden.
  EXPECT_EQ(c->Entries().size(), 5u);
  EXPECT_EQ(c->BatchRebuildCount(), batches + 3);
}

// Removes parts at three levels: a graphic component, a box component and a whole object. The
// panel has no graphic, so the count starts at three: a, b and b's child.
TEST_F(LayoutTest, DestroyedBoxesAndGraphicsLeaveTheTree) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::GameObject* panel = Box(canvas, Stretch());
  engine::UiImage* a = ImageIn(panel, {.sizeDelta = {10, 10}});
  engine::UiImage* b = ImageIn(panel, {.sizeDelta = {10, 10}});
  ImageIn(&b->GetGameObject(), {.sizeDelta = {10, 10}});
  world.EndBuild();
  Frame();
  auto* c = canvas->GetComponent<engine::Canvas>();
  EXPECT_EQ(c->Entries().size(), 3u);
  world.Destroy(a);  // the graphic alone: its box stays
  Frame();
  Frame();
  EXPECT_EQ(c->Entries().size(), 2u);
  // The child keeps its own image and box, but with its parent's box gone it is no longer
  // connected to the canvas and isn't drawn.
  world.Destroy(engine::RectTransform::Of(b->GetGameObject()));  // b's box: b and its child drop out
  Frame();
  Frame();
  EXPECT_EQ(c->Entries().size(), 0u);
  world.Destroy(panel);
  Frame();
  EXPECT_TRUE(c->Vertices().empty());
}

TEST_F(LayoutTest, GroupAlphaMultipliesTheDrawnColour) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::GameObject* panel = Box(canvas, Stretch());
  auto* outer = panel->AddComponent<engine::CanvasGroup>(engine::CanvasGroupDef{.alpha = 0.5f});
  engine::GameObject* inner = Box(panel, Stretch());
  inner->AddComponent<engine::CanvasGroup>(engine::CanvasGroupDef{.alpha = 0.5f});
  ImageIn(inner, Stretch(), {.color = {1, 1, 1, 0.8f}});
  world.EndBuild();
  Frame();
  auto* c = canvas->GetComponent<engine::Canvas>();
  ASSERT_EQ(c->Vertices().size(), 6u);
  // The alphas of nested groups multiply with the image's own: 0.5 * 0.5 * 0.8 = 0.2. Raising the
  // outer group to 1 leaves 0.5 * 0.8 = 0.4. The six vertices are the two triangles of one quad.
  EXPECT_FLOAT_EQ(c->Vertices()[0].color.a, 0.2f);
  outer->SetAlpha(1);
  Frame();
  EXPECT_FLOAT_EQ(c->Vertices()[0].color.a, 0.4f);
  // The image's 0.8 is not part of the group's value.
  EXPECT_EQ(engine::CanvasGroup::Of(*inner).alpha, 0.5f);
}

TEST_F(LayoutTest, FilledImageShowsItsAmount) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::UiImage* bar = ImageIn(canvas, {.sizeDelta = {200, 20}},
                               {.type = engine::ImageType::Filled, .fillMethod = engine::FillMethod::Horizontal, .fillAmount = 0.25f});
  world.EndBuild();
  Frame();
  auto* c = canvas->GetComponent<engine::Canvas>();
  // The right edge of what is drawn. It is meaningful only while there are vertices; with none it
  // returns the starting value.
  auto maxX = [&] {
    float m = -1e9f;
    for (const auto& v : c->Vertices()) m = std::max(m, v.position.x);
    return m;
  };
  // The bar spans 440 to 640, and a quarter of its 200 width is 50, so the drawn part ends at 490.
  EXPECT_FLOAT_EQ(maxX(), 440 + 50);
  bar->SetFillOrigin(1);
  bar->SetFillAmount(2);  // clamped
  Frame();
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
  EXPECT_FLOAT_EQ(maxX(), 640);
  // An amount of zero emits no vertices at all, not a quad of zero width.
  bar->SetFillAmount(0);
  Frame();
  EXPECT_TRUE(c->Vertices().empty());
}

// The popup sits inside the order 0 canvas but sorts by its own order, so another root canvas of
// order 5 is drawn between the two. Layers run from lowest order to highest: 0, 5, 10.
TEST_F(LayoutTest, NestedCanvasWithOverrideSortingIsItsOwnLayer) {
  world.BeginBuild();
  engine::GameObject* root = Canvas(0);
  ImageIn(root, Stretch());
  engine::GameObject* popup = Box(root, Stretch(), "Popup");
  popup->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 10, .overrideSorting = true});
  ImageIn(popup, {.sizeDelta = {10, 10}});
  engine::GameObject* other = Canvas(5);
  ImageIn(other, Stretch());
  world.EndBuild();
  Frame();
  const auto& layers = engine::Canvas::Layers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0], root->GetComponent<engine::Canvas>());
  EXPECT_EQ(layers[1], other->GetComponent<engine::Canvas>());
  EXPECT_EQ(layers[2], popup->GetComponent<engine::Canvas>());
  // One entry each: the popup's image belongs to the popup's canvas and isn't listed a second time
  // by the root.
  EXPECT_EQ(layers[0]->Entries().size(), 1u);
  EXPECT_EQ(layers[2]->Entries().size(), 1u);
}

}  // namespace
