#pragma once
// A node of the linked triangle KD tree, built recursively: a node with at
// least MAX_TRIANGLES_PER_LEAF triangles is split in half across its box's
// longest axis until MAX_TREE_DEPTH; a triangle touching both halves is listed
// in both. The query visits the child whose box the ray enters first and stops
// at the first child whose subtree yields a hit, even when the other holds a
// nearer one. Nothing in the game builds one; it is the component's interface.

#include <memory>
#include <string>

#include "engine/math/ray.h"
#include "game/shot/meshcast/drc_bbox.h"
#include "game/shot/meshcast/drc_hit_info.h"

class DRCKDNode {
public:
    void Init(int depth, int maxTrianglePerLeaf) noexcept {
        MAX_TREE_DEPTH = depth;
        MAX_TRIANGLES_PER_LEAF = maxTrianglePerLeaf;
    }
    // Consumes the list once the root is split: the triangles move to the leaves.
    void Build(KDTriangles& trianglesSent, int depth);
    // Leaves test their triangles up to 100 units; `hitInfo` must start at "not hit yet".
    bool KDIntersectRay(const engine::Ray& ray, DRCHitInfo& hitInfo) const;

public:
    int MAX_TRIANGLES_PER_LEAF = 0;
    int MAX_TREE_DEPTH = 0;
    KDTriangles triangles;
    std::string nodeType = "child";
    DRCBBox bbox;
    std::unique_ptr<DRCKDNode> left;
    std::unique_ptr<DRCKDNode> right;
};
