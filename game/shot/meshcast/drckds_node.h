#pragma once
// A node of the flat triangle KD tree: a list of records that refer to each
// other by index, the root at 0, built breadth-first. The build's `depth`
// counts the nodes split so far, not the level: once `maxDepth` nodes are
// split, every later node becomes a leaf. Children's indices are linked by
// SetChildren after the build. The query ends at the first triangle hit in the
// first leaf reached.

#include <array>
#include <string>
#include <vector>

#include "engine/math/ray.h"
#include "game/shot/meshcast/drc_bbox.h"
#include "game/shot/meshcast/drc_hit_info.h"

class DRCKDSNode {
public:
    DRCKDSNode() = default;
    DRCKDSNode(KDTriangles _triangles, DRCBBox _bbox, std::string _nodeType, std::string _nodeSide)
        : triangles(std::move(_triangles)),
          bbox(_bbox),
          nodeType(std::move(_nodeType)),
          nodeSide(std::move(_nodeSide)) {}

    // Consumes `trianglesSent` once the root is split.
    void Build(KDTriangles& trianglesSent, std::vector<DRCKDSNode>& SKDNodes, int nodeID, int depth,
               int maxDepth, int maxTrs);
    // The two halves of this node's box with their triangles; empties this node's list.
    [[nodiscard]] std::array<DRCKDSNode, 2> Split(KDTriangles& trianglesSent);
    static void SetChildren(std::vector<DRCKDSNode>& SKDNodes);
    static bool KDIntersectRay(const engine::Ray& ray, float distance, DRCHitInfo& hitInfo,
                               const std::vector<DRCKDSNode>& nodes);

public:  // index properties
    [[nodiscard]] int ParentNodeID() const noexcept { return parentID; }
    void SetParentNodeID(int value) noexcept { parentID = value; }
    [[nodiscard]] int NodeID() const noexcept { return nodeID; }
    void SetNodeID(int value) noexcept { nodeID = value; }
    [[nodiscard]] int LeftNodeID() const noexcept { return leftNodeID; }
    void SetLeftNodeID(int value) noexcept { leftNodeID = value; }
    [[nodiscard]] int RightNodeID() const noexcept { return rightNodeID; }
    void SetRightNodeID(int value) noexcept { rightNodeID = value; }

public:
    KDTriangles triangles;
    DRCBBox bbox;
    std::string nodeType;
    std::string nodeSide;
    int parentID = 0;
    int nodeID = 0;
    int leftNodeID = 0;
    int rightNodeID = 0;
};
