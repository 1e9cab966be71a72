#include "game/shot/meshcast/drc_mesh.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/core/game_object.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/triangle_scan.h"

using engine::Matrix4x4;
using engine::Vector3;

namespace {
// How far past the nearest candidate's ray parameter, relative to it, a
// cluster may start and still hold a nearer one: far above the rounding of
// the parameter, far below the gap between two layers of a body.
constexpr double kNearestMargin = 1e-3;
}  // namespace

// ---------------------------------------------------------------- set-up

void DRCMesh::OnFirstFrame() {
    if (!initialized) Initialization();
    if (!initialized) return;
    DRCS::Add(this);
}

void DRCMesh::Initialize(engine::Renderer* renderer, engine::Transform* root) {
    auto* skin = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer);
    if (skin == nullptr) return;
    Attach(renderer, root, skin->sharedMesh().get());
    Initialization();
}

void DRCMesh::Initialize(engine::Renderer* renderer, engine::Transform* root,
                         std::shared_ptr<engine::Mesh> lod) {
    if (dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) == nullptr) return;
    AttachLOD(renderer, root, std::move(lod));
    Initialization();
}

void DRCMesh::Initialization() {
    auto* skin = dynamic_cast<engine::SkinnedMeshRenderer*>(renderComponent.Get());
    if (skin == nullptr) return;
    skinRenderer = skin;
    if (!skin->sharedMesh()) return;
    if (!skin->bones().empty()) bones = skin->bones();
    if (!rootTransform) return;
    const engine::Mesh* cast = skin->sharedMesh().get();
    if (useLODMesh) {
        if (!LODMesh || LODMesh->bindposes().empty()) return;
        cast = LODMesh.get();
    }
    source = DRCMeshSource::Of(*cast);
    verticesTr = source->vertices;
    bakedPose = {};  // verticesTr holds the rest pose, not a bake
    takenPose.key.meshId = 0;
    bakePending = false;
    bHasUVs = source->uvs.size() == source->vertices.size();
    if (trianglesTags.size() != source->triangles.size() / 3) return;
    boneBoxes.Use(source->boneGroups);
    boneBoxesFitted = false;
    scanBlocks.Reset(source->triangles.size() / 3);
    objectType = ObjectType::SkinnedMesh;
    oM = std::make_shared<ObjectMemory>();
    initialized = true;
}

std::shared_ptr<const DRCMeshSource> DRCMeshSource::Of(const engine::Mesh& mesh) {
    // Main thread only, as every set-up. Keyed by the mesh's process-unique
    // id; a record answers only for the versions it was made from.
    struct Entry {
        std::uint64_t topology = 0;
        std::uint64_t skin = 0;
        std::weak_ptr<const DRCMeshSource> record;
    };
    static std::unordered_map<std::uint64_t, Entry> made;
    Entry& entry = made[mesh.id()];
    if (auto kept = entry.record.lock();
        kept && entry.topology == mesh.topologyVersion() && entry.skin == mesh.skinVersion()) {
        return kept;
    }
    auto record = std::make_shared<DRCMeshSource>();
    record->vertices = mesh.vertices();
    record->triangles = mesh.triangles();
    record->uvs = mesh.uv();
    record->boneWeights = mesh.boneWeights();
    record->bindposes = mesh.bindposes();
    record->boneGroups = BoneBoxes::MakeGroups(record->triangles, record->boneWeights,
                                               record->vertices.size(), record->bindposes.size());
    record->clusters = SkinClusters::Make(mesh);
    entry = {mesh.topologyVersion(), mesh.skinVersion(), record};
    // Records no hit mesh holds any more are dropped as new ones come.
    std::erase_if(made, [](const auto& item) { return item.second.record.expired(); });
    return record;
}

std::shared_ptr<const DRCMeshSource> DRCMesh::Empty() {
    static const auto empty = std::make_shared<const DRCMeshSource>();
    return empty;
}

