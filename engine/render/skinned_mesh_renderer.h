#pragma once
// A mesh deformed by bones: linear-blend skinning with four weights per vertex.
//
// Space of a bake: BakeMesh writes the current pose in this renderer's LOCAL
// space (its transform's world-to-local, scale included):
//     v_local = worldToLocal × Σ wᵢ · (bone_i.localToWorld × bindpose_i) × v
// so a baked vertex goes to world space through localToWorldMatrix().
// Normals go through the same matrices' linear part and are renormalised
// (exact for rotations and uniform scales). Blend shapes apply first, at the
// weights set on this renderer.
//
// Bones are held as handles: a bone the renderer lacks (destroyed, missing
// from bones(), or an index past the bind poses) holds its share of each
// vertex at the rest pose (as if that bone had not moved since binding). A mesh without bone
// weights or bind poses bakes as its rest pose.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/skin_stream.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
public:  // set-up
    [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const noexcept { return meshRef; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    [[nodiscard]] const std::vector<Ref<Transform>>& bones() const noexcept { return boneRefs; }
    void SetBones(std::vector<Ref<Transform>> values);
    [[nodiscard]] Transform* rootBone() const noexcept { return rootRef.Get(); }
    void SetRootBone(Transform* value) noexcept { rootRef = value; }
    // Recorded; bounds follow the pose whether or not this is set.
    bool updateWhenOffscreen = false;

public:  // blend shapes, weights 0..100 by shape index of the shared mesh
    [[nodiscard]] float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

public:  // the pose
    // Writes the current pose into `out`: vertices and normals in this
    // renderer's local space; triangles, UVs, submeshes from the shared mesh.
    // Baking again into the same mesh allocates nothing: the arrays are
    // rewritten in place and the topology is copied only when it changed.
    void BakeMesh(Mesh& out);
    // Only the vertex positions of the same bake, bit for bit as BakeMesh
    // writes them, into `out` (resized, then rewritten in place): what a hit
    // test reads, without the normals, topology and bounds it never looks at.
    void BakeVertices(std::vector<Vector3>& out);
    // What a positions bake was made from, kept by its caller beside the baked array.
    struct BakedPose {
        std::uint64_t meshId = 0;
        std::uint64_t topologyVersion = 0;
        std::uint64_t skinVersion = 0;
        std::uint64_t shapeStamp = 0;
        std::vector<std::array<float, 12>> matrices;  // the skin matrices, compared bit for bit
    };
    // BakeVertices, unless `last` shows that `out` (as that bake left it)
    // already holds this pose: the same mesh at the same versions, the same
    // blend weights and the same skin matrices. Answers whether it baked;
    // `last` then describes the new bake. Costs a world stamp read per bone
    // when nothing moved, not a pass over the vertices.
    bool BakeVerticesOnChange(std::vector<Vector3>& out, BakedPose& last);
    // What the skin matrices and the pose box are made from: the mesh at its
    // versions, the renderer's and each bone's world stamp (0 for a missing
    // bone). A stamp is unique to one rebuild of one transform's matrix.
    struct PoseKey {
        std::uint64_t meshId = 0;
        std::uint64_t skinVersion = 0;
        std::uint64_t shapeStamp = 0;
        std::uint64_t own = 0;
        std::vector<std::uint64_t> bones;
        [[nodiscard]] bool operator==(const PoseKey&) const = default;
    };
    // A pose as its bones place it, for a caller that skins only the vertices
    // it reads (through a stream of its own over this mesh) and makes only
    // the skin matrices those read (SkinColumnsOf). Kept by the caller, so a
    // later move of the bones leaves it as it was taken.
    struct BonePose {
        PoseKey key;
        std::uint64_t topologyVersion = 0;
        std::size_t bakedCount = 0;
        Matrix4x4 localToWorld{};  // the renderer's
        Matrix4x4 worldToLocal{};
        std::vector<Matrix4x4> boneWorlds;    // one a bind pose
        std::vector<std::uint8_t> boneAlive;  // 0: no bone, its slot reads the identity
    };
    // Takes the current pose into `last` unless `last` already holds it (the
    // same mesh at the same versions, blend weights and world stamps, for a
    // bake of `bakedCount` vertices); answers whether it took it. Costs a
    // world stamp read per bone when nothing moved.
    bool BonePoseOnChange(std::size_t bakedCount, BonePose& last);
    // The same right after a bounds() read, with nothing moved since: the
    // bones as that read found them, without reading their stamps again.
    bool BonePoseOnChangeAfterBounds(std::size_t bakedCount, BonePose& last);
    // Skin matrix `slot` of a taken pose by column, bit for bit the one the
    // positions bake of that pose blends (the identity past the bind poses
    // and for a missing bone).
    [[nodiscard]] static SkinColumns SkinColumnsOf(const BonePose& pose, const Mesh& mesh,
                                                   std::size_t slot) noexcept;
    // Whether some blend shape weight is set: the bake then starts from morphed vertices.
    [[nodiscard]] bool HasBlendShapeWeights() const noexcept { return HasShapeWeights(); }
    // The box around the current pose in this renderer's local space. Each
    // bone keeps a bind-space box of the vertices it weighs; the pose box is
    // the union of those boxes carried by their bones, so it holds every
    // skinned vertex and follows the limbs.
    [[nodiscard]] Bounds localBounds() const;
    // The same union carried straight into world space (so no looser than
    // the local box).
    [[nodiscard]] Bounds bounds() const override;

private:
    // Skin matrix of bone i in the renderer's local space:
    // worldToLocal × bone.localToWorld × bindpose_i, identity for a missing bone.
    void ComputeSkinMatrices();
    // The bones' world matrices (each kept by its transform until it moves);
    // `resolved`: boneScratch already holds each bone as it is now.
    void ComputeBoneWorlds(bool resolved = false) const;
    // Brings `key` up to now; answers whether anything in it changed. Each
    // bone as it is now goes to `resolved[i]` when given (null if missing).
    bool RefreshPoseKey(PoseKey& key, Transform** resolved = nullptr) const;
    // BonePoseOnChange, with the bones' stamps and handles read by a bounds() read just before.
    bool TakeBonePose(std::size_t bakedCount, BonePose& last, bool afterBounds);
    // Whether `last` describes the pose of the skin matrices as they are, for `bakedCount` vertices.
    [[nodiscard]] bool IsBakedPose(std::size_t bakedCount, const BakedPose& last) const noexcept;
    void RecordBakedPose(BakedPose& last) const;
    // Writes the skinned positions of `rest` into `out` (sized alike).
    void SkinPositions(const Mesh& mesh, const std::vector<Vector3>& rest, Vector3* out);
    // The vertices (and normals) before skinning: the rest pose, or the rest
    // pose plus the weighted blend shapes when any weight is set.
    [[nodiscard]] const std::vector<Vector3>& SourceVertices(const Mesh& mesh);
    [[nodiscard]] const std::vector<Vector3>& SourceNormals(const Mesh& mesh);
    [[nodiscard]] bool HasShapeWeights() const noexcept;
    void RefreshBoneBoxes() const;
    // The pose box carried into a space: `space` × world; null for world space.
    [[nodiscard]] Bounds PoseBox(const Matrix4x4* space, bool resolved = false) const;
    static void CopyTopology(const Mesh& from, Mesh& to);

    std::shared_ptr<Mesh> meshRef;
    std::vector<Ref<Transform>> boneRefs;
    Ref<Transform> rootRef;
    std::vector<float> shapeWeights;
    std::uint64_t shapeStamp = 0;  // bumped by every weight change

    // Scratch kept between bakes so that the hot path does not allocate.
    // Affine 3 × 4 parts, row after row; one identity past the bind poses
    // stands in for every bone the renderer lacks and every unused slot.
    std::vector<std::array<float, 12>> skinMatrices;
    // The same matrices by column, for the position blend, and the mesh's
    // weights laid out for it.
    std::vector<SkinColumns> skinColumns;
    std::shared_ptr<const SkinStream> skinStream;
    PoseKey skinKey;  // what skinMatrices hold
    mutable std::vector<Transform*> boneScratch;
    mutable std::vector<Matrix4x4> boneWorlds;
    // The key boneWorlds were last made under, when it is still that key's
    // (null otherwise): the skin matrices then take them as they are.
    mutable const PoseKey* boneWorldsKey = nullptr;
    std::vector<Vector3> morphedVertices;
    std::vector<Vector3> morphedNormals;

    // Bind-space boxes for the bounds, rebuilt when the mesh or the weights change.
    struct BoneBox {
        Bounds box;
        bool used = false;  // some vertex weighs this bone
    };
    mutable std::vector<BoneBox> boneBoxes;  // each in its bone's bind space
    mutable BoneBox restBox;                 // vertices no bone moves, in mesh space
    mutable std::uint64_t boxesMesh = 0;
    mutable std::uint64_t boxesSkinVersion = 0;
    mutable std::uint64_t boxesShapeStamp = 0;
    // The world pose box of bounds(), and what it was made from.
    mutable Bounds worldBox{};
    mutable PoseKey worldBoxKey;
};

}  // namespace engine
