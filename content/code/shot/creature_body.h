#pragma once
// A procedural skinned creature body: a closed tube along a spine of bones
// (tail, torso, neck, head), skinned with four weights a vertex to the bones
// nearest along the spine, its triangles tagged as body or head. Deterministic
// for a shape, so tests, benchmarks and enemy models built from it agree. The
// default shape is the size of a game body: 10,000 triangles, 40 bones.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace content {

struct CreatureShape {
    int rings = 100;         // cross-sections from tail to head
    int segments = 50;       // vertices around each ring
    int bones = 40;          // a chain along the spine, tail first
    float length = 4.0f;     // along the root's z axis
    float girth = 0.6f;      // the torso's radius
    float headShare = 0.1f;  // the last part of the body, tagged as head
    int bodyTag = 2;
    int headTag = 3;
};

struct CreatureBody {
    engine::SkinnedMeshRenderer* skin = nullptr;
    std::vector<engine::Transform*> bones;  // parents first
    std::vector<int> triangleTags;          // one per triangle
};

// Builds the bones under `root` and a skinned renderer on it, bound at the
// current pose. 2·segments·rings triangles: (rings − 1) bands and two caps.
CreatureBody BuildCreatureBody(engine::GameObject& root, const CreatureShape& shape = {});

// Bends every bone a little, differently for each `step`: a new pose in which
// every bone has moved.
void PoseCreatureBody(const CreatureBody& body, int step);

}  // namespace content
