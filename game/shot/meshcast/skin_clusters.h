#pragma once
// A skinned hit mesh's triangles cut into clusters for the detection ray's
// lazy bake: runs of consecutive triangles (whole blocks of the scan, so a
// block never mixes a skinned cluster with one left unskinned), and a tree of
// runs of clusters over them, each level's runs a few of the level below's.
// Each cluster and run holds, for every skin matrix slot that
// weighs one of its vertices, the box of those vertices in that slot's bind
// space (the rest slot's in rest space): a skinned vertex is a weighted mean
// of its slots' images of it, so it lies in the box around those boxes
// carried by the bones' world matrices (the rest slot's by the renderer's),
// whatever the pose; the cast carries them into a frame whose third axis is
// the line, where that box is the tightest. A line that misses it passes through
// none of the cluster's triangles, so the cast tests the boxes before it makes
// any skin matrix, then makes those of the clusters it meets alone, skins and
// scans those nearest entry first (each cluster's triangles in order), stops
// where the rest enter past its nearest candidate, and finds the full scan's
// hit (the nearest, the first in triangle order among equals).
//
// Built once per mesh at set-up and shared by every hit mesh cast on it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/skin_stream.h"
#include "engine/render/skinned_mesh_renderer.h"

struct SkinClusterCarry;  // the walk's box carry, built for each processor it runs on

class SkinClusters {
    friend struct SkinClusterCarry;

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
    // The clusters whose posed box the whole line meets, nearest entry
    // first. The caller's, kept between casts so that it allocates nothing.
    class MetWalk {
    private:
        friend class SkinClusters;
        friend struct SkinClusterCarry;
        struct Entry {
            double enter;
            std::uint32_t level;
            std::uint32_t index;
        };
        static bool Later(const Entry& a, const Entry& b) noexcept { return a.enter > b.enter; }
        // A slot's matrix carried into the line's frame (lanes: two axes
        // across the line, then along it, from its origin in the world) by
        // column, and the absolute values of its linear part's columns. In
        // that frame the line is the third axis, so a box it meets holds 0
        // in the first two lanes, and it enters where the third lane starts.
        struct Carry {
            alignas(16) float column[4][4];
            alignas(16) float magnitude[3][4];
        };
        // Slot by slot, the rest slot last (the renderer's matrix, which
        // carries the rest pose out of the renderer's space).
        std::vector<Carry> slots;
        // The largest sums of the absolute values of a slot's linear part and
        // of its shift (what bounds the size of the terms of a point it
        // carries), over the slots whose sums are not NaN.
        float linearMost = 0;
        float shiftMost = 0;
        // The size of the coordinates the line was carried with: its
        // rounding there is a share of it.
        float scale = 0;
        // The renderer's line parameter per unit along the world line.
        double perLength = 0;
        // A line with no direction or not finite: every bound is met.
        bool everywhere = false;
        std::vector<Entry> queue;  // a heap, the nearest entry on top
    };
    // Starts a walk of the line O + tD (O and D in the renderer's space); the
    // boxes are carried into the line's frame by the pose's world matrices
    // (a missing bone's share stays at rest, where no box of its bind space
    // holds it, so every bound it is in is met).
    void StartWalk(const engine::SkinnedMeshRenderer::BonePose& pose, engine::Vector3 O, engine::Vector3 D,
                   MetWalk& walk) const;
    // The next cluster of the walk the line enters at t <= `farthest`, which
    // may only shrink along a walk; false when none is left.
    [[nodiscard]] bool NextMet(MetWalk& walk, double farthest, std::uint32_t& cluster) const;
    // The skin matrix slots the cluster's skinning reads (the rest slot among them).
    [[nodiscard]] std::span<const std::uint32_t> SlotsOf(std::size_t cluster) const noexcept;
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
    // One slot's box of the vertices it weighs (in its bind space), by
    // centre and half extent.
    struct SlotBox {
        std::uint32_t slot = 0;
        float centre[3] = {};
        float extent[3] = {};
    };
    // A cluster's or a span's boxes, the sum of the largest sizes of a
    // coordinate in each, and how far its vertices' weights sum from 1
    // (which moves a blend off the mean of its slots' images).
    struct Bound {
        std::uint32_t firstBox = 0;
        std::uint32_t endBox = 0;
        float reach = 0;
        float slack = 0;
        bool bounded = true;  // false: weights no box can hold, always met
    };
    // The bound of the listed vertices [begin, end), their slot boxes added to `found`.
    [[nodiscard]] Bound BoundOf(const engine::Mesh& mesh, const std::vector<int>& listed, std::size_t begin,
                                std::size_t end, std::vector<Growing>& found);
    // The bound with the slot boxes of `found`.
    [[nodiscard]] Bound Finish(Bound bound, const std::vector<Growing>& found);
    // A bound's slot boxes carried into the line's frame: the corners of
    // their union and the sum of their centres' lanes (not finite when a
    // matrix that carried one is not).
    struct Carried {
        alignas(16) float low[4];
        alignas(16) float high[4];
        float seen;
    };
    // Carries the bounds [begin, end) of a level, each into `out`.
    void CarryBounds(const MetWalk& walk, std::size_t level, std::size_t begin, std::size_t end,
                     Carried* out) const noexcept;
    // Whether the line meets the bound's carried box, and where it enters it
    // (from the start for a bound no box holds).
    [[nodiscard]] bool Meets(const Bound& bound, const MetWalk& walk, const Carried& carried,
                             double& enter) const noexcept;
    // Queues the bounds [begin, end) of a level the line meets at t <= `farthest`.
    void Offer(MetWalk& walk, std::size_t level, std::size_t begin, std::size_t end, double farthest) const;

    std::uint64_t meshId = 0;
    std::uint64_t topologyVersion = 0;
    std::uint64_t skinVersion = 0;
    std::size_t triangleCount = 0;
    // levels[0] the clusters; each further level's bound j covers bounds
    // [kFanOut·j, kFanOut·(j + 1)) of the one below; the last has at most
    // 2·kFanOut (a level of fewer runs would cover most of the body and be met).
    std::vector<std::vector<Bound>> levels;
    std::vector<SlotBox> boxes;
    // Cluster c's slots: clusterSlots[clusterSlotStart[c], clusterSlotStart[c + 1]).
    std::vector<std::uint32_t> clusterSlots;
    std::vector<std::uint32_t> clusterSlotStart;
    // Part c skins cluster c's vertices; the last part the vertices of no cluster.
    std::shared_ptr<const engine::SkinStream> stream;
};
