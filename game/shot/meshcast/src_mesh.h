#pragma once
// The triangle-exact hit mesh of a rigid organ (brain, heart, lung) inside an
// enemy's body. Nothing is baked: every cast takes the ray into the mesh's
// local space with the renderer's full matrix and measures hits from the
// caller's world ray. Texture coordinates are interpolated, the multi-hit cast
// stops at the first hit in triangle order, and one modifier and one gold
// value stand for the whole mesh, whatever zone is asked for.

#include <memory>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "game/shot/meshcast/drcm.h"

struct ScanCandidate;

class SRCMesh : public DRCM {
public:  // set-up
    void Initialize(engine::Renderer* renderComponent, engine::Transform* rootTransform);
    void Initialize(engine::Renderer* renderComponent, engine::Transform* rootTransform,
                    std::shared_ptr<engine::Mesh> LODMesh);
    void Initialization();
    void Init(float damage, int gold) noexcept {
        damageModifier = damage;
        bonusGold = gold;
    }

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
    void GetTrianglesFromTag(int tagID, std::vector<engine::Vector3>& vertices, std::vector<int>& triangles,
                             std::vector<engine::Vector2>& uvs,
                             std::vector<engine::Vector3>& normals) override;
    float GetHitMod(HitBoxType /*hitType*/) override { return damageModifier; }
    int GetBonusGold(HitBoxType /*hitType*/) override { return bonusGold; }

public:
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<int> triangles;
    std::vector<engine::Vector2> uvs;
    float damageModifier = 0;
    int bonusGold = 0;

protected:
    void OnFirstFrame() override;

private:
    // What both single-threaded casts do before the scan; false: no hit.
    bool BeginSingleCast(const DRCRay& ray, float distance);
    // The ray into local space through the renderer's full matrix.
    void PrepareScratchRay(const DRCRay& ray);
    // Fills `hit` from a candidate when it is nearer than the hit so far;
    // the world distance is measured from the caller's origin.
    bool Accept(DRCHitInfo& hit, ScanCandidate& candidate, engine::Vector3 worldOrigin);
    // The renderer as the type the hit records name.
    [[nodiscard]] engine::Renderer* HitRenderer() const;
    [[nodiscard]] const std::vector<engine::Vector3>* MeshNormals() const;

    engine::Matrix4x4 normalMatrix{};
};
