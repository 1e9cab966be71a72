#pragma once
// A skinned mesh's bone weights laid out for the position blend, built once
// per mesh and weights: each vertex is listed once, by how many of its four
// slots blend, with those slots resolved to skin matrix indices.
//
// The blend of a vertex is the weighted sum of its slots' skin matrices in
// slot order, started at +0, then applied to the rest position:
//     B = (((0 + w0·M0) + w1·M1) + w2·M2) + w3·M3,  p' = ((B₀·x + B₁·y) + B₂·z) + B₃
// (Bc the blend's column c) where a slot of weight 0 or of a bone past the
// bind poses reads the identity at the rest slot (and a destroyed bone's own
// slot holds the identity). Such a running sum is never -0, so a term of
// weight 0 (a product ±0 of the finite identity) leaves it bit for bit as it
// was: the stream leaves those slots out. A single slot of weight 1 blends
// to its matrix plus +0, which the skin columns already hold, so those
// vertices cost only the point transform. Vertices whose weights sum to 0
// keep their rest position.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace engine {

// One skin matrix by column (x, y, z, 0 in each), every entry plus +0 (so no
// -0 is left: the blend's sums absorb the sign of a zero anyway).
struct alignas(16) SkinColumns {
    float column[4][4];
};

class SkinStream {
public:
    // The stream of the mesh's weights as they are now, with `restSlot` the
    // index of the identity past the bind poses; one per mesh, shared by every
    // renderer that skins it (main thread only, as every bake).
    [[nodiscard]] static std::shared_ptr<const SkinStream> Of(const Mesh& mesh, std::size_t restSlot);
    // A stream of the listed vertices only, part by part: part p lists
    // `vertices[partStart[p], partStart[p + 1])` (a vertex may be listed in
    // several parts). Not shared: its maker keeps it with the mesh's other
    // laid-out data.
    [[nodiscard]] static std::shared_ptr<const SkinStream> OfParts(const Mesh& mesh, std::size_t restSlot,
                                                                   const std::vector<int>& partStart,
                                                                   const std::vector<int>& vertices);
    // Whether the stream was laid out from this mesh at this skin version
    // and rest slot.
    [[nodiscard]] bool IsFor(const Mesh& mesh, std::size_t restSlot) const noexcept;
    // Writes every vertex's skinned position: `columns` indexed by slot, the
    // rest slot the identity; `rest` and `out` one entry per vertex.
    void Skin(const SkinColumns* columns, const Vector3* rest, Vector3* out) const noexcept;
    // Skin for the vertices of one part alone, with the same bits.
    void SkinPart(std::size_t part, const SkinColumns* columns, const Vector3* rest,
                  Vector3* out) const noexcept;
    [[nodiscard]] std::size_t PartCount() const noexcept { return parts.size() - 1; }

    // Whether Skin blends two vertices a step in eight lanes (AVX2, chosen at
    // run time where the processor has it) or one in four (every target);
    // both give the same bits. For checks and benchmarks: the wide blend is
    // refused (false) where the processor lacks it.
    [[nodiscard]] static bool WideBlend() noexcept;
    static bool SetWideBlend(bool wide) noexcept;

private:
    void Build(const Mesh& mesh, std::size_t restSlot);
    void Add(const BoneWeight& w, std::uint32_t vertex, std::size_t restSlot);
    // Where each part starts in each list (the lists hold the parts in order).
    struct PartStart {
        std::uint32_t atRest = 0, rigid = 0, one = 0, two = 0, three = 0, four = 0;
    };
    void EndPart();
    void SkinBetween(const PartStart& from, const PartStart& to, const SkinColumns* columns,
                     const Vector3* rest, Vector3* out) const noexcept;

    template <std::size_t K>
    struct Influenced {
        std::uint32_t vertex;
        std::array<std::uint32_t, K> slot;
        std::array<float, K> weight;
    };
    struct Rigid {
        std::uint32_t vertex;
        std::uint32_t slot;
    };

    std::uint64_t builtMesh = 0;
    std::uint64_t builtSkinVersion = 0;
    std::size_t builtVertices = 0;
    std::size_t builtRestSlot = 0;
    std::vector<std::uint32_t> atRest;  // weights summing to 0
    std::vector<Rigid> rigid;           // one slot of weight 1
    std::vector<Influenced<1>> one;
    std::vector<Influenced<2>> two;
    std::vector<Influenced<3>> three;
    std::vector<Influenced<4>> four;
    std::vector<PartStart> parts{PartStart{}};  // one more than the parts: the end of the last
};

}  // namespace engine
