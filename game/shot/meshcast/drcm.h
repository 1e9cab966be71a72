#pragma once
// The base of every mesh the mesh ray cast hits with triangle precision: the
// configuration, per-cast state and cast steps (attach, box stages, hand-over)
// the skinned body (DRCMesh) and the rigid organ (SRCMesh) share, the link to
// the enemy and its hit zone, registration with the registry (DRCS), the
// table of cast operations the registry and the shot resolver call, and the
// static geometry the casts are built from.
//
// Threads: engine objects are changed only on the main thread (pre-steps,
// post-steps, single-threaded casts); a worker step writes only its own
// mesh's arrays and scratch record. While the workers run, the main thread
// waits for them, so a worker step may read engine objects (a handle, a
// matrix already built) but never rebuild or move one. The base itself hits
// nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/shot/hit_box_type.h"
#include "game/shot/meshcast/drc_face.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"
#include "game/shot/meshcast/hit_info_dictionary.h"
#include "game/shot/meshcast/obb.h"
#include "game/shot/meshcast/object_memory.h"
#include "game/shot/meshcast/triangle_blocks.h"

class NavPointEnemyController;
struct SweepContact;

// Where a cast meets the triangles: the ray taken into the mesh's space, or
// the baked vertices taken into world space.
enum class WhatToTransform { ray = 0, mesh = 1 };

// The triangle tag every cast skips.
inline constexpr int kSkippedTriangleTag = 1;

class DRCM : public engine::Component {
public:  // the cast operations, in their fixed order
    virtual void PreProcessRCMT(const DRCRay& ray, float distance);
    virtual void RayCastRCMT(const DRCRay& ray, float distance);
    virtual bool PostProcessRCMT(DRCHitInfoRef& hitInfo);
    virtual void PreProcessSCMT(float radius, engine::Vector3 oldPosition, engine::Vector3 currentPosition);
    virtual void SphereCastMT(float radius, engine::Vector3 oldPosition, engine::Vector3 currentPosition);
    virtual bool PostProcessSCMT(DRCHitInfoRef& hitInfo);
    virtual bool RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo);
    virtual bool RayCastMultiHit(const DRCRay& ray, float distance, HitInfoDictionary& hitInfos);
    virtual bool SphereCast(float radius, engine::Vector3 oldPosition, engine::Vector3 currentPosition,
                            DRCHitInfoRef& hitInfo);
    virtual void OverlapSphere(engine::Vector3 sphereCenter, float sphereRadius,
                               std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                               bool testTriangleMesh);
    virtual void OverlapBox(const OBB& obb, engine::Quaternion boxOrientation,
                            std::vector<engine::Ref<DRCM>>& overlappedObject, bool includeExcludedObjects,
                            bool testTriangleMesh);
    virtual bool GetClosestBone(int triangleID, engine::Vector3 baryCentriCoords, engine::Transform*& bone);
    virtual bool GetPointOnSkinnedMesh(int triangleID, engine::Vector3 baryCentriCoords,
                                       std::shared_ptr<DRCFace>& face);
    // The sub-mesh of the triangles carrying a tag; the base gives four empty results.
    virtual void GetTrianglesFromTag(int tagID, std::vector<engine::Vector3>& vertices,
                                     std::vector<int>& triangles, std::vector<engine::Vector2>& uvs,
                                     std::vector<engine::Vector3>& normals);
    virtual float GetHitMod(HitBoxType hitType);
    virtual int GetBonusGold(HitBoxType hitType);

public:  // properties
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept { return bActiveAndEnabled; }
    void SetIsActiveAndEnabled(bool value) noexcept { bActiveAndEnabled = value; }
    [[nodiscard]] bool ToProcess() const noexcept { return toProcess; }
    void SetToProcess(bool value) noexcept { toProcess = value; }
    [[nodiscard]] bool TestAABB() const noexcept { return aabbIntersectionTest; }
    void SetTestAABB(bool value) noexcept { aabbIntersectionTest = value; }
    [[nodiscard]] bool TransformOnce() const noexcept { return bTransformOnce; }
    void SetTransformOnce(bool value) noexcept { bTransformOnce = value; }
    [[nodiscard]] WhatToTransform whatToTransform() const noexcept { return transformThe; }
    void SetWhatToTransform(WhatToTransform value) noexcept { transformThe = value; }
    [[nodiscard]] const std::vector<int>& TrianglesTags() const noexcept { return trianglesTags; }
    // Only meshes (skinned or rigid) take a tag list.
    void SetTrianglesTags(std::vector<int> tags);

    // The mesh's own object and its root both active: what the registry's
    // plain casts test before casting.
    [[nodiscard]] bool IsLiveInScene() const noexcept;

public:  // commands
    void ExcludeObject(bool exclude) noexcept { excludeFromSystem = exclude; }
    // Destroys this component, which takes it out of the registry.
    void RemoveComponent();

public:  // the primitives of the casts
    // Front faces only, single precision, hit at most `distance` away.
    [[nodiscard]] static bool RayTriangleIntersect(const DRCRay& ray, engine::Vector3 v0, engine::Vector3 v1,
                                                   engine::Vector3 v2, float distance) noexcept;
    // True at once for an origin in or on the sphere.
    [[nodiscard]] static bool RaySphereIntersect(const DRCRay& ray, engine::Vector3 center, float radius,
                                                 float distance) noexcept;
    // The point of the ray's line nearest `hitPoint`; not clamped to the half-line.
    [[nodiscard]] static engine::Vector3 ClosestPointToRay(engine::Vector3 hitPoint,
                                                           const engine::Ray& ray) noexcept;
    // Weights of a, b, c for `I`; keeps its working values in this mesh's fields.
    void Barycentric(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 I,
                     engine::Vector3& barycentric) noexcept;

