#pragma once
// The triangle-exact hit mesh of an enemy's animated body. A cast bakes the
// current pose (positions only, at most once per frame by default, and only
// when the ray meets the renderer's pose box; a worker cast on a pose already
// baked this frame tests the box of that bake instead), then scans the triangles of
// the bones whose box the ray meets for the nearest front-facing hit (RayCast,
// the detection ray's call) and the hits by zone tag (RayCastMultiHit, the
// shot's call), and every triangle in the three steps of the registry's
// worker cast. The detection ray, cast every physics step, bakes lazily: it
// takes the pose's bone matrices, and makes the skin matrices of, skins and
// scans only the clusters of triangles whose posed box it meets, nearest
// first (skin_clusters.h); every other cast and
// query completes that bake first, so it reads the whole pose. Holds the
// enemy's body and head modifiers and gold. Sweeps, overlaps and the bone and
// surface-point queries live in drc_mesh_queries.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/shot/meshcast/bone_boxes.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/skin_clusters.h"
#include "game/shot/resolver/hit_boxes.h"

struct ScanCandidate;

// What a hit mesh reads of its cast mesh and never changes: the rest
// vertices, triangles, UVs, weights, bind poses and the bone grouping. Made
// once per version of a mesh and shared by every hit mesh cast on it, so the
// copies of a pooled enemy set up without copying their body's arrays.
struct DRCMeshSource {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::BoneWeight> boneWeights;
    std::vector<engine::Matrix4x4> bindposes;
    std::shared_ptr<const BoneBoxes::Groups> boneGroups;
    std::shared_ptr<const SkinClusters> clusters;  // none: every bake is whole

    // The shared record of the mesh as it is now (a new one after any change).
    [[nodiscard]] static std::shared_ptr<const DRCMeshSource> Of(const engine::Mesh& mesh);
};

class DRCMesh : public DRCM {
public:  // set-up
    void Initialize(engine::Renderer* renderComponent, engine::Transform* rootTransform);
    void Initialize(engine::Renderer* renderComponent, engine::Transform* rootTransform,
                    std::shared_ptr<engine::Mesh> LODMesh);
    void Initialization();
    void Init(const HitBoxes::HitBox& bodyHitbox, const HitBoxes::HitBox& headHitbox, bool isZombie);

public:  // the pose
    // The bake: the renderer's current pose into verticesTr.
    void TransformVertices();
    [[nodiscard]] bool AABBTest(const DRCRay& ray) const;
    // The vertices the scan reads (verticesTr), every one baked: a bake the
    // detection ray left part-done is completed first.
    [[nodiscard]] const std::vector<engine::Vector3>& BakedVertices();
    [[nodiscard]] bool CanStickObjectToMesh() const noexcept { return !bones.empty(); }
    // Whether the detection cast bakes lazily where it can (by default it
    // does); for checks and benchmarks, which set it against the whole bake.
    [[nodiscard]] static bool LazyBake() noexcept;
    static void SetLazyBake(bool lazy) noexcept;

public:  // casts
    bool RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo) override;
    bool RayCastMultiHit(const DRCRay& ray, float distance, HitInfoDictionary& hitInfos) override;
    void PreProcessRCMT(const DRCRay& ray, float distance) override;
    void RayCastRCMT(const DRCRay& ray, float distance) override;
    bool PostProcessRCMT(DRCHitInfoRef& hitInfo) override;
    bool SphereCast(float radius, engine::Vector3 oldPosition, engine::Vector3 currentPosition,
                    DRCHitInfoRef& hitInfo) override;
    void PreProcessSCMT(float radius, engine::Vector3 oldPosition, engine::Vector3 currentPosition) override;
    void SphereCastMT(float radius, engine::Vector3 oldPosition, engine::Vector3 currentPosition) override;
    bool PostProcessSCMT(DRCHitInfoRef& hitInfo) override;
    void OverlapSphere(engine::Vector3 sphereCenter, float sphereRadius,
                       std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                       bool testTriangleMesh) override;
    void OverlapBox(const OBB& obb, engine::Quaternion boxOrientation,
                    std::vector<engine::Ref<DRCM>>& overlappedObject, bool includeExcludedObjects,
                    bool testTriangleMesh) override;
    bool GetClosestBone(int triangleID, engine::Vector3 baryCentriCoords, engine::Transform*& bone) override;
    bool GetPointOnSkinnedMesh(int triangleID, engine::Vector3 baryCentriCoords,
                               std::shared_ptr<DRCFace>& face) override;
    void GetTrianglesFromTag(int tagID, std::vector<engine::Vector3>& vertices, std::vector<int>& triangles,
                             std::vector<engine::Vector2>& uvs,
                             std::vector<engine::Vector3>& normals) override;
    float GetHitMod(HitBoxType hitType) override;
    int GetBonusGold(HitBoxType hitType) override;

public:  // the cast mesh's arrays (empty before the set-up)
    [[nodiscard]] const std::vector<engine::Vector3>& vertices() const noexcept { return source->vertices; }
    [[nodiscard]] const std::vector<int>& triangles() const noexcept { return source->triangles; }
    [[nodiscard]] const std::vector<engine::Vector2>& uvs() const noexcept { return source->uvs; }
    [[nodiscard]] const std::vector<engine::BoneWeight>& boneWeights() const noexcept {
        return source->boneWeights;
    }
    [[nodiscard]] const std::vector<engine::Matrix4x4>& bindposes() const noexcept {
        return source->bindposes;
    }

