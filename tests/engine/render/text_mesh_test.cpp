/*
 * Checks text layout, the box a renderer reports for it, and the font's record of rendered
 * characters. Expected boxes come from hand arithmetic in the layout tests and from a freshly
 * built layout in the caching test. Each fixture test starts with one object carrying a text and a
 * renderer, and reads the text's box directly or through the renderer, which applies the
 * transform. The caching test runs an ordered list of changes on that one object, so each result
 * rests on the changes before it.
 */
#include "engine/render/text_mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace enginetest {
namespace {

using engine::Bounds;
using engine::Font;
using engine::GameObject;
using engine::MeshRenderer;
using engine::TextAnchor;
using engine::TextMesh;
using engine::Vector3;

// Compares a box with expected values within 1e-5, because products such as 0.02 × 1.6 are not
// exact in float. The caching test skips this helper and compares exactly.
void ExpectBox(const Bounds& box, Vector3 center, Vector3 size) {
    EXPECT_NEAR(box.center.x, center.x, 1e-5f);
    EXPECT_NEAR(box.center.y, center.y, 1e-5f);
    EXPECT_NEAR(box.center.z, center.z, 1e-5f);
    EXPECT_NEAR(box.size().x, size.x, 1e-5f);
    EXPECT_NEAR(box.size().y, size.y, 1e-5f);
    EXPECT_NEAR(box.size().z, size.z, 1e-5f);
}

// The text and the renderer sit on the same object, which lets the renderer find the text. The
// engine is a member, so it is constructed before SetUp creates the object and destroyed after the
// test body ends.
class TextMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = GameObject::Create("label");
        text = &object.AddComponent<TextMesh>();
        renderer = &object.AddComponent<MeshRenderer>();
        // The font's native size is 80. It is not assigned to the text here, so a test that
        // depends on it must set it.
        font = std::make_shared<Font>("Main", 80);
    }
    engine::Engine engine;
    TextMesh* text = nullptr;
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Font> font;
};

TEST_F(TextMeshTest, LaysOutMonospaceBlocksAroundTheAnchor) {
    struct Case {
        const char* name;
        const char* text;
        // 0 selects the font's native size: with character size 0.1, em = 0.1 × 80 / 10 = 0.8, so
        // "ab" is 0.8 wide and 0.8 high.
        int fontSize;
        float characterSize;
        TextAnchor anchor;
        // When off, tags count as ordinary characters: "<b>a</b>" is 8 cells of 0.8, so 6.4 wide.
        bool richText;
        // The middle of the box with the anchor at the origin and y pointing up. "hello" is 5 ×
        // 0.8 = 4 wide and 1.6 high, so hanging from its upper left corner it is centred at (2,
        // -0.8).
        Vector3 center;
        // The tallest character sets the height of a line: in "a<size=32>b</size>" the b has em
        // 3.2 and width 1.6, giving 0.8 + 1.6 = 2.4 wide and 3.2 high.
        Vector3 size;
    };
    // em = characterSize × size / 10; a character is em / 2 wide, a line em high.
    // Size 16, character size 1: em 1.6, cells 0.8 wide.
    const Case cases[] = {
        {"upper left hangs right and down",
         "hello",
         16,
         1,
         TextAnchor::UpperLeft,
         true,
         {2, -0.8f, 0},
         {4, 1.6f, 0}},
        {"middle centre is centred", "hello", 16, 1, TextAnchor::MiddleCenter, true, {0, 0, 0}, {4, 1.6f, 0}},
        {"lower right sits left and up",
         "hello",
         16,
         1,
         TextAnchor::LowerRight,
         true,
         {-2, 0.8f, 0},
         {4, 1.6f, 0}},
        {"two lines: the longer sets the width",
         "ab\nabcd",
         16,
         1,
         TextAnchor::MiddleLeft,
         true,
         {1.6f, 0, 0},
         {3.2f, 3.2f, 0}},
        {"character size scales",
         "ab",
         16,
         0.5f,
         TextAnchor::UpperLeft,
         true,
         {0.4f, -0.4f, 0},
         {0.8f, 0.8f, 0}},
        {"font size 0 uses the font's native 80",
         "ab",
         0,
         0.1f,
         TextAnchor::UpperLeft,
         true,
         {0.4f, -0.4f, 0},
         {0.8f, 0.8f, 0}},
        {"colour tags are not shown",
         "<color=#FF0000FF>ab</color>",
         16,
         1,
         TextAnchor::UpperLeft,
         true,
         {0.8f, -0.8f, 0},
         {1.6f, 1.6f, 0}},
        {"without rich text the tags are shown",
         "<b>a</b>",
         16,
         1,
         TextAnchor::UpperLeft,
         false,
         {3.2f, -0.8f, 0},
         {6.4f, 1.6f, 0}},
        {"a quad is one cell",
         "<quad material=1 size=40 x=0.1 y=0 width=0.2 height=0.2/>5",
         16,
         1,
         TextAnchor::UpperLeft,
         true,
         {0.8f, -0.8f, 0},
         {1.6f, 1.6f, 0}},
        {"a size tag sizes its characters and its line",
         "a<size=32>b</size>",
         16,
         1,
         TextAnchor::UpperLeft,
         true,
         {1.2f, -1.6f, 0},
         {2.4f, 3.2f, 0}},
        {"an unknown tag is shown",
         "<x>",
         16,
         1,
         TextAnchor::UpperLeft,
         true,
         {1.2f, -0.8f, 0},
         {2.4f, 1.6f, 0}},
        {"empty text is a point at the anchor",
         "",
         16,
         1,
         TextAnchor::MiddleCenter,
         true,
         {0, 0, 0},
         {0, 0, 0}},
    };
    text->font = font;
    // One text serves all cases, so the loop sets every field that varies and nothing carries over
    // from the case before. Line spacing and depth keep their defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->text = c.text;
        text->fontSize = c.fontSize;
        text->characterSize = c.characterSize;
        text->anchor = c.anchor;
        text->richText = c.richText;
        ExpectBox(text->LocalBounds(), c.center, c.size);
    }
}

