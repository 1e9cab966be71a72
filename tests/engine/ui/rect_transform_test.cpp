/*
 * Checks how anchors, pivot, size and parent combine into a rectangle, a local position and a
 * place on the screen. Three coordinate spaces appear: a rectangle is given relative to its own
 * pivot, a local position relative to the parent's pivot, and a screen rectangle in pixels from
 * the bottom-left corner. The first tests use a bare 200 × 100 parent without a canvas; the later
 * ones need a canvas, since its scale factor links units to pixels.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_scene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Compares field by field, so a failure names the part that differs and the remaining parts are
// still checked.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class RectTransformTest : public ::testing::Test {
protected:
    ScreenSize screen;
    engine::Engine engine;
};

// A 200 × 100 parent with its pivot in the middle: its rectangle spans
// (-100, -50) to (100, 50). Local positions worked out by hand from
// parent.min + parent.size × (anchorMin + (anchorMax − anchorMin) × pivot) + anchoredPosition.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;
        Vector2 local;
    };
    // For the top-left corner the reference point is (-100, -50) + (200, 100) × (0, 1) = (-100,
    // 50), and the offset (5, -5) gives (-95, 45). When stretched, sizeDelta is added to the
    // anchored span: 200 - 20 = 180 wide and 100 - 10 = 90 high.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {10, 5}, {-25, -10, 50, 20}, {10, 5}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {-90, -45, 180, 90},
         {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {40, 30}, {5, -5}, {0, -30, 40, 30}, {-95, 45}},
        {"stretched across the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 30},
         {0, -10},
         {-100, -30, 200, 30},
         {0, 40}},
    };
    GameObject& parentObject = GameObject::Create("Parent");
    RectTransform& parent = RectTransform::Require(parentObject);
    parent.sizeDelta = {200, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = GameObject::Create(c.name);
        object.transform().SetParent(&parentObject.transform(), false);
        RectTransform& rect = RectTransform::Require(object);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.sizeDelta = c.sizeDelta;
        rect.SetAnchoredPosition(c.anchored);
        ExpectRect(rect.rect(), c.rect);
        EXPECT_FLOAT_EQ(object.transform().localPosition().x, c.local.x);
        EXPECT_FLOAT_EQ(object.transform().localPosition().y, c.local.y);
    }
}

TEST_F(RectTransformTest, ChangingAnchorsOrPivotKeepsAnchoredPosition) {
    GameObject& parentObject = GameObject::Create("Parent");
    RectTransform::Require(parentObject).sizeDelta = {200, 100};
    GameObject& object = GameObject::Create("Child");
    object.transform().SetParent(&parentObject.transform(), false);
    RectTransform& rect = RectTransform::Require(object);
    // Set before the anchors and pivot on purpose: the later setters must leave this value alone
    // and let the local position move instead.
    rect.SetAnchoredPosition({12, -7});
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0});
    rect.SetPivot({0, 1});
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 12);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -7);
    // Anchored bottom-stretch with the pivot at the top-left: the reference
    // point is the parent's bottom-left corner (-100, -50).
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, -88);
    // The corner's -50 plus the offset -7; likewise x is -100 + 12 = -88.
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, -57);
}

TEST_F(RectTransformTest, InsetFromParentEdgesPlacesLikeALayout) {
    GameObject& parentObject = GameObject::Create("Parent");
    RectTransform::Require(parentObject).sizeDelta = {200, 100};
    GameObject& object = GameObject::Create("Child");
    object.transform().SetParent(&parentObject.transform(), false);
    RectTransform& rect = RectTransform::Require(object);
    rect.SetInsetAndSizeFromParentEdge(engine::RectEdge::Left, 10, 60);
    // Each call settles one axis. The checks on width and left edge come after this second call,
    // so they also show that it leaves the horizontal axis as it was.
    rect.SetInsetAndSizeFromParentEdge(engine::RectEdge::Top, 5, 20);
    // Left edge 10 in from the parent's (-100), top edge 5 down from its top (50).
    const Vector2 local{object.transform().localPosition().x, object.transform().localPosition().y};
    // Adding the rectangle's edge to the local position cancels the pivot, so these checks hold
    // wherever the pivot lies.
    EXPECT_FLOAT_EQ(local.x + rect.rect().xMin(), -90);
    EXPECT_FLOAT_EQ(local.y + rect.rect().yMax(), 45);
    EXPECT_FLOAT_EQ(rect.rect().width, 60);
    EXPECT_FLOAT_EQ(rect.rect().height, 20);
}

// The screen is 800 × 600; a canvas with scale factor 2 is 400 × 300 units.
TEST_F(RectTransformTest, ScreenRectFollowsCanvasScaleAndParentScale) {
    GameObject& canvasObject = MakeCanvas();
    canvasObject.GetComponent<engine::Canvas>()->SetScaleFactor(2);
    // 800 / 2 by 600 / 2 units, centred on the canvas's pivot.
    ExpectRect(canvasObject.GetComponent<RectTransform>()->rect(), {-200, -150, 400, 300});

    RectTransform& panel = MakeElement(canvasObject, "Panel", 10, 20, 100, 50);
    // (10, 20) canvas units from the bottom-left corner, 2 pixels per unit.
    ExpectRect(*panel.ScreenRect(), {20, 40, 200, 100});

    RectTransform& inner = MakeElement(panel.gameObject(), "Inner", 10, 10, 40, 20);
    // The pivot is the bottom-left corner, so scaling keeps that corner in place. It lies at (20,
    // 30) canvas units, or pixel (40, 60); the size is 40 × 0.5 × 2 = 40 by 20 × 0.5 × 2 = 20
    // pixels.
    inner.transform().SetLocalScale({0.5f, 0.5f, 1});
    // The inner rectangle starts 10 units into the panel and is scaled by a half.
    ExpectRect(*inner.ScreenRect(), {40, 60, 40, 20});

    // All three points lie within the inner rectangle, which spans 40 to 80 across and 60 to 80
    // up: its corner, a point inside and one just short of the far corner.
    for (const Vector2 screenPoint : {Vector2{40, 60}, Vector2{55, 71}, Vector2{79, 79}}) {
        SCOPED_TRACE(screenPoint.ToString());
        // Pixel (55, 71) is (27.5, 35.5) in canvas units, (7.5, 5.5) from the inner corner, and
        // (15, 11) once the half scale is undone.
        const std::optional<Vector2> local = inner.ScreenToLocal(screenPoint);
        ASSERT_TRUE(local.has_value());
        // Round trip through the way up.
        const Vector2 back = (inner.LocalToRoot(*local) - Vector2{-200, -150}) * 2.0f;
        // Root coordinates start at the canvas's centre, so the bottom-left corner (-200, -150) is
        // subtracted before scaling to pixels. The tolerance absorbs float rounding from the
        // conversions.
        EXPECT_NEAR(back.x, screenPoint.x, 1e-4);
        EXPECT_NEAR(back.y, screenPoint.y, 1e-4);
    }
}

// Three ways to have no screen rectangle: a world-space canvas, a disabled canvas, and no canvas
// above the element. The result is an empty optional, not a zero-sized rectangle.
TEST_F(RectTransformTest, NoScreenRectOutsideADrawnScreenSpaceCanvas) {
    GameObject& worldCanvas = MakeCanvas("World");
    worldCanvas.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    EXPECT_FALSE(MakeElement(worldCanvas, "OnWorld", 0, 0, 10, 10).ScreenRect().has_value());

    GameObject& hidden = MakeCanvas("Hidden");
    RectTransform& element = MakeElement(hidden, "OnHidden", 0, 0, 10, 10);
    // The canvas is disabled after the element was placed, so the answer has to follow the
    // canvas's current state.
    hidden.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(element.ScreenRect().has_value());

    GameObject& loose = GameObject::Create("NoCanvas");
    EXPECT_FALSE(RectTransform::Require(loose).ScreenRect().has_value());
}

TEST_F(RectTransformTest, ScaleFactorMustBePositive) {
    auto& canvas = *MakeCanvas().GetComponent<engine::Canvas>();
    EXPECT_THROW(canvas.SetScaleFactor(0), std::invalid_argument);
    EXPECT_THROW(canvas.SetScaleFactor(-1), std::invalid_argument);
    // A rejected value must leave the previous scale factor, here the initial 1, in force.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
}

}  // namespace
}  // namespace enginetest
