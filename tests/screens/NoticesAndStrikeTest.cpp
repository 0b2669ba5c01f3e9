// The notice queue and the strike-through on laid-out texts: notices one after another (ids
// in order, a second end of the animation harmless, a refresh of a waiting notice leaves the
// shown text), the struck notice's line, strike lines that follow a text's lines and match
// its glyph extents for left, centred and right alignment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/UiFixture.h"
#include "engine/animation/Animator.h"
#include "engine/ui/AtlasUiFont.h"
#include "screens/TextNotificationManager.h"
#include "screens/widgets/TextStrikethrough.h"

namespace {

// Exercises two widgets on laid-out text. Notices wait in a queue whose front is the one on
// screen: Add shows a notice at once when nothing else is showing, and EndShow, called here in
// place of the animation's event, removes the front and shows the next. The strike-through keeps
// one image per text line and shows or hides it by its x scale, so the tests read 1 for a full
// line and 0 for none. Both need frames after a change before sizes and scales are read.
class NoticesTest : public test::UiTest {
 protected:
  void Build() {
    world.BeginBuild();
    engine::GameObject* canvas = Canvas();
    engine::GameObject* notice = Box(canvas, {.sizeDelta = {800, 140}}, "Notice");
    manager = notice->AddComponent<thunk::TextNotificationManager>();
    engine::GameObject* label = Box(notice, {.sizeDelta = {800, 120}}, "Text");
    manager->m_text = label->AddComponent<engine::Text>(engine::TextDef{
        .font = &engine::AtlasUiFont::Standard(), .fontSize = 60, .alignment = engine::TextAnchor::MiddleCenter});
    // Anchor and pivot both sit at the middle of the left edge, so the line's anchored x is the
    // distance from the notice's left edge to the line's left end.
    engine::GameObject* line = Box(notice, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                            .sizeDelta = {10, 8}},
                                   "StrikeLine");
    line->AddComponent<engine::UiImage>();
    manager->m_strikeImage = engine::RectTransform::Of(*line);
    manager->m_canvasScaler = canvas->GetComponent<engine::CanvasScaler>();
    world.EndBuild();
    Frames(1);
  }
  engine::GameObject* Line() { return &manager->m_strikeImage->GetGameObject(); }
  const std::string& Shown() { return manager->m_text->GetText(); }
  thunk::TextNotificationManager* manager = nullptr;
};

TEST_F(NoticesTest, NoticesShowOneAfterAnotherWithIdsInOrder) {
  Build();
  EXPECT_EQ(manager->Add("first", false), 0);
  EXPECT_EQ(manager->Add("second", true), 1);
  EXPECT_EQ(Shown(), "first") << "the second waits";
  EXPECT_FALSE(Line()->ActiveSelf());
  manager->EndShow();
  EXPECT_EQ(Shown(), "second");
  EXPECT_TRUE(Line()->ActiveSelf()) << "a struck notice shows its line";
  // Ids go on counting after a notice has left the queue, so an id is not a position in it.
  EXPECT_EQ(manager->Add("third", false), 2);
  manager->EndShow();
  EXPECT_EQ(Shown(), "third");
  EXPECT_FALSE(Line()->ActiveSelf()) << "a plain notice after it hides the line";
  manager->EndShow();
  EXPECT_FALSE(manager->playing);
}

TEST_F(NoticesTest, ASecondEndShowAndARefreshOfAWaitingNoticeLeaveTheShownText) {
  Build();
  manager->Add("shown", false);
  const int waiting = manager->Add("waiting", false);
  EXPECT_TRUE(manager->RefreshValue(waiting, "waiting, changed"));
  EXPECT_EQ(Shown(), "shown") << "only the entry changes";
  // The waiting notice is at index 1 because the one on screen keeps index 0 until its EndShow.
  EXPECT_EQ(manager->m_queue[1].text, "waiting, changed");
  // An id that no notice in the queue has changes nothing and is reported as false.
  EXPECT_FALSE(manager->RefreshValue(99, "none"));
  manager->EndShow();
  EXPECT_EQ(Shown(), "waiting, changed");
  manager->EndShow();
  // The queue is already empty here, so this call must not remove a front that does not exist.
  manager->EndShow();  // a second event of the same animation
  EXPECT_TRUE(manager->m_queue.empty());
  EXPECT_EQ(Shown(), "waiting, changed") << "nothing removed, nothing shown";
  EXPECT_EQ(manager->Add("next", false), 2);
  EXPECT_EQ(Shown(), "next");
  EXPECT_TRUE(manager->RefreshValue(2, "next, changed"));
  EXPECT_EQ(Shown(), "next, changed") << "the notice on screen changes its text";
}

