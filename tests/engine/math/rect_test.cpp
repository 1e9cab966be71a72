/*
 * Checks which points a rectangle contains and when two rectangles overlap. Both treat touching
 * edges strictly: the minimum edges belong to the rectangle and the maximum edges do not, so
 * rectangles laid side by side never share a point or count as overlapping.
 */
#include "engine/math/rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, ContainsIsHalfOpen) {
    const Rect rect{10, 20, 30, 40};  // x 10..40, y 20..60
    const struct {
        const char* name;
        Vector2 point;
        bool inside;
    } cases[] = {
        {"middle", {25, 40}, true},      {"min corner", {10, 20}, true},     {"max x edge", {40, 30}, false},
        {"max y edge", {20, 60}, false}, {"left of it", {9.99f, 30}, false}, {"below", {20, 19.99f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rect.Contains(c.point), c.inside);
    }
    const Rect flipped{40, 60, -30, -40};  // the same area measured from the other corner
    EXPECT_TRUE(flipped.Contains({25, 40}));
    // x = 5 is left of the span 10..40, so a negative width must not widen the area.
    EXPECT_FALSE(flipped.Contains({5, 40}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect a = Rect::MinMaxRect(0, 0, 10, 10);
    const struct {
        const char* name;
        Rect other;
        bool overlaps;
    } cases[] = {
        {"crossing", Rect::MinMaxRect(5, 5, 15, 15), true},
        {"inside", Rect::MinMaxRect(2, 2, 3, 3), true},
        {"shared edge only", Rect::MinMaxRect(10, 0, 20, 10), false},
        {"apart", Rect::MinMaxRect(11, 11, 12, 12), false},
        {"overlapping in x only", Rect::MinMaxRect(5, 20, 6, 30), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(a.Overlaps(c.other), c.overlaps);
        // Swapping the two must not change the answer.
        EXPECT_EQ(c.other.Overlaps(a), c.overlaps);
    }
    EXPECT_EQ(a.center().x, 5.0f);
    // MinMaxRect takes two corners, not a corner and a size, so the height is 8 - 2 = 6.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8).size().y, 6.0f);
}

}  // namespace
}  // namespace engine
