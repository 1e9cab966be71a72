#pragma once
// Geometry: vertex positions, normals, the first UV set, triangles (three
// vertex indices each, grouped in submeshes), four bone weights per vertex,
// bind poses and blend shapes. Held by std::shared_ptr<Mesh>; a mesh is plain
// data and can be copied. Positions are in the mesh's own (local) space.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0;
    float weight1 = 0;
    float weight2 = 0;
    float weight3 = 0;
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    // A copy has the same data under a new identity (its own version stamps).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

public:  // vertex data; the setters copy (or move) the arrays in
    [[nodiscard]] const std::vector<Vector3>& vertices() const noexcept { return positions; }
    void SetVertices(std::vector<Vector3> values);
    [[nodiscard]] const std::vector<Vector3>& normals() const noexcept { return vertexNormals; }
    void SetNormals(std::vector<Vector3> values);
    [[nodiscard]] const std::vector<Vector2>& uv() const noexcept { return uv0; }
    void SetUV(std::vector<Vector2> values);
    [[nodiscard]] const std::vector<BoneWeight>& boneWeights() const noexcept { return weights; }
    void SetBoneWeights(std::vector<BoneWeight> values);
    // One per bone: the bone's world-to-local times the mesh's local-to-world, at bind time.
    [[nodiscard]] const std::vector<Matrix4x4>& bindposes() const noexcept { return bindPoses; }
    void SetBindposes(std::vector<Matrix4x4> values);
    [[nodiscard]] int vertexCount() const noexcept { return static_cast<int>(positions.size()); }

public:  // triangles
    // Every submesh's indices, in submesh order.
    [[nodiscard]] const std::vector<int>& triangles() const noexcept { return allTriangles; }
    // Replaces the whole index list with one submesh. An index outside the
    // vertices is a programmer error and throws std::invalid_argument.
    void SetTriangles(std::vector<int> indices);
    void SetTriangles(std::vector<int> indices, int submesh);
    [[nodiscard]] const std::vector<int>& GetTriangles(int submesh) const;
    [[nodiscard]] int subMeshCount() const noexcept { return static_cast<int>(submeshes.size()); }
    // Grows with empty submeshes or drops the last ones.
    void SetSubMeshCount(int count);

public:  // blend shapes: per-vertex deltas applied by weight (0..100) before skinning
    // Frames of one shape are added in increasing frame weight; a frame's
    // deltas must hold one entry per vertex (normals may be empty).
    void AddBlendShapeFrame(std::string_view shapeName, float frameWeight, std::vector<Vector3> deltaVertices,
                            std::vector<Vector3> deltaNormals = {});
    [[nodiscard]] int blendShapeCount() const noexcept { return static_cast<int>(blendShapes.size()); }
    [[nodiscard]] const std::string& GetBlendShapeName(int index) const;
    // -1 when the mesh has no shape of that name.
    [[nodiscard]] int GetBlendShapeIndex(std::string_view shapeName) const noexcept;
    void ClearBlendShapes() noexcept;
    // Adds shape `index` at `weight` into the deltas (sized to the vertex count).
    // Below the first frame the first frame's deltas scale from 0; between two
    // frames they are interpolated; above the last the last frame holds.
    void AccumulateBlendShape(int index, float weight, std::vector<Vector3>& vertexDeltas,
                              std::vector<Vector3>* normalDeltas) const;

public:  // derived data
    // Local box of the vertices; an empty mesh has a zero box at the origin.
    [[nodiscard]] const Bounds& bounds() const noexcept { return localBounds; }
    void SetBounds(const Bounds& value) noexcept { localBounds = value; }
    void RecalculateBounds() noexcept;
    // Area-weighted smooth normals from the triangles, shared vertices only
    // (split vertices stay split, as authored meshes have them).
    void RecalculateNormals();
    // Drops every array and the submeshes; the name stays.
    void Clear();

public:  // change tracking, for caches built from this mesh
    // A process-unique id and a counter bumped by every change of the
    // topology (triangles, UVs) or of the skinning data (weights, bind poses).
    [[nodiscard]] std::uint64_t id() const noexcept { return meshId; }
    [[nodiscard]] std::uint64_t topologyVersion() const noexcept { return topologyStamp; }
    [[nodiscard]] std::uint64_t skinVersion() const noexcept { return skinStamp; }

public:  // identity, recorded
    std::string name;
    int hideFlags = 0;  // HideFlags bits: run-time meshes are hidden and never saved

private:
    friend class SkinnedMeshRenderer;  // writes a bake into the arrays in place
    struct BlendShapeFrame {
        float weight;
        std::vector<Vector3> deltaVertices;
        std::vector<Vector3> deltaNormals;
    };
    struct BlendShape {
        std::string name;
        std::vector<BlendShapeFrame> frames;
    };
    void RebuildAllTriangles();
    void CheckIndices(const std::vector<int>& indices) const;
    static std::uint64_t NextId() noexcept;

    std::vector<Vector3> positions;
    std::vector<Vector3> vertexNormals;
    std::vector<Vector2> uv0;
    std::vector<BoneWeight> weights;
    std::vector<Matrix4x4> bindPoses;
    std::vector<std::vector<int>> submeshes;
    std::vector<int> allTriangles;
    std::vector<BlendShape> blendShapes;
    Bounds localBounds{};
    std::uint64_t meshId;
    std::uint64_t topologyStamp = 0;
    std::uint64_t skinStamp = 0;
    // Set by a bake into this mesh: whose topology it holds, and at which
    // versions, so that the next bake copies triangles and UVs only on change.
    struct BakeSource {
        std::uint64_t meshId = 0;
        std::uint64_t sourceTopology = 0;
        std::uint64_t ownTopology = 0;
    };
    BakeSource bakeSource;
};

}  // namespace engine