// The line takes the text's preferred width and starts where the centred text starts: a text 300
// wide in the 800 wide notice would put it at (800 - 300) / 2 = 250.
TEST_F(NoticesTest, AStruckNoticesLineIsCentredAndAsLongAsItsText) {
  Build();
  manager->Add("Achievement", true);
  Frames(1);
  engine::Text& text = *manager->m_text;
  const float width = text.PreferredWidth();
  const engine::RectTransform& line = *manager->m_strikeImage;
  EXPECT_NEAR(line.SizeDelta().x, width, 1.0f);
  EXPECT_NEAR(line.AnchoredPosition().x, (800 - width) / 2, 1.0f);
}

class StrikeTest : public test::UiTest {
 protected:
  // The strike's fields are set before EndBuild, so it starts with them. Passing false for enabled
  // leaves room to set the animation fields before the first strike.
  thunk::TextStrikethrough* Struck(const std::string& content, engine::TextAnchor alignment, bool enabled = true) {
    world.BeginBuild();
    engine::GameObject* canvas = Canvas();
    engine::GameObject* label = Box(canvas, {.sizeDelta = {700, 400}}, "Quest");
    text = label->AddComponent<engine::Text>(engine::TextDef{
        .text = content, .font = &engine::AtlasUiFont::Standard(), .fontSize = 50, .alignment = alignment});
    auto* strike = label->AddComponent<thunk::TextStrikethrough>();
    strike->enabled = enabled;
    strike->lineThickness = 6;
    world.EndBuild();
    Frames(2);
    return strike;
  }
  static float ScaleX(const engine::Ref<engine::RectTransform>& line) { return line->GetTransform().LocalScale().x; }
  engine::Text* text = nullptr;
};

TEST_F(StrikeTest, LinesMatchTheGlyphExtentsForEachAlignment) {
  for (auto alignment : {engine::TextAnchor::MiddleLeft, engine::TextAnchor::MiddleCenter, engine::TextAnchor::UpperRight}) {
    SCOPED_TRACE(static_cast<int>(alignment));
    thunk::TextStrikethrough* strike = Struck("Throw 5 knives\nin a row", alignment);
    ASSERT_EQ(strike->linesCount, 2);
    ASSERT_EQ(strike->strikeImages.size(), 2u);
    // Each line's glyph extents as the generator lays them out: from the first character's
    // pen position to the last one's right edge.
    const auto& chars = text->CachedTextGenerator().Characters();
    const auto& lines = text->CachedTextGenerator().Lines();
    // Converts the generator's pixel positions into the units of the rect.
    const float s = 1 / text->PixelsPerUnit();
    // Adding half of its width, 350 of 700, turns an x measured from the box's middle into one
    // from its left edge: -120 becomes 230.
    const engine::Rect box = engine::RectTransform::Of(text->GetGameObject())->GetRect();
    for (int i = 0; i < 2; ++i) {
      const std::string line = i == 0 ? "Throw 5 knives" : "in a row";
      const int first = lines[static_cast<size_t>(i)].startCharIdx;
      // The last visible character, without the line break: for the 14 characters of the first
      // line that is first + 13.
      const engine::UICharInfo& last = chars[static_cast<size_t>(first) + line.size() - 1];
      const float left = chars[static_cast<size_t>(first)].cursorPos.x, right = last.cursorPos.x + last.charWidth;
      const engine::RectTransform& strikeLine = *strike->strikeImages[static_cast<size_t>(i)];
      EXPECT_NEAR(strikeLine.SizeDelta().x, (right - left) * s, 1.0f) << line;
      // The line's left edge sits at the first glyph (anchored at the box's left edge).
      EXPECT_NEAR(strikeLine.AnchoredPosition().x, left * s + box.width * 0.5f, 1.0f) << line;
      EXPECT_EQ(ScaleX(strike->strikeImages[static_cast<size_t>(i)]), 1.f);
    }
  }
}