public:
    engine::Ref<engine::SkinnedMeshRenderer> skinRenderer;
    std::vector<engine::Ref<engine::Transform>> bones;
    std::shared_ptr<engine::Mesh> origMesh;
    bool usesBlendShapes = false;
    engine::Matrix4x4 transfomMatrix{};
    float headDamageModifier = 0;
    int headGoldBonus = 0;
    float bodyDamageModifier = 0;
    int bodyGoldBonus = 0;

protected:
    void OnFirstFrame() override;

private:
    // The object matrix M of a cast (renderer matrix with blend shapes, else
    // position and rotation at unit scale).
    [[nodiscard]] engine::Matrix4x4 ObjectMatrix() const;
    // Bakes when the rule says so: always without transform-once, else once a
    // frame. Lazily: only the pose's matrices are taken (TakePose); else a
    // lazy bake of the frame is completed. `afterBounds`: the renderer's
    // bounds were read just before, with nothing moved since.
    void ApplyBakeRule(bool lazily = false, bool afterBounds = false);
    // The whole bake of the current pose, when it changed (TransformVertices
    // without the reset of the frame's flag).
    void BakeWholePose();
    // The frame's bake flag goes down at the end of the frame.
    void ScheduleTransformReset();
    // Whether the detection ray may bake lazily: ray mode, no LOD mesh, no
    // blend shape weights, clusters made from the renderer's mesh as it is.
    [[nodiscard]] bool CanBakeLazily() const;
    // The lazy bake: the pose's matrices, no vertex yet.
    void TakePose(bool afterBounds = false);
    // Skins what a lazy bake left, from the matrices it took: the bits of a whole bake of that pose.
    void CompleteBake();
    // This frame's bake stands for the cast (the rule bakes no more) and its
    // bone boxes are fitted.
    [[nodiscard]] bool ReusesFittedBake() const noexcept;
    // The ray matrices of the last ray-mode cast still stand for the mesh's
    // transform (always, in mesh mode). Main thread only.
    [[nodiscard]] bool RayMatrixCurrent() const;
    // The scratch ray into mesh space (ray mode), with M and its normal matrix.
    void PrepareScratchRay(const DRCRay& ray);
    // A candidate carried back to world space: point, normal, world distance.
    void ToWorld(ScanCandidate& candidate, float& d) const;
    void FillHit(DRCHitInfo& hit, const ScanCandidate& candidate, float d);
    // The scan of the main-thread casts: the triangles of the bones whose box
    // the scratch ray meets, in triangle order (boxes fitted to the bake first).
    template <class OnCandidate>
    void ScanMetBones(OnCandidate&& onCandidate);
    // The same scan over a lazy bake: the clusters whose posed box the
    // scratch ray meets, each skinned first, nearest entry first, until the
    // rest enter past `nearest` (the ray parameter of the nearest candidate
    // so far, which onCandidate keeps).
    template <class OnCandidate>
    void ScanMetClusters(OnCandidate&& onCandidate, const float& nearest);

    std::shared_ptr<const DRCMeshSource> source = Empty();
    std::vector<engine::Vector3> verticesTr;
    // Makes the skin matrices of the slots the cluster's skinning reads that the pose has not made yet.
    void MakeColumnsOf(std::size_t cluster);
    // A lazy bake: verticesTr holds the pose of takenPose only in the clusters
    // stamped with this pose's number; of its skin matrices, those of the
    // slots stamped alike are made.
    bool bakePending = false;
    engine::SkinnedMeshRenderer::BonePose takenPose;
    std::vector<engine::SkinColumns> pendingColumns;
    std::vector<std::uint32_t> columnPose;  // per slot: the pose number its column was made at
    std::uint32_t pendingPose = 0;
    std::vector<std::uint32_t> clusterPose;  // per cluster: the pose number it was skinned at
    SkinClusters::MetWalk metWalk;           // per cast: the clusters the ray meets
    [[nodiscard]] static std::shared_ptr<const DRCMeshSource> Empty();

    engine::Matrix4x4 normalMatrix{};  // inverse of M's transpose, for the cast in flight
    // M and its inverse as the last ray-mode cast made them, and the world
    // stamp of the transform M was made from (0: none yet).
    engine::Matrix4x4 rayMatrix{};
    engine::Matrix4x4 rayInverse{};
    std::uint64_t rayMatrixStamp = 0;
    bool rayMatrixOfRenderer = false;  // M was the renderer's matrix (blend shapes)
    BoneBoxes boneBoxes;               // the main-thread casts' groups of triangles by bone
    bool boneBoxesFitted = false;      // the boxes are those of verticesTr as it is
    // What verticesTr was baked from, so that an unchanged pose is not baked again.
    engine::SkinnedMeshRenderer::BakedPose bakedPose;
    bool bakedInMeshMode = false;
    // The worker cast's pre-step was left to the worker step (a bake that
    // stands, matrices that stand).
    bool preStepOnWorker = false;
};
