#pragma once
// A skinned hit mesh's triangles cut into clusters for the detection ray's
// lazy bake: runs of consecutive triangles (whole blocks of the scan, so a
// block never mixes a skinned cluster with one left unskinned), and a tree of
// runs of clusters over them, each level's runs a few of the level below's.
// Each cluster and run holds, for every skin matrix slot that
// weighs one of its vertices, the rest-space box of those vertices: a skinned
// vertex is a weighted mean of its slots' images of it, so it lies in the box
// around those boxes carried by the pose's matrices, whatever the pose. A line
// that misses that box passes through none of the cluster's triangles, so the
// cast skins and scans only the clusters it meets, in triangle order, and
// finds the full scan's hit.
//
// Built once per mesh at set-up and shared by every hit mesh cast on it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/skin_stream.h"

class SkinClusters {
public:  // set-up
    // The clusters of the mesh as it is now; none when its weights do not
    // cover its vertices, it has no bind poses or a corner is not a vertex
    // (the cast then bakes the whole body).
    [[nodiscard]] static std::shared_ptr<const SkinClusters> Make(const engine::Mesh& mesh);
    // Whether they were made from this mesh at its present versions.
    [[nodiscard]] bool IsFor(const engine::Mesh& mesh) const noexcept;

public:  // the cast
    [[nodiscard]] std::size_t ClusterCount() const noexcept { return levels.front().size(); }
    [[nodiscard]] std::size_t TriangleBegin(std::size_t cluster) const noexcept;
    [[nodiscard]] std::size_t TriangleEnd(std::size_t cluster) const noexcept;
    // Appends to `met` the clusters whose posed box the whole line O + tD
    // meets, in triangle order. `columns`: the pose's skin matrices (the
    // identity last, at the rest slot), in the space of O and D.
    void FindMet(const engine::SkinColumns* columns, engine::Vector3 O, engine::Vector3 D,
                 std::vector<std::uint32_t>& met) const;
    // Writes the skinned positions of the cluster's vertices into `out`,
    // bit for bit as the renderer's positions bake writes them.
    void SkinCluster(std::size_t cluster, const engine::SkinColumns* columns, const engine::Vector3* rest,
                     engine::Vector3* out) const noexcept;
    // The same for the vertices no triangle uses, which complete a bake.
    void SkinUnlisted(const engine::SkinColumns* columns, const engine::Vector3* rest,
                      engine::Vector3* out) const noexcept;

private:
    // A slot's rest box by corners, while a bound is made.
    struct Growing {
        std::uint32_t slot = 0;
        float lo[3] = {};
        float hi[3] = {};
    };
    // Grows the slot's box in `found` to hold `box`.
    static void Grow(std::vector<Growing>& found, const Growing& box);
    // One slot's rest-space box of the vertices it weighs, by centre and
    // half extent, and the largest size of a coordinate in it.
    struct SlotBox {
        std::uint32_t slot = 0;
        float centre[3] = {};
        float extent[3] = {};
        float reach[3] = {};
    };
    // A cluster's or a span's boxes, and how far its vertices' weights sum
    // from 1 (which moves a blend off the mean of its slots' images).
    struct Bound {
        std::uint32_t firstBox = 0;
        std::uint32_t endBox = 0;
        float slack = 0;
        bool bounded = true;  // false: weights no box can hold, always met
    };
    // The bound of the listed vertices [begin, end), their slot boxes added to `found`.
    [[nodiscard]] Bound BoundOf(const engine::Mesh& mesh, const std::vector<int>& listed, std::size_t begin,
                                std::size_t end, std::vector<Growing>& found);
    // The bound with the slot boxes of `found`.
    [[nodiscard]] Bound Finish(Bound bound, const std::vector<Growing>& found);
    struct Line;
    [[nodiscard]] bool Meets(const Bound& bound, const engine::SkinColumns* columns,
                             const Line& line) const noexcept;
    void Descend(std::size_t level, std::size_t index, const engine::SkinColumns* columns, const Line& line,
                 std::vector<std::uint32_t>& met) const;

    std::uint64_t meshId = 0;
    std::uint64_t topologyVersion = 0;
    std::uint64_t skinVersion = 0;
    std::size_t triangleCount = 0;
    // levels[0] the clusters; each further level's bound j covers bounds
    // [kFanOut·j, kFanOut·(j + 1)) of the one below; the last has at most kFanOut.
    std::vector<std::vector<Bound>> levels;
    std::vector<SlotBox> boxes;
    // Part c skins cluster c's vertices; the last part the vertices of no cluster.
    std::shared_ptr<const engine::SkinStream> stream;
};
