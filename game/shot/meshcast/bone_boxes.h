#pragma once
// The triangles of a skinned hit mesh grouped by bone (the bone that weighs a
// triangle's first corner most), with a box per bone around the corners of
// its triangles in the last baked pose. A line that misses a bone's box passes
// through none of its triangles, so a scan may skip them: the triangles it
// still tests come in triangle order, as runs of consecutive triangles of one
// bone, and the candidates are those of the whole scan.
//
// The boxes are padded far beyond the rounding of the triangle test, so a
// triangle the test would take is never skipped. The one exception is a
// triangle whose plane holds the line exactly, which the volumes cannot tell
// from a hit; it has no entry point to report either.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

class BoneBoxes {
public:
    // The grouping of one cast mesh's triangles, which depends on its topology
    // and weights alone: the copies of one enemy share it.
    struct Groups;

public:  // set-up and the pose
    // The groups from the cast mesh's topology. Weights that do not cover the
    // vertices, or name no listed bone, put triangles in one extra group.
    [[nodiscard]] static std::shared_ptr<const Groups> MakeGroups(
        const std::vector<int>& triangles, const std::vector<engine::BoneWeight>& weights,
        std::size_t vertexCount, std::size_t boneCount);
    // Boxes for those groups, none fitted yet.
    void Use(std::shared_ptr<const Groups> shared);
    // Each group's box around its corners in `vertices` (the scan's vertices).
    void Fit(const std::vector<engine::Vector3>& vertices);

public:  // the scan
    // Marks the groups whose box the whole line O + tD meets, then hands
    // `onRun(begin, end)` each run of their triangles in triangle order. A run
    // answering true ends the walk.
    template <class OnRun>
    void ForEachMetRun(engine::Vector3 O, engine::Vector3 D, OnRun&& onRun) {
        if (!groups) return;
        for (std::size_t g = 0; g < met.size(); ++g) met[g] = LineMeetsBox(O, D, g) ? 1 : 0;
        for (const Run& run : groups->runs) {
            if (met[static_cast<std::size_t>(run.group)] != 0 &&
                onRun(static_cast<std::size_t>(run.begin), static_cast<std::size_t>(run.end))) {
                return;
            }
        }
    }
    [[nodiscard]] std::size_t GroupCount() const noexcept { return met.size(); }
    // Whether the ray O + tD (t >= 0, D of unit length) enters the box around
    // all the fitted boxes no farther than `distance`: a ray that does not
    // passes through none of the triangles within it. False before any fit.
    [[nodiscard]] bool RayEntersWithin(engine::Vector3 O, engine::Vector3 D, float distance) const noexcept;

public:
    struct Run {
        int begin = 0;  // triangles [begin, end), all of one group
        int end = 0;
        int group = 0;
    };
    struct Groups {
        std::vector<Run> runs;
        std::vector<int> groupStart;  // group g's vertices: groupVertices[groupStart[g], groupStart[g + 1])
        std::vector<int> groupVertices;  // each vertex once per group whose triangles use it
    };

private:
    [[nodiscard]] bool LineMeetsBox(engine::Vector3 O, engine::Vector3 D, std::size_t group) const noexcept;

    std::shared_ptr<const Groups> groups;
    std::vector<engine::Vector3> lo, hi;  // padded boxes; lo above hi: an empty group
    engine::Vector3 allLo, allHi;         // around every fitted box
    bool anyFitted = false;               // some group has triangles
    std::vector<unsigned char> met;       // per cast: the groups the line meets
};
