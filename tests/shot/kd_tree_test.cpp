// The triangle KD tree: the build's leaf and split rules, the consumed input
// list, the flat tree's linking, and both queries.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/shot/meshcast/drckd_node.h"
#include "game/shot/meshcast/drckds_node.h"

namespace shottest {
namespace {

using engine::Vector3;

// The id is what a hit reports as its triangleIndex. Tag 0 takes part in the ray tests, while a
// triangle with tag 1 is passed over.
std::shared_ptr<KDTriangle> Tri(Vector3 a, Vector3 b, Vector3 c, int id, int tag = 0) {
    return std::make_shared<KDTriangle>(a, b, c, id, tag);
}

// Small triangles facing -x, side by side along x so every split separates them.
KDTriangles Row(int count) {
    KDTriangles row;
    for (int i = 0; i < count; ++i) {
        // Triangle i lies flat in the plane x = 2 + 2i, so Row(8) runs from x 2 to 16 and x is
        // clearly the longest axis.
        const float x = 2.0f + 2.0f * static_cast<float>(i);
        row.push_back(Tri({x, 0, 0}, {x, 0, 1}, {x, 1, 0}, i));
    }
    return row;
}

TEST(DRCKDNodeBuild, LeafAndSplitRulesAndTheConsumedList) {
    struct Case {
        const char* name;
        int triangles, maxDepth, maxPerLeaf, startDepth;
        const char* rootType;
        bool listConsumed;
    };
    // Each case isolates one rule. Three triangles with a limit of 4 stay a leaf; eight with a
    // limit of 2 must split; depth limit 0 stops the split at the root; and start depth 5 is
    // already past a limit of 2.
    const std::vector<Case> cases = {
        {"fewer than a leaf holds", 3, 5, 4, 0, "leaf", false},
        {"depth limit 0", 8, 0, 1, 0, "leaf", false},
        {"split", 8, 3, 2, 0, "root", true},
        {"limit below the start depth ends at once", 8, 2, 1, 5, "leaf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KDTriangles list = Row(c.triangles);
        DRCKDNode root;
        root.Init(c.maxDepth, c.maxPerLeaf);
        root.Build(list, c.startDepth);
        EXPECT_EQ(root.nodeType, c.rootType);
        EXPECT_EQ(list.empty(), c.listConsumed);
        // A leaf keeps its triangles and leaves the caller's list alone, while a split hands
        // everything down and empties both. A caller that needs the list after Build must keep a
        // copy.
        EXPECT_EQ(root.triangles.empty(), c.listConsumed);
    }
}

TEST(DRCKDNodeBuild, StraddlingTrianglesGoToBothHalvesAndDepthBoundsTheTree) {
    // Every triangle spans the whole box: each split sends all to both halves.
    KDTriangles list;
    for (int i = 0; i < 3; ++i) list.push_back(Tri({0, 0, 0}, {0, 0, 9}, {9, 9, 0}, i));
    DRCKDNode root;
    // Three triangles never fit a leaf of 1, and splitting never thins them out, so only the depth
    // limit of 2 ends the build: root at depth 0, children at 1, leaves at 2.
    root.Init(2, 1);
    root.Build(list, 0);
    ASSERT_TRUE(root.left && root.right);
    for (const DRCKDNode* leaf : {root.left->left.get(), root.left->right.get(), root.right->left.get()}) {
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->nodeType, "leaf");
        EXPECT_EQ(leaf->triangles.size(), 3u);
    }
    EXPECT_EQ(root.left->nodeType, "child");
}

TEST(DRCKDNodeQuery, StopsAtTheFirstChildWithAHitEvenWhenTheOtherIsNearer) {
    // The big tilted triangle reaches into the lower half, where the origin
    // is, and is hit 13.4 away; the small one in the upper half only 11 away.
    const auto big = Tri({18, -2, -1}, {4, 0.5f, 4}, {18, 3, -1}, 0);
    const auto small = Tri({12, 0, 0}, {12, 0, 1}, {12, 1, 0}, 1);
    KDTriangles list{big, small};
    DRCKDNode root;
    // One level of splitting is needed here: it puts the small triangle at x 12 in the upper half
    // only, while the big one, which starts at x 4, also lies in the lower half.
    root.Init(1, 2);
    root.Build(list, 0);
    const engine::Ray ray({1, 0.3f, 0.3f}, {1, 0, 0});
    DRCHitInfo hit;
    ASSERT_TRUE(root.KDIntersectRay(ray, hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    // At z 0.3 the big triangle's plane is crossed at x 14.36, and the ray starts at x 1, which
    // gives 13.36.
    EXPECT_NEAR(hit.hitDistance, 13.36f, 1e-3f);

    DRCHitInfo direct;
    EXPECT_TRUE(KDTriangle::TriangleIntersectRay(*small, ray, 100, direct));
    EXPECT_FLOAT_EQ(direct.hitDistance, 11) << "the nearer triangle the query never reached";
}

// The overload without a hit record accepts a point on an edge; the one that fills a record, and
// the member form, reject it. The two can therefore disagree about the same ray.
TEST(KDTriangleRayTests, OneSidedEdgesOnlyInTheFirstTagOneNever) {
    const KDTriangle tr({5, 0, 0}, {5, 0, 2}, {5, 2, 0}, 7, 0);
    // Same corners as the triangle above, so only its tag can explain a miss.
    const KDTriangle skipped({5, 0, 0}, {5, 0, 2}, {5, 2, 0}, 8, 1);
    struct Case {
        const char* name;
        engine::Ray ray;
        bool first, second;
    };
    const std::vector<Case> cases = {
        {"inside", {{0, 0.5f, 0.5f}, {1, 0, 0}}, true, true},
        {"on an edge", {{0, 0, 0.5f}, {1, 0, 0}}, true, false},
        {"from the back", {{9, 0.5f, 0.5f}, {-1, 0, 0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KDTriangle::TriangleIntersectRay(tr, c.ray, 100), c.first);
        DRCHitInfo hit;
        EXPECT_EQ(KDTriangle::TriangleIntersectRay(tr, c.ray, 100, hit), c.second);
        DRCHitInfo instance;
        EXPECT_EQ(tr.TriangleIntersectRay(c.ray, 100, instance), c.second);
        EXPECT_FALSE(KDTriangle::TriangleIntersectRay(skipped, c.ray, 100));
        if (c.second) {
            EXPECT_EQ(hit.triangleIndex, 7);
        }
    }
    DRCHitInfo hit;
    // From x -95 to the plane at x 5 is exactly 100, which shows that the limit itself is already
    // out of range.
    EXPECT_FALSE(KDTriangle::TriangleIntersectRay(tr, engine::Ray({-95, 0.5f, 0.5f}, {1, 0, 0}), 100, hit))
        << "hits at 100 units or more are ignored";
}

TEST(DRCBBoxLongestAxis, FirstOfTheLargestExtentsWithTinyOnesAtZero) {
    struct Case {
        const char* name;
        Vector3 max;
        int axis;
    };
    // Axes are numbered 0 for x, 1 for y and 2 for z, and a tie goes to the lowest number: extents
    // 2, 1, 2 give 0.
    const std::vector<Case> cases = {
        {"cube", {1, 1, 1}, 0},      {"tiny", {1e-7f, 1e-7f, 1e-7f}, 0}, {"x and z tie", {2, 1, 2}, 0},
        {"y longest", {1, 3, 2}, 1}, {"z longest", {1, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DRCBBox({0, 0, 0}, c.max).BBoxLongestAxis(), c.axis);
    }
    DRCBBox grown;
    // The triangles start at 10 on every axis, yet min stays at zero, because growing only widens
    // the box a new DRCBBox already has.
    grown.CalculateBBox({Tri({10, 10, 10}, {11, 10, 10}, {10, 11, 10}, 0)});
    EXPECT_EQ(grown.min, Vector3::zero()) << "a new box grown from far triangles still reaches the origin";
}

// In the flat tree the depth argument acts as a budget of splits, not of levels. Each split adds
// two nodes, so a budget of 1 gives 3 nodes and a budget of 2 gives 5. The left child is served
// first, which leaves the right one a leaf even though it holds more than the one triangle
// allowed.
TEST(DRCKDSNodeBuild, SplitBudgetLinkingAndTheFirstHitQuery) {
    struct Case {
        const char* name;
        int maxDepth;
        std::vector<const char*> types;  // by index
    };
    const std::vector<Case> cases = {
        {"budget 1: only the root splits", 1, {"root", "leaf", "leaf"}},
        {"budget 2: the root and its left child", 2, {"root", "child", "leaf", "leaf", "leaf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KDTriangles list = Row(8);
        std::vector<DRCKDSNode> nodes;
        DRCKDSNode().Build(list, nodes, 0, 0, c.maxDepth, 1);
        // The links are checked only after this pass over the finished vector, which turns the
        // build's output into a tree that can be walked by index.
        DRCKDSNode::SetChildren(nodes);
        ASSERT_EQ(nodes.size(), c.types.size());
        for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i].nodeType, c.types[i]) << "node " << i;
        EXPECT_TRUE(list.empty()) << "the split root consumed the list";
        EXPECT_EQ(nodes[0].LeftNodeID(), 1);
        EXPECT_EQ(nodes[0].RightNodeID(), 2);
        EXPECT_EQ(nodes[2].ParentNodeID(), 0);

        DRCHitInfo hit;
        ASSERT_TRUE(DRCKDSNode::KDIntersectRay(engine::Ray({0, 0.2f, 0.2f}, {1, 0, 0}), 100, hit, nodes));
        // The nearest triangle of the row is at x 2 and the ray starts at x 0.
        EXPECT_FLOAT_EQ(hit.hitDistance, 2);
        EXPECT_EQ(hit.triangleIndex, 0);
    }
    KDTriangles few = Row(1);
    std::vector<DRCKDSNode> leafOnly;
    DRCKDSNode().Build(few, leafOnly, 0, 0, 4, 3);
    DRCKDSNode::SetChildren(leafOnly);
    ASSERT_EQ(leafOnly.size(), 1u);
    // Only the left id of -1 tells this leaf apart. The right id of 0 is a valid index, so code
    // that follows it without checking would come back to the same node.
    EXPECT_EQ(leafOnly[0].LeftNodeID(), -1);
    EXPECT_EQ(leafOnly[0].RightNodeID(), 0) << "a leaf root links itself as its own right child";
}

}  // namespace
}  // namespace shottest