TEST_F(TextMeshTest, TheRendererReportsTheTextThroughTheTransform) {
    text->text = "hello";
    text->fontSize = 16;
    text->anchor = TextAnchor::MiddleLeft;
    text->offsetZ = -0.5f;
    // The game sizes text by scale: font size f is a uniform scale of 0.01 × f / 80.
    renderer->transform().SetLocalScale({0.02f, 0.02f, 0.02f});
    renderer->transform().SetPosition({1, 2, 3});
    ExpectBox(renderer->bounds(), {1.04f, 2, 2.99f}, {0.08f, 0.032f, 0});
}

TEST_F(TextMeshTest, FontsRecordTheCharactersRenderedIntoTheirTexture) {
    engine::CharacterInfo info;
    // Before any request the lookup fails, even for a character the font can render.
    EXPECT_FALSE(font->GetCharacterInfo(U'é', info, 40));
    font->RequestCharactersInTexture("é", 40);
    font->RequestCharactersInTexture("a");  // native size
    // Stops the test on failure, since the next line indexes the list.
    ASSERT_EQ(font->Requests().size(), 2u);
    EXPECT_EQ(font->Requests()[0].size, 40);

    // At size 40 the glyph is 40 high and advances 20, the same half-em cell the layout uses.
    ASSERT_TRUE(font->GetCharacterInfo(U'é', info, 40));
    EXPECT_EQ(info.advance, 20);
    EXPECT_EQ(info.glyphHeight, 40);
    EXPECT_FALSE(font->GetCharacterInfo(U'é', info, 41)) << "another size is another glyph";
    EXPECT_FALSE(font->GetCharacterInfo(U'é', info, 40, engine::FontStyle::Bold));
    // Finding the glyph at 80 shows that the request without a size used the native one.
    EXPECT_TRUE(font->GetCharacterInfo(U'a', info, 80));
    // The two glyphs are é at 40 and a at 80; the failed lookups for size 41 and for bold added
    // none.
    EXPECT_EQ(font->GlyphCount(), 2u);

    // From here the font has just these characters. Until now no set was given and é was accepted.
    font->SetCharacterSet(U"abc");
    EXPECT_TRUE(font->HasCharacter(U'b'));
    EXPECT_FALSE(font->HasCharacter(U'z'));
    font->RequestCharactersInTexture("z", 40);
    EXPECT_FALSE(font->GetCharacterInfo(U'z', info, 40)) << "a character the font lacks is skipped";
}

// A text never laid out before, with the same settings: the plain layout.
Bounds PlainTextBox(const TextMesh& kept) {
    // Every setting that affects layout must be copied here. One left out would keep its default,
    // and the comparison would then fail for a reason unrelated to caching.
    TextMesh& fresh = GameObject::Create("fresh").AddComponent<TextMesh>();
    fresh.text = kept.text;
    fresh.font = kept.font;
    fresh.fontSize = kept.fontSize;
    fresh.characterSize = kept.characterSize;
    fresh.lineSpacing = kept.lineSpacing;
    fresh.anchor = kept.anchor;
    fresh.richText = kept.richText;
    fresh.offsetZ = kept.offsetZ;
    const Bounds box = fresh.LocalBounds();
    // The box was taken by value, so the helper object can go at once and does not pile up in the
    // world step after step.
    engine::CurrentWorld().DestroyImmediate(fresh.gameObject());
    return box;
}