void DRCMesh::Init(const HitBoxes::HitBox& bodyHitbox, const HitBoxes::HitBox& headHitbox, bool isZombie) {
    bodyDamageModifier = bodyHitbox.GetModifier(isZombie);
    bodyGoldBonus = bodyHitbox.GetGoldBonus(isZombie);
    headDamageModifier = headHitbox.GetModifier(isZombie);
    headGoldBonus = headHitbox.GetGoldBonus(isZombie);
}

float DRCMesh::GetHitMod(HitBoxType hitType) {
    if (hitType == HitBoxType::Any || hitType == HitBoxType::BodyShot) return bodyDamageModifier;
    if (hitType == HitBoxType::HeadShot) return headDamageModifier;
    return 1.0f;
}

int DRCMesh::GetBonusGold(HitBoxType hitType) {
    if (hitType == HitBoxType::Any || hitType == HitBoxType::BodyShot) return bodyGoldBonus;
    if (hitType == HitBoxType::HeadShot) return headGoldBonus;
    return 0;
}

// ---------------------------------------------------------------- the pose

void DRCMesh::TransformVertices() {
    if (!skinRenderer) return;
    BakeWholePose();
    ScheduleTransformReset();
}

void DRCMesh::BakeWholePose() {
    engine::SkinnedMeshRenderer* skin = skinRenderer.Get();
    if (skin == nullptr) return;
    // World positions hold only for the object matrix they were made with:
    // another matrix or mode needs the pose afresh, and so does a lazy bake
    // (its pose may have moved since).
    const bool meshMode = transformThe == WhatToTransform::mesh;
    const Matrix4x4 M = meshMode ? ObjectMatrix() : Matrix4x4{};
    if (bakePending || meshMode != bakedInMeshMode ||
        (meshMode && std::memcmp(&M, &transfomMatrix, sizeof M) != 0)) {
        bakedPose = {};
        bakePending = false;
    }
    // Positions only: a hit test never reads the baked normals. An unchanged
    // pose bakes nothing, and the bone boxes and triangle blocks stay.
    bool baked = false;
    if (useLODMesh) {
        origMesh = skin->sharedMesh();
        skin->SetSharedMesh(LODMesh);
        baked = skin->BakeVerticesOnChange(verticesTr, bakedPose);
        skin->SetSharedMesh(origMesh);
    } else {
        baked = skin->BakeVerticesOnChange(verticesTr, bakedPose);
    }
    if (baked) {
        takenPose.key.meshId = 0;  // verticesTr no longer holds the taken pose anywhere
        if (meshMode) {
            transfomMatrix = M;
            for (Vector3& v : verticesTr) v = transfomMatrix.MultiplyPoint3x4(v);
        }
        bakedInMeshMode = meshMode;
        boneBoxesFitted = false;
        scanBlocks.MarkStale();
    }
}

void DRCMesh::ScheduleTransformReset() {
    if (bTransformed) {
        if (gameObject().activeInHierarchy()) {
            StartRoutine("ResetTransform");
        } else {
            bTransformed = false;
        }
    }
}

namespace {
bool lazyBake = true;  // main thread only, as every cast that bakes
}  // namespace

bool DRCMesh::LazyBake() noexcept {
    return lazyBake;
}

void DRCMesh::SetLazyBake(bool lazy) noexcept {
    lazyBake = lazy;
}

bool DRCMesh::CanBakeLazily() const {
    const engine::SkinnedMeshRenderer* skin = skinRenderer.Get();
    return lazyBake && transformThe == WhatToTransform::ray && !useLODMesh && source->clusters &&
           skin != nullptr && skin->sharedMesh() && source->clusters->IsFor(*skin->sharedMesh()) &&
           !skin->HasBlendShapeWeights();
}

