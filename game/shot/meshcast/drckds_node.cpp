/*
 * Builds a triangle tree as a flat list of nodes that refer to each other by index, and searches
 * it with a stack instead of recursion. Build appends children in pairs behind the nodes still to
 * be visited, so the list doubles as the work queue. SetChildren must run before KDIntersectRay,
 * because Build itself links only the root to its children.
 */
#include "game/shot/meshcast/drckds_node.h"

#include <limits>

namespace {

float Entry(const DRCBBox& box, const engine::Ray& ray) {
    float d = 0;
    return box.bounds.IntersectRay(ray, d) ? d : std::numeric_limits<float>::max();
}

}  // namespace

std::array<DRCKDSNode, 2> DRCKDSNode::Split(KDTriangles& trianglesSent) {
    KDSplit halves = SplitBox(bbox, trianglesSent);
    trianglesSent.clear();
    return {DRCKDSNode(std::move(halves.lowerTriangles), halves.lower, "child", "left"),
            DRCKDSNode(std::move(halves.upperTriangles), halves.upper, "child", "right")};
}

void DRCKDSNode::Build(KDTriangles& trianglesSent, std::vector<DRCKDSNode>& SKDNodes, int nodeID_, int depth,
                       int maxDepth, int maxTrs) {
    // The list must be empty here, since IDs serve as indices: the root takes 0 and its children 1
    // and 2.
    if (nodeID_ == 0) {
        DRCBBox box;
        box.CalculateBBox(trianglesSent);
        DRCKDSNode& root = SKDNodes.emplace_back(trianglesSent, box, "root", "center");
        root.parentID = 0;
        root.nodeID = 0;
        root.leftNodeID = static_cast<int>(SKDNodes.size());
        root.rightNodeID = static_cast<int>(SKDNodes.size()) + 1;
    }
    // `depth` rises once per split, not per level, so it works as a split budget. From 0 with a
    // maxDepth of 3, nodes 0, 1 and 2 can split, and nodes 3 to 6 become leaves.
    for (int at = nodeID_; at < static_cast<int>(SKDNodes.size()); ++at) {
        DRCKDSNode& node = SKDNodes[static_cast<size_t>(at)];
        // Below the budget, not merely unequal to it, so a budget under the
        // start depth still ends the build.
        if (depth<maxDepth&& static_cast<int>(node.triangles.size())> maxTrs) {
            std::array<DRCKDSNode, 2> halves = node.Split(node.triangles);
            if (at == 0) trianglesSent.clear();  // the root's list is the caller's
            const int count = static_cast<int>(SKDNodes.size());
            halves[0].nodeID = count;
            halves[0].parentID = at;
            halves[1].nodeID = count + 1;
            halves[1].parentID = at;
            SKDNodes.push_back(std::move(halves[0]));  // may move `node`: not used below
            SKDNodes.push_back(std::move(halves[1]));
            ++depth;
        } else {
            node.leftNodeID = -1;
            node.rightNodeID = -1;
            node.nodeType = "leaf";
        }
    }
}

void DRCKDSNode::SetChildren(std::vector<DRCKDSNode>& SKDNodes) {
    // The root is its own parent and not a left node, so it first writes 0 as its right child;
    // node 2, later in the list, overwrites that after a split.
    for (const DRCKDSNode& node : SKDNodes) {
        DRCKDSNode& parent = SKDNodes[static_cast<size_t>(node.parentID)];
        if (node.nodeSide == "left") {
            parent.leftNodeID = node.nodeID;
        } else {
            parent.rightNodeID = node.nodeID;
        }
    }
}

bool DRCKDSNode::KDIntersectRay(const engine::Ray& ray, float distance, DRCHitInfo& hitInfo,
                                const std::vector<DRCKDSNode>& nodes) {
    if (nodes.empty()) return false;
    constexpr float kMissed = std::numeric_limits<float>::max();
    std::vector<const DRCKDSNode*> stack{&nodes[0]};
    while (!stack.empty()) {
        const DRCKDSNode& top = *stack.back();
        if (!top.bbox.BBoxIntersectRay(ray)) {
            stack.pop_back();
            continue;
        }
        if (top.nodeType == "leaf") {
            for (const auto& triangle : top.triangles) {
                // The first triangle that reports a hit ends the whole search, so list order
                // matters within a leaf.
                if (triangle->TriangleIntersectRay(ray, distance, hitInfo)) return true;
            }
            stack.pop_back();
            continue;
        }
        stack.pop_back();
        const DRCKDSNode& left = nodes.at(static_cast<size_t>(top.leftNodeID));
        const DRCKDSNode& right = nodes.at(static_cast<size_t>(top.rightNodeID));
        const float dl = Entry(left.bbox, ray);
        const float dr = Entry(right.bbox, ray);
        // The child entered first is pushed last, so it is popped first; a tie goes left. A missed
        // sibling is pushed too and dropped by its own box test.
        if (dl != kMissed && dl <= dr) {
            stack.push_back(&right);
            stack.push_back(&left);
        } else if (dr != kMissed && dl > dr) {
            stack.push_back(&left);
            stack.push_back(&right);
        }
    }
    return false;
}
