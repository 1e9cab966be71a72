/*
 * Checks text measurement first, then the layout built on it. Text sizes come from a table of
 * strings, font sizes and widths; the stacking tests then use text of size 10, where a line is 10
 * high and a character 5 wide, so expected heights can be added up by hand. Changes to components
 * have no effect on rectangles until a layout pass runs, so the stacking tests set up their case,
 * trigger a rebuild, a canvas update or a frame, and only then read the positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_scene.h"

namespace enginetest {
namespace {

using engine::ContentSizeFitter;
using engine::FitMode;
using engine::GameObject;
using engine::RectTransform;
using engine::Text;

class LayoutTest : public ::testing::Test {
protected:
    ScreenSize screen;
    engine::Engine engine;
    GameObject& canvas = MakeCanvas();
};

// Monospace: at size s a character advances ceil(s / 2) and a line is s high.
TEST_F(LayoutTest, TextPreferredSizeIsMeasuredByCharactersAndLines) {
    struct Case {
        const char* name;
        std::string text;
        int fontSize;
        float width;  // of the rectangle, for wrapping
        float preferredWidth;
        float preferredHeight;
    };
    // At size 10 a character is 5 wide, so a width of 40 holds 8: "aaa bbb" and "ccc" make two
    // lines, 20 high. The preferred width ignores wrapping and stays 11 × 5 = 55. A width of 20
    // cuts ten letters into 4, 4 and 2, three lines. The tagged text counts as "bold x", 6 × 7 =
    // 42, while "<u>x</u>" counts all 8 characters.
    const Case cases[] = {
        {"one line", "Hello", 14, 500, 35, 14},
        {"odd size rounds the advance up", "Hello", 15, 500, 40, 15},
        {"two lines, the longest counts", "ab\ncdef", 10, 500, 20, 20},
        {"wrapped at blanks", "aaa bbb ccc", 10, 40, 55, 20},
        {"a long word is cut", "abcdefghij", 10, 20, 50, 30},
        {"the blank at a break takes no line", "abcd efgh", 10, 20, 45, 20},
        {"rich-text tags take no room", "<b>bold</b> <color=#EE4422>x</color>", 14, 500, 42, 14},
        {"other brackets stay", "<u>x</u>", 10, 500, 40, 10},
        {"empty text is one line", "", 12, 500, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = MakeElement(canvas, c.name, 0, 0, c.width, 10);
        Text& text = rect.gameObject().AddComponent<Text>();
        text.text = c.text;
        text.fontSize = c.fontSize;
        EXPECT_FLOAT_EQ(text.preferredWidth(), c.preferredWidth);
        EXPECT_FLOAT_EQ(text.preferredHeight(), c.preferredHeight);
    }
}

TEST_F(LayoutTest, FontSizeZeroUsesTheFontsNativeSize) {
    Text& text = MakeElement(canvas, "Native", 0, 0, 100, 10).gameObject().AddComponent<Text>();
    text.text = "abcd";
    text.fontSize = 0;
    EXPECT_FLOAT_EQ(text.preferredWidth(), 32) << "16 without a font";
    // The native size of 20 now replaces the fallback of 16, so each of the four characters
    // advances 10.
    text.font = std::make_shared<engine::Font>("Body", 20);
    EXPECT_FLOAT_EQ(text.preferredWidth(), 40);
    // Line spacing multiplies the line height: 20 × 1.5 = 30.
    text.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(text.preferredHeight(), 30);
}

// A list like a policy window's: paragraphs that fit their text's height in a
// content that stacks them and fits its own height around them.
class StackTest : public LayoutTest {
protected:
    // The pivot sits on the content's top edge, so fitting the height moves the bottom edge and
    // leaves the top where it is.
    StackTest() {
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({0, 1});
        content.SetPivot({0.5f, 1});
        auto& group = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
        group.spacing = 20;
        group.padding = {4, 6, 5, 5};
        // With this off the group only places the paragraphs; their heights come from the size
        // fitter each one carries.
        group.childControlHeight = false;
        content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        for (const char* words : {"one", "two lines\nhere", "a\nb\nc"}) AddParagraph(words);
    }

    // The starting height of 1 matches no expected result, so a right height can only come from a
    // layout pass. The starting width of 50 is replaced by the group.
    RectTransform& AddParagraph(const std::string& words) {
        RectTransform& rect = MakeElement(content.gameObject(), words, 0, 0, 50, 1);
        Text& text = rect.gameObject().AddComponent<Text>();
        text.text = words;
        text.fontSize = 10;
        rect.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        paragraphs.push_back(&rect);
        return rect;
    }

    // The top edge of a child, measured down from the content's top edge.
    [[nodiscard]] float TopOf(const RectTransform& child) const {
        const float contentTop = content.rect().yMax();
        // The local position is the child's pivot seen from the content's pivot, and yMax is the
        // child's top seen from its own pivot; their sum is the child's top in content space,
        // whatever the pivots are.
        return contentTop - (child.transform().localPosition().y + child.rect().yMax());
    }
    [[nodiscard]] float LeftOf(const RectTransform& child) const {
        return child.transform().localPosition().x + child.rect().xMin() - content.rect().xMin();
    }

    RectTransform& content = MakeElement(canvas, "Content", 0, 0, 200, 10);
    std::vector<RectTransform*> paragraphs;
};

TEST_F(StackTest, ForcedRebuildStacksChildrenAndFitsTheContent) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Paragraphs of 1, 2 and 3 lines of 10: padding 5, then 10, 20 and 30 with 20 between, padding 5.
    EXPECT_FLOAT_EQ(content.rect().height, 5 + 10 + 20 + 20 + 20 + 30 + 5);
    // Each top is the one before plus that paragraph's height and the spacing: 5, then 5 + 10 + 20
    // = 35, then 35 + 20 + 20 = 75.
    const float expectedTops[] = {5, 35, 75};
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(TopOf(*paragraphs[i]), expectedTops[i]);
        EXPECT_FLOAT_EQ(LeftOf(*paragraphs[i]), 4);
        EXPECT_FLOAT_EQ(paragraphs[i]->rect().width, 200 - 4 - 6) << "the group controls widths";
    }
}

// Only the three-line paragraph is left, so neither the skipped children nor the spacing beside
// them may count.
TEST_F(StackTest, InactiveAndIgnoringChildrenTakeNoPlace) {
    paragraphs[0]->gameObject().SetActive(false);
    paragraphs[1]->gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content.rect().height, 5 + 30 + 5);
    EXPECT_FLOAT_EQ(TopOf(*paragraphs[2]), 5);
}

TEST_F(StackTest, LayoutElementOverridesThePreferredHeight) {
    auto& element = paragraphs[0]->gameObject().AddComponent<engine::LayoutElement>();
    element.preferredHeight = 50;
    // The group has to control heights here, so that it hands the element's 50 to the paragraph in
    // place of the 10 its text needs.
    content.GetComponent<engine::VerticalLayoutGroup>()->childControlHeight = true;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(paragraphs[0]->rect().height, 50);
    EXPECT_FLOAT_EQ(engine::LayoutRebuilder::PreferredHeight(content), 5 + 50 + 20 + 20 + 20 + 30 + 5);
}

TEST_F(StackTest, WrappedParagraphsTakeTheHeightOfTheirWidthInTheGroup) {
    content.sizeDelta.x = 50;  // 40 wide inside the padding: 8 characters of 5
    Text& text = *paragraphs[0]->GetComponent<Text>();
    // Two words with their blank are 9 characters and do not fit in 8, so three lines result. At
    // the paragraph's starting width of 50 two words would fit and give a height of 20, so 30
    // shows that widths are settled before heights are measured.
    text.text = "aaaa bbbb cccc";
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(paragraphs[0]->rect().height, 30);
}

TEST_F(StackTest, CanvasesAreLaidOutInEachFrameAndOnDemand) {
    engine::Canvas::ForceUpdateCanvases();
    const float before = content.rect().height;
    AddParagraph("late");
    EXPECT_FLOAT_EQ(content.rect().height, before) << "not laid out yet";
    engine.RunFrame();
    // The new paragraph adds one spacing of 20 and one line of 10, taking the content from 110 to
    // 140.
    EXPECT_FLOAT_EQ(content.rect().height, before + 20 + 10);
}

}  // namespace
}  // namespace enginetest