void DRCMesh::TakePose(bool afterBounds) {
    engine::SkinnedMeshRenderer& skin = *skinRenderer;
    if (bakedInMeshMode) takenPose.key.meshId = 0;  // world positions are no bake of the renderer's space
    const bool taken = afterBounds ? skin.BonePoseOnChangeAfterBounds(verticesTr.size(), takenPose)
                                   : skin.BonePoseOnChange(verticesTr.size(), takenPose);
    if (taken) {
        const engine::Mesh& mesh = *skin.sharedMesh();
        verticesTr.resize(mesh.vertices().size());
        const std::size_t clusterCount = source->clusters->ClusterCount();
        if (clusterPose.size() != clusterCount) clusterPose.assign(clusterCount, 0);
        const std::size_t slots = mesh.bindposes().size() + 1;
        if (columnPose.size() != slots) {
            columnPose.assign(slots, 0);
            pendingColumns.resize(slots);
        }
        if (++pendingPose == 0) {
            // The numbers wrapped: no cluster or column is of this pose.
            clusterPose.assign(clusterPose.size(), 0);
            columnPose.assign(columnPose.size(), 0);
            pendingPose = 1;
        }
        bakedPose.meshId = 0;  // verticesTr holds no whole bake any more
        bakePending = true;
        bakedInMeshMode = false;
        boneBoxesFitted = false;
        scanBlocks.MarkStale();
    }
    ScheduleTransformReset();
}

void DRCMesh::MakeColumnsOf(std::size_t cluster) {
    const engine::Mesh& mesh = *skinRenderer->sharedMesh();
    for (const std::uint32_t slot : source->clusters->SlotsOf(cluster)) {
        if (columnPose[slot] == pendingPose) continue;
        columnPose[slot] = pendingPose;
        pendingColumns[slot] = engine::SkinnedMeshRenderer::SkinColumnsOf(takenPose, mesh, slot);
    }
}

void DRCMesh::CompleteBake() {
    if (!bakePending) return;
    bakePending = false;
    const SkinClusters& clusters = *source->clusters;
    const engine::Mesh& mesh = *skinRenderer->sharedMesh();
    for (std::size_t slot = 0; slot < columnPose.size(); ++slot) {
        if (columnPose[slot] != pendingPose)
            pendingColumns[slot] = engine::SkinnedMeshRenderer::SkinColumnsOf(takenPose, mesh, slot);
    }
    const Vector3* rest = mesh.vertices().data();
    for (std::size_t c = 0; c < clusters.ClusterCount(); ++c) {
        if (clusterPose[c] != pendingPose)
            clusters.SkinCluster(c, pendingColumns.data(), rest, verticesTr.data());
    }
    clusters.SkinUnlisted(pendingColumns.data(), rest, verticesTr.data());
}

const std::vector<Vector3>& DRCMesh::BakedVertices() {
    CompleteBake();
    return verticesTr;
}

bool DRCMesh::AABBTest(const DRCRay& ray) const {
    const engine::SkinnedMeshRenderer* skin = skinRenderer.Get();
    return skin != nullptr && skin->bounds().IntersectRay(ray.ToEngineRay());
}

Matrix4x4 DRCMesh::ObjectMatrix() const {
    if (usesBlendShapes) return skinRenderer->localToWorldMatrix();
    const engine::Transform& t = renderComponent->transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
}

void DRCMesh::ApplyBakeRule(bool lazily, bool afterBounds) {
    const auto bake = [&] {
        if (lazily) {
            TakePose(afterBounds);
        } else {
            TransformVertices();
        }
    };
    if (!bTransformOnce) {
        bake();
    } else if (!bTransformed) {
        bTransformed = true;
        bake();
    } else if (!lazily) {
        CompleteBake();  // a lazy bake of this frame stands: the cast reads all of it
    }
}

