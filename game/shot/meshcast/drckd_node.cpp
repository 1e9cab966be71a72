/*
 * Builds a triangle tree by recursion and searches it with a ray. Each split hands both halves
 * their box and limits before they build, and leaves keep the triangles. The search goes down by
 * box entry distance and passes one hit record through the whole descent.
 */
#include "game/shot/meshcast/drckd_node.h"

#include <limits>

namespace {

constexpr float kLeafReach = 100.0f;

// The engine's ray–box entry distance, or the largest float on a miss.
float Entry(const DRCBBox& box, const engine::Ray& ray) {
    float d = 0;
    return box.bounds.IntersectRay(ray, d) ? d : std::numeric_limits<float>::max();
}

}  // namespace

void DRCKDNode::Build(KDTriangles& trianglesSent, int depth) {
    triangles = trianglesSent;
    // Only the root measures its box; a child's box was set by its parent.
    if (depth == 0) {
        bbox = DRCBBox();
        bbox.CalculateBBox(triangles);
        nodeType = "root";
    }
    // Below the limit, not merely unequal to it: a limit under the start depth
    // must end the recursion too.
    const bool split = depth < MAX_TREE_DEPTH && static_cast<int>(triangles.size()) >= MAX_TRIANGLES_PER_LEAF;
    if (!split) {
        nodeType = "leaf";
        return;
    }
    KDSplit halves = SplitBox(bbox, triangles);
    triangles.clear();
    trianglesSent.clear();
    left = std::make_unique<DRCKDNode>();
    right = std::make_unique<DRCKDNode>();
    left->bbox = halves.lower;
    right->bbox = halves.upper;
    for (DRCKDNode* child : {left.get(), right.get()}) child->Init(MAX_TREE_DEPTH, MAX_TRIANGLES_PER_LEAF);
    left->Build(halves.lowerTriangles, depth + 1);
    right->Build(halves.upperTriangles, depth + 1);
}

bool DRCKDNode::KDIntersectRay(const engine::Ray& ray, DRCHitInfo& hitInfo) const {
    if (nodeType == "leaf") {
        // Every triangle of the leaf is tested, with no stop at the first hit.
        bool any = false;
        for (const auto& triangle : triangles) {
            if (KDTriangle::TriangleIntersectRay(*triangle, ray, kLeafReach, hitInfo)) any = true;
        }
        return any;
    }
    if (!left || !right) return false;
    constexpr float kMissed = std::numeric_limits<float>::max();
    const float dl = Entry(left->bbox, ray);
    const float dr = Entry(right->bbox, ray);
    // With entries at 2 and 5 the left child goes first, and the right is searched only if the
    // left finds nothing. Equal entries go right.
    if (dl != kMissed && dl < dr)
        return left->KDIntersectRay(ray, hitInfo) || right->KDIntersectRay(ray, hitInfo);
    if (dr != kMissed && dr <= dl)
        return right->KDIntersectRay(ray, hitInfo) || left->KDIntersectRay(ray, hitInfo);
    return false;
}