// Multiplies the local matrices from the root down, parent on the left, reading only local values
// so that no matrix kept by the transform can hide a stale result.
engine::Matrix4x4 PlainWorld(const engine::Transform& t) {
    const engine::Matrix4x4 local =
        engine::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() != nullptr ? PlainWorld(*t.parent()) * local : local;
}

// The renderer keeps its box, the text its layout and the transform its
// matrix: after each change the kept box must be the one made afresh.
TEST_F(TextMeshTest, TheKeptBoxFollowsEveryChangeOfTextPlaceAndComponents) {
    GameObject& holder = GameObject::Create("holder");
    GameObject& other = GameObject::Create("other");
    other.transform().SetPosition({0, 5, 0});
    text->gameObject().transform().SetParent(&holder.transform(), false);
    text->text = "ab\ncde";
    text->font = font;
    // The test keeps its own pointer to the mesh, so a later step can change the vertices without
    // going through the filter.
    auto square = std::make_shared<engine::Mesh>("square");
    square->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
    square->SetTriangles({0, 1, 2});
    // Set by the step that adds the filter and used by the steps after it, so those steps cannot
    // be moved ahead of it.
    engine::MeshFilter* filter = nullptr;
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The changes accumulate, and their order matters: the font size is set to 0 after the font is
    // swapped, so the size must then come from the new font's 40.
    const std::vector<Step> steps = {
        {"first read", [] {}},
        {"the text", [&] { text->text = "a<size=40>bc</size>\nd"; }},
        {"rich text off", [&] { text->richText = false; }},
        {"the font size", [&] { text->fontSize = 20; }},
        {"another font", [&] { text->font = std::make_shared<Font>("Other", 40); }},
        {"no font size: the font's", [&] { text->fontSize = 0; }},
        {"the character size", [&] { text->characterSize = 0.5f; }},
        {"the line spacing", [&] { text->lineSpacing = 1.5f; }},
        {"the anchor", [&] { text->anchor = TextAnchor::LowerRight; }},
        {"the depth", [&] { text->offsetZ = 2; }},
        {"the text emptied", [&] { text->text.clear(); }},
        {"the text back", [&] { text->text = "xyz"; }},
        {"the parent moves",
         [&] {
             holder.transform().SetPosition({3, 0, 0});
         }},
        {"the parent turns", [&] { holder.transform().SetRotation(engine::Quaternion::Euler(0, 0, 90)); }},
        {"the object scales",
         [&] {
             text->transform().SetLocalScale({2, 1, 1});
         }},
        {"another parent", [&] { text->transform().SetParent(&other.transform(), false); }},
        {"a mesh filter added",
         [&] {
             filter = &text->gameObject().AddComponent<engine::MeshFilter>();
             filter->SetSharedMesh(square);
         }},
        {"the mesh's vertices",
         [&] {
             square->SetVertices({{0, 0, 0}, {4, 0, 0}, {0, 1, 0}});
         }},
        {"the filter's mesh swapped",
         [&] { filter->SetSharedMesh(std::make_shared<engine::Mesh>("empty")); }},
        {"the filter removed", [&] { engine::CurrentWorld().DestroyImmediate(*filter); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // A drawn mesh takes the place of the text as the source of the box, so the expected local
        // box is chosen anew at each step.
        const engine::Mesh* mesh = renderer->DrawnMesh();
        const Bounds local = mesh != nullptr ? mesh->bounds() : PlainTextBox(*text);
        const Bounds plain = engine::TransformBounds(local, PlainWorld(renderer->transform()));
        const Bounds kept = renderer->bounds();
        // Exact equality is intended: the kept box must match the fresh one bit for bit, not
        // merely come close.
        EXPECT_EQ(kept.center, plain.center);
        EXPECT_EQ(kept.extents, plain.extents);
        if (mesh == nullptr) {
            const Bounds laidOut = text->LocalBounds();
            EXPECT_EQ(laidOut.center, local.center);
            EXPECT_EQ(laidOut.extents, local.extents);
        }
    }
    // The last step destroyed the filter, so its pointer is no longer usable and any step that
    // needs it has to come earlier.
    EXPECT_EQ(renderer->DrawnMesh(), nullptr) << "the removed filter is no longer found";
}

}  // namespace
}  // namespace enginetest