void DRCMesh::PrepareScratchRay(const DRCRay& ray) {
    ray.CopyTo(oM->ray);
    if (transformThe != WhatToTransform::ray) return;
    // M follows the transform it is made from: while that has not moved, the
    // matrices of the last cast are the same bits.
    const engine::Transform& placed =
        usesBlendShapes ? skinRenderer->transform() : renderComponent->transform();
    const std::uint64_t stamp = placed.worldStamp();
    if (stamp != rayMatrixStamp || usesBlendShapes != rayMatrixOfRenderer) {
        rayMatrix = ObjectMatrix();
        rayInverse = rayMatrix.inverse();
        normalMatrix = rayMatrix.transpose().inverse();
        rayMatrixStamp = stamp;
        rayMatrixOfRenderer = usesBlendShapes;
    }
    oM->objectMatrix = rayMatrix;
    oM->ray.P0 = rayInverse.MultiplyPoint3x4(ray.P0);
    oM->ray.P1 = rayInverse.MultiplyVector(ray.P1).normalized();
}

void DRCMesh::ToWorld(ScanCandidate& candidate, float& d) const {
    const Vector3 O = oM->ray.P0;
    d = Vector3::Distance(O, candidate.I);
    if (transformThe != WhatToTransform::ray) return;
    const Matrix4x4& M = oM->objectMatrix;
    candidate.I = M.MultiplyPoint3x4(candidate.I);
    d = Vector3::Distance(candidate.I, M.MultiplyPoint3x4(O));
    candidate.n = normalMatrix.MultiplyPoint3x4(candidate.n).normalized();
}

void DRCMesh::FillHit(DRCHitInfo& hit, const ScanCandidate& candidate, float d) {
    engine::Transform* root = rootTransform.Get();
    hit.hitObject = root != nullptr ? &root->gameObject() : nullptr;
    hit.shapeTransform = root;
    hit.hitPoint = candidate.I;
    hit.hitNormal = candidate.n;
    hit.hitDistance = d;
    hit.triangleIndex = candidate.triangle;
    hit.drcTag = DRCS::GetTag(candidate.tag);
    hit.hitObjectType = objectType;
    hit.drcmObject = this;
}

// ---------------------------------------------------------------- casts

template <class OnCandidate>
void DRCMesh::ScanMetBones(OnCandidate&& onCandidate) {
    // Only the triangles of the bones whose box the ray meets, in triangle
    // order: the others cannot be candidates, so the hits are the full scan's.
    if (!boneBoxesFitted) {
        boneBoxes.Fit(verticesTr);
        boneBoxesFitted = true;
    }
    const Vector3 O = oM->ray.P0;
    const Vector3 D = oM->ray.P1;
    int next = static_cast<int>(triangles().size() / 3);
    boneBoxes.ForEachMetRun(O, D, [&](size_t begin, size_t end) {
        const ScanStop stop = ScanTriangleRange(verticesTr, triangles(), trianglesTags, O, D, scanBlocks,
                                                begin, end, onCandidate);
        if (stop.stopped) next = stop.nextTriangle;
        return stop.stopped;
    });
    oM->nextTrIndex = next;
}

template <class OnCandidate>
void DRCMesh::ScanMetClusters(OnCandidate&& onCandidate, const float& nearest) {
    const SkinClusters& clusters = *source->clusters;
    const Vector3 O = oM->ray.P0;
    const Vector3 D = oM->ray.P1;
    clusters.StartWalk(takenPose, O, D, metWalk);
    const Vector3* rest = skinRenderer->sharedMesh()->vertices().data();
    // Past the nearest candidate by more than its rounding, a cluster holds
    // only farther ones: the walk leaves those unskinned.
    const auto farthest = [&nearest] {
        return static_cast<double>(nearest) + kNearestMargin * (1.0 + std::abs(static_cast<double>(nearest)));
    };
    std::uint32_t c = 0;
    while (clusters.NextMet(metWalk, farthest(), c)) {
        if (clusterPose[c] != pendingPose) {
            MakeColumnsOf(c);
            clusters.SkinCluster(c, pendingColumns.data(), rest, verticesTr.data());
            clusterPose[c] = pendingPose;
        }
        (void)ScanTriangleRange(verticesTr, triangles(), trianglesTags, O, D, scanBlocks,
                                clusters.TriangleBegin(c), clusters.TriangleEnd(c), onCandidate);
    }
    oM->nextTrIndex = static_cast<int>(triangles().size() / 3);
}

