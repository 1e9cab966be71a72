#pragma once
// The procedural body of an enemy: a skeleton of 25 bones (spine, neck, head,
// tail and four legs of three bones) and a skinned mesh of tubes around the
// bones, about 10,000 triangles. Deterministic from the enemy id, which
// scales the proportions; the mesh is made once per id and shared.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"

namespace content {

struct EnemySkeleton {
    std::vector<engine::Ref<engine::Transform>> bones;  // in the mesh's bone order
    engine::Transform* root = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* chest = nullptr;  // the last spine bone
};

// Builds the bones under `parent`, in the pose the mesh was bound in.
EnemySkeleton BuildEnemySkeleton(engine::Transform& parent, int enemyID);
// The shared body mesh of that enemy id, bound to the skeleton's bind pose.
std::shared_ptr<engine::Mesh> EnemyBodyMesh(int enemyID);

}  // namespace content