public:  // geometry of the sweeps and overlaps (drcm_geometry.cpp)
    [[nodiscard]] static bool OverlapOBBOBB(const OBB& a, const OBB& b) noexcept;
    [[nodiscard]] static bool AABBIntersectTriangle(engine::Bounds bounds, engine::Vector3 p0,
                                                    engine::Vector3 p1, engine::Vector3 p2) noexcept;
    static void ClosestPointToTriangle(engine::Vector3 sourcePoint, engine::Vector3 p0, engine::Vector3 p1,
                                       engine::Vector3 p2, engine::Vector3& hitPoint) noexcept;
    static void ClosestPointToTriangle2(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b,
                                        engine::Vector3 c, engine::Vector3& hitPoint) noexcept;
    [[nodiscard]] static bool AABBSweptSphereIntersect(float radius, engine::Vector3 C0, engine::Vector3 C1,
                                                       engine::Bounds b, engine::Vector3& hitPoint) noexcept;

public:  // scene configuration and state
    bool excludeFromSystem = false;
    WhatToTransform transformThe = WhatToTransform::ray;
    bool bTransformOnce = true;
    bool bTransformed = false;
    ObjectType objectType = ObjectType::SkinnedMesh;
    bool useLODMesh = false;
    std::shared_ptr<engine::Mesh> LODMesh;
    engine::Ref<engine::Renderer> renderComponent;
    engine::Ref<engine::Transform> rootTransform;
    bool initialized = false;
    std::string drcTag;
    std::string DRCGroupID = "default";
    bool toProcess = false;
    std::vector<int> trianglesTags;
    bool bHasUVs = false;
    bool aabbIntersectionTest = true;
    ObjectMemoryRef oM;
    bool bActiveAndEnabled = true;
    engine::Vector3 v0, v1, v2;
    float d00 = 0, d01 = 0, d11 = 0, d20 = 0, d21 = 0, denom = 0;
    HitBoxType hitboxType = HitBoxType::Any;
    engine::Ref<NavPointEnemyController> enemyController;
    // The triangle scan's copy of the corners, this mesh's own (worker-safe);
    // marked stale whenever the scanned vertices change.
    TriangleBlocks scanBlocks;

protected:
    void OnConstruct() override;
    void OnActivated() override { bActiveAndEnabled = true; }
    void OnDeactivated() override { bActiveAndEnabled = false; }
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;
    // Clears bTransformed at the end of the frame, so the next frame bakes again.
    engine::Routine ResetTransform();

protected:  // the steps the skinned and rigid meshes' casts share
    // Takes the renderer and root, with a zero tag for each triangle of `tagged`.
    void Attach(engine::Renderer* renderer, engine::Transform* root, const engine::Mesh* tagged);
    // The same for casts on a mesh of lower detail than the renderer draws.
    void AttachLOD(engine::Renderer* renderer, engine::Transform* root, std::shared_ptr<engine::Mesh> lod);
    // The ray's pre-test on `box`, the renderer's world box: the entry
    // distance goes to the scratch record, and must be within `distance`.
    [[nodiscard]] bool PassesBoxTest(const engine::Bounds& box, const DRCRay& ray, float distance) const;
    // The opening of a worker ray cast's main-thread step: nothing to process
    // yet, and false for a mesh that takes no part; else a fresh scratch record.
    bool BeginWorkerRayCast();
    // What a sweep tests first: the mesh takes part and, when asked, the
    // swept sphere meets the renderer's world box.
    [[nodiscard]] bool SweepPassesBoxTest(float radius, engine::Vector3 oldPosition,
                                          engine::Vector3 currentPosition) const;
    // The box stages of the overlaps, on the renderer's world box; false for
    // a mesh that takes no part.
    [[nodiscard]] bool SpherePassesBoxTest(engine::Vector3 sphereCenter, float sphereRadius,
                                           bool includeExcludedObjects) const;
    [[nodiscard]] bool BoxPassesBoxTest(const OBB& obb, bool includeExcludedObjects) const;
    // A worker sweep's record of a contact already in world space; the scene
    // fields wait for the main-thread step.
    void FillSweepHit(DRCHitInfo& hit, const SweepContact& contact, int triangle);
    // The main-thread step after a worker cast: the scene fields of what the
    // worker found, then the record to the caller. False when it found nothing.
    bool HandOverHit(DRCHitInfoRef& hitInfo, engine::Renderer* renderer);
    // The scene fields of a hit record (object, shape, renderer, the tag name
    // of its triangle): handles and a name read from still objects, so a
    // worker step may fill them in while the main thread waits.
    void CompleteHit(DRCHitInfo& hit, engine::Renderer* renderer) const;
    // The triangles tagged tagID as a mesh of their own, corners from `corners`.
    void CollectTaggedTriangles(int tagID, const std::vector<engine::Vector3>& corners,
                                const std::vector<int>& triangles, const std::vector<engine::Vector2>& uvs,
                                const std::vector<engine::Vector3>* meshNormals,
                                std::vector<engine::Vector3>& outVertices, std::vector<int>& outTriangles,
                                std::vector<engine::Vector2>& outUvs,
                                std::vector<engine::Vector3>& outNormals) const;
};