bool DRCMesh::RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo) {
    if (excludeFromSystem) return false;
    RenewObjectMemory(oM);
    if (aabbIntersectionTest) {
        if (!skinRenderer) return false;
        if (!PassesBoxTest(skinRenderer->bounds(), ray, distance)) return false;
    }
    const bool lazy = CanBakeLazily();
    ApplyBakeRule(lazy, aabbIntersectionTest);
    PrepareScratchRay(ray);
    hitInfo = oM->hitInfo;  // cleared by the renewal above
    DRCHitInfo& hit = *hitInfo;
    float nearest = std::numeric_limits<float>::infinity();  // the hit's ray parameter, in mesh space
    const auto offer = [&](ScanCandidate& candidate) {
        const Vector3 local = candidate.I;
        const float along = candidate.r;
        float d = 0;
        ToWorld(candidate, d);
        // The nearest hit, the first in triangle order among equals: the
        // clusters may come out of that order.
        const bool nearer =
            d < hit.hitDistance || (d == hit.hitDistance && candidate.triangle < hit.triangleIndex);
        if (!nearer) return false;
        FillHit(hit, candidate, d);
        nearest = along;
        // A sticker glued at the hit needs where inside the triangle it lies,
        // as the worker path gives it.
        Barycentric(candidate.pt0, candidate.pt1, candidate.pt2, local, hit.barycentricCoordinate);
        return false;
    };
    if (lazy && bakePending) {
        ScanMetClusters(offer, nearest);
    } else {
        ScanMetBones(offer);
    }
    return hit.hitDistance < kNotHitYet;
}

bool DRCMesh::RayCastMultiHit(const DRCRay& ray, float distance, HitInfoDictionary& hitInfos) {
    if (excludeFromSystem) return false;
    oM->Clear();
    if (aabbIntersectionTest && !PassesBoxTest(skinRenderer->bounds(), ray, distance)) return false;
    ApplyBakeRule();
    PrepareScratchRay(ray);
    oM->Clear();
    const auto offer = [&](ScanCandidate& candidate) {
        // The held record is only read: the scratch record (cleared by the
        // next cast) must never point at a record the caller keeps.
        DRCHitInfoRef* held = hitInfos.Find(candidate.tag);
        if (held != nullptr) {
            // The head keeps the first head triangle met, not the nearest.
            if (candidate.tag == DRCS::HEAD_TAG) return false;
            float d = 0;
            ToWorld(candidate, d);
            if (!(d < (*held)->hitDistance)) return false;
            auto replacement = std::make_shared<DRCHitInfo>();
            FillHit(*replacement, candidate, d);
            hitInfos.Set(candidate.tag, std::move(replacement));
            return false;
        }
        float d = 0;
        ToWorld(candidate, d);
        auto added = std::make_shared<DRCHitInfo>();
        FillHit(*added, candidate, d);
        hitInfos.Set(candidate.tag, std::move(added));
        return false;
    };
    ScanMetBones(offer);
    return hitInfos.Count() > 0;
}

void DRCMesh::PreProcessRCMT(const DRCRay& ray, float distance) {
    preStepOnWorker = false;
    if (aabbIntersectionTest && ReusesFittedBake() && RayMatrixCurrent() && !excludeFromSystem &&
        bActiveAndEnabled) {
        // Nothing left for the main thread: the scratch, the ray in mesh space
        // and the box test read only this mesh, so its worker step runs them.
        preStepOnWorker = true;
        toProcess = true;
        return;
    }
    if (!BeginWorkerRayCast()) return;
    if (aabbIntersectionTest && ReusesFittedBake()) {
        // The worker scans the frame's bake as it is: the box around its bone
        // boxes holds every triangle it can hit, and costs no bone reads.
        PrepareScratchRay(ray);
        toProcess = boneBoxes.RayEntersWithin(oM->ray.P0, oM->ray.P1, distance);
        return;
    }
    if (aabbIntersectionTest && !PassesBoxTest(skinRenderer->bounds(), ray, distance)) return;
    ApplyBakeRule();
    PrepareScratchRay(ray);
    toProcess = true;
}