TEST_F(StrikeTest, LinesFollowTheTextAndEmptyLinesGetNoStrike) {
  thunk::TextStrikethrough* strike = Struck("one\ntwo\nthree", engine::TextAnchor::MiddleCenter);
  ASSERT_EQ(strike->strikeImages.size(), 3u);
  text->SetText("one line");
  // Called after each change of text although the strike is already on; the two frames then give
  // it time to be rebuilt.
  strike->SetEnabled(true);
  Frames(2);
  ASSERT_EQ(strike->strikeImages.size(), 3u) << "kept for reuse";
  // One line of text is left, so the first image stays at full length and the two spare ones are
  // scaled to 0 instead of being destroyed.
  EXPECT_EQ(ScaleX(strike->strikeImages[0]), 1.f);
  EXPECT_EQ(ScaleX(strike->strikeImages[1]), 0.f);
  EXPECT_EQ(ScaleX(strike->strikeImages[2]), 0.f);
  text->SetText("a\nb\nc\nd");
  strike->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(strike->strikeImages.size(), 4u) << "a new line gets a new Strike";
  EXPECT_EQ(strike->strikeImages[3]->GetGameObject().name, "Strike");
  // An empty text and an empty last line read no character past the end.
  for (const char* content : {"", "done\n"}) {
    text->SetText(content);
    strike->SetEnabled(true);
    Frames(2);
    // For "" each image must be hidden; for "done\n" the check starts at image 1, because the
    // first line has text and the empty one after the break has none.
    for (int i = 0; i < static_cast<int>(strike->strikeImages.size()); ++i)
      if (i >= (content[0] ? 1 : 0)) {
        EXPECT_EQ(ScaleX(strike->strikeImages[static_cast<size_t>(i)]), 0.f) << content << i;
      }
  }
}

// While the text is inactive the switch is stored but not drawn, so the old line keeps its scale
// of 1 until activation applies the new state.
TEST_F(StrikeTest, TurningItOffOnAHiddenTextWaitsForTheNextEnable) {
  thunk::TextStrikethrough* strike = Struck("quest", engine::TextAnchor::MiddleCenter);
  ASSERT_EQ(ScaleX(strike->strikeImages[0]), 1.f);
  text->GetGameObject().SetActive(false);
  strike->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(ScaleX(strike->strikeImages[0]), 1.f) << "nothing changes while hidden";
  text->GetGameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(ScaleX(strike->strikeImages[0]), 0.f) << "enabling rebuilds";
}

TEST_F(StrikeTest, AnimatedLinesGrowOneAfterTheOther) {
  thunk::TextStrikethrough* strike = Struck("first\nsecond", engine::TextAnchor::MiddleLeft, false);
  // The strike was built switched off, so the animation settings are in place before it is first
  // enabled.
  strike->animated = true;
  strike->animateSpeed = 1;  // 0.5 s a line
  strike->SetEnabled(true);
  // 16 frames are about 0.27 s of the 0.5 s, so the first line stands near 0.54, and the second
  // must not have started.
  Frames(16);  // about 0.25 s into the first line
  EXPECT_GT(ScaleX(strike->strikeImages[0]), 0.3f);
  EXPECT_LT(ScaleX(strike->strikeImages[0]), 0.7f);
  EXPECT_EQ(ScaleX(strike->strikeImages[1]), 0.f);
  // 76 frames in all, about 1.3 s, are more than the 1 s that two lines need one after the other.
  Frames(60);
  EXPECT_EQ(ScaleX(strike->strikeImages[0]), 1.f);
  EXPECT_EQ(ScaleX(strike->strikeImages[1]), 1.f);
}

}  // namespace