bool DRCMesh::ReusesFittedBake() const noexcept {
    // Blend shapes put a scale into the ray's matrix, and with it distances
    // that are not the world's; those casts keep the renderer's box.
    return bTransformOnce && bTransformed && boneBoxesFitted &&
           (transformThe == WhatToTransform::mesh || !usesBlendShapes);
}

bool DRCMesh::RayMatrixCurrent() const {
    if (transformThe != WhatToTransform::ray) return true;
    // Asking for the stamp may rebuild a moved transform's matrix up its
    // chain, which parents shared with other meshes: main thread only.
    const engine::Transform& placed =
        usesBlendShapes ? skinRenderer->transform() : renderComponent->transform();
    return placed.worldStamp() == rayMatrixStamp && usesBlendShapes == rayMatrixOfRenderer;
}

void DRCMesh::RayCastRCMT(const DRCRay& ray, float distance) {
    if (preStepOnWorker) {
        preStepOnWorker = false;
        RenewObjectMemory(oM);
        PrepareScratchRay(ray);  // the matrices of the last cast stand: no transform is rebuilt
        if (!boneBoxes.RayEntersWithin(oM->ray.P0, oM->ray.P1, distance)) {
            toProcess = false;
            return;
        }
    }
    toProcess = false;
    // The boxes of a new bake, for the next cast's pre-step (this mesh's own, worker-safe).
    if (!boneBoxesFitted) {
        boneBoxes.Fit(verticesTr);
        boneBoxesFitted = true;
    }
    DRCHitInfo& hit = *oM->hitInfo;
    hit.Clear();
    ScanTriangles(verticesTr, triangles(), trianglesTags, oM->ray.P0, oM->ray.P1, *oM, scanBlocks,
                  [&](ScanCandidate& candidate) {
                      const Vector3 local = candidate.I;
                      float d = 0;
                      ToWorld(candidate, d);
                      if (!(d < hit.hitDistance)) return false;
                      hit.hitPoint = candidate.I;
                      hit.hitNormal = candidate.n;
                      hit.hitDistance = d;
                      Barycentric(candidate.pt0, candidate.pt1, candidate.pt2, local,
                                  hit.barycentricCoordinate);
                      hit.triangleIndex = candidate.triangle;
                      hit.hitObjectType = objectType;
                      hit.drcmObject = this;
                      toProcess = true;
                      return false;
                  });
    // The record is this mesh's own until the post-step hands it over.
    if (toProcess) CompleteHit(hit, skinRenderer.Get());
}

bool DRCMesh::PostProcessRCMT(DRCHitInfoRef& hitInfo) {
    if (!toProcess) return false;
    hitInfo = oM->hitInfo;
    return true;
}

void DRCMesh::GetTrianglesFromTag(int tagID, std::vector<Vector3>& outVertices,
                                  std::vector<int>& outTriangles, std::vector<engine::Vector2>& outUvs,
                                  std::vector<Vector3>& outNormals) {
    CompleteBake();
    const engine::SkinnedMeshRenderer* skin = skinRenderer.Get();
    const std::vector<Vector3>* meshNormals =
        skin != nullptr && skin->sharedMesh() ? &skin->sharedMesh()->normals() : nullptr;
    CollectTaggedTriangles(tagID, verticesTr, triangles(), uvs(), meshNormals, outVertices, outTriangles,
                           outUvs, outNormals);
}
