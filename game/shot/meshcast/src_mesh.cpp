/*
 * Sets up a rigid mesh for ray casts and runs them against its triangles. Set-up copies the
 * vertices, indices and texture coordinates and creates the scratch memory oM, which every cast
 * needs, so it must succeed first. A cast puts the local ray and the matrices into oM and
 * normalMatrix, then passes the scan's candidates to Accept, which judges them by world distance.
 * The worker form splits this into PreProcessRCMT, RayCastRCMT and PostProcessRCMT, in that order.
 * The scratch is shared, so two casts on one object must not overlap.
 */
#include "game/shot/meshcast/src_mesh.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/triangle_scan.h"

using engine::Matrix4x4;
using engine::Vector3;

namespace {

// Null when there is no filter or it has no mesh; the pointer does not keep the mesh alive.
const engine::Mesh* FilterMesh(const engine::Renderer& renderer) {
    const auto* filter = renderer.gameObject().GetComponent<engine::MeshFilter>();
    return filter != nullptr ? filter->sharedMesh().get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void SRCMesh::OnFirstFrame() {
    // Initialize may already have done the set-up; if it has not and this attempt fails too, the
    // mesh is not added to DRCS.
    if (!initialized) Initialization();
    if (!initialized) return;
    DRCS::Add(this);
}

// A null renderer fails the dynamic_cast just as one of another type does, and both leave the
// object as it was. Attach comes before Initialization, which gives up without a renderer or a
// root.
void SRCMesh::Initialize(engine::Renderer* renderer, engine::Transform* root) {
    if (dynamic_cast<engine::MeshRenderer*>(renderer) == nullptr) return;
    Attach(renderer, root, FilterMesh(*renderer));
    Initialization();
}

void SRCMesh::Initialize(engine::Renderer* renderer, engine::Transform* root,
                         std::shared_ptr<engine::Mesh> lod) {
    if (dynamic_cast<engine::MeshRenderer*>(renderer) == nullptr) return;
    AttachLOD(renderer, root, std::move(lod));
    Initialization();
}

void SRCMesh::Initialization() {
    if (!renderComponent || !rootTransform) return;
    const engine::Mesh* cast = nullptr;
    if (useLODMesh) {
        cast = LODMesh.get();
    } else {
        cast = FilterMesh(*renderComponent);
    }
    if (cast == nullptr) return;
    vertices = cast->vertices();
    triangles = cast->triangles();
    scanBlocks.Reset(triangles.size() / 3);
    uvs = cast->uv();
    objectType = ObjectType::RigidMesh;
    // Accept reads texture coordinates by vertex index, so they count only when there is one for
    // each vertex.
    bHasUVs = uvs.size() == vertices.size();
    // One tag per triangle: 12 indices need exactly 4 tags. On a mismatch the method leaves before
    // setting `initialized`, with the arrays above already replaced.
    if (trianglesTags.size() != triangles.size() / 3) return;
    oM = std::make_shared<ObjectMemory>();
    initialized = true;
}

// ---------------------------------------------------------------- the scan

void SRCMesh::PrepareScratchRay(const DRCRay& ray) {
    ray.CopyTo(oM->ray);
    const Matrix4x4 M = renderComponent->localToWorldMatrix();
    oM->objectMatrix = M;
    const Matrix4x4 inverse = M.inverse();
    oM->ray.P0 = inverse.MultiplyPoint3x4(ray.P0);
    oM->ray.P1 = inverse.MultiplyVector(ray.P1);  // not normalised: distances are measured in the world
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    // Transposing moves the translation into the bottom row, so the point multiply in Accept adds
    // no shift to a normal.
    normalMatrix = M.transpose().inverse();
}

bool SRCMesh::Accept(DRCHitInfo& hit, ScanCandidate& candidate, Vector3 worldOrigin) {
    const Vector3 local = candidate.I;
    const Vector3 world = oM->objectMatrix.MultiplyPoint3x4(local);
    const float d = Vector3::Distance(world, worldOrigin);
    // Written as a negated "less than" so that a NaN distance is refused too. An equal distance is
    // also refused, so the earlier triangle keeps a tie, and a refused candidate leaves `hit`
    // unchanged.
    if (!(d < hit.hitDistance)) return false;
    const Vector3 n = normalMatrix.MultiplyPoint3x4(candidate.n).normalized();
    Barycentric(candidate.pt0, candidate.pt1, candidate.pt2, local, hit.barycentricCoordinate);
    const Vector3 beta = hit.barycentricCoordinate;
    if (bHasUVs) {
        const int* corner = triangles.data() + 3 * candidate.triangle;
        const engine::Vector2 uv0 = uvs[static_cast<size_t>(corner[0])];
        const engine::Vector2 uv1 = uvs[static_cast<size_t>(corner[1])];
        const engine::Vector2 uv2 = uvs[static_cast<size_t>(corner[2])];
        // Each weight belongs to the corner of the same position: weights 0.5, 0.25, 0.25 on u
        // values 0, 1, 1 give u = 0.5.
        hit.textureCoordinates = {beta.x * uv0.x + beta.y * uv1.x + beta.z * uv2.x,
                                  beta.x * uv0.y + beta.y * uv1.y + beta.z * uv2.y};
    } else {
        hit.textureCoordinates = {0, 0};
    }
    hit.hitPoint = world;
    hit.hitNormal = n;
    hit.hitDistance = d;
    hit.triangleIndex = candidate.triangle;
    hit.hitObjectType = objectType;
    hit.drcmObject = this;
    return true;
}

engine::Renderer* SRCMesh::HitRenderer() const {
    return dynamic_cast<engine::MeshRenderer*>(renderComponent.Get());
}

// ---------------------------------------------------------------- casts

bool SRCMesh::BeginSingleCast(const DRCRay& ray, float distance) {
    if (excludeFromSystem) return false;
    oM->Clear();
    // The box test uses the world ray and comes before the matrix inversions, so a miss costs
    // little. `distance` goes no further than this test.
    if (aabbIntersectionTest && !PassesBoxTest(renderComponent->bounds(), ray, distance)) return false;
    PrepareScratchRay(ray);
    oM->hitInfo->Clear();
    oM->nextTrIndex = 0;
    return true;
}

bool SRCMesh::RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hitInfo) {
    if (!BeginSingleCast(ray, distance)) return false;
    DRCHitInfo& hit = *oM->hitInfo;
    ScanTriangles(vertices, triangles, trianglesTags, oM->ray.P0, oM->ray.P1, *oM, scanBlocks,
                  [&](ScanCandidate& candidate) {
                      if (Accept(hit, candidate, ray.P0)) CompleteHit(hit, HitRenderer());
                      return false;
                  });
    // Shares the scratch record, not a copy, and does so on a miss as well, so the caller must go
    // by the return value.
    hitInfo = oM->hitInfo;
    return hit.hitDistance < kNotHitYet;
}

bool SRCMesh::RayCastMultiHit(const DRCRay& ray, float distance, HitInfoDictionary& hitInfos) {
    if (!BeginSingleCast(ray, distance)) return false;
    DRCHitInfo& hit = *oM->hitInfo;
    // The first accepted triangle in order ends the scan: not necessarily the nearest.
    ScanTriangles(vertices, triangles, trianglesTags, oM->ray.P0, oM->ray.P1, *oM, scanBlocks,
                  [&](ScanCandidate& candidate) {
                      if (!Accept(hit, candidate, ray.P0)) return false;
                      CompleteHit(hit, HitRenderer());
                      hitInfos.Set(candidate.tag, oM->hitInfo);
                      return true;
                  });
    return hitInfos.Count() > 0;
}

void SRCMesh::PreProcessRCMT(const DRCRay& ray, float distance) {
    if (!BeginWorkerRayCast()) return;
    if (aabbIntersectionTest && !PassesBoxTest(renderComponent->bounds(), ray, distance)) return;
    PrepareScratchRay(ray);
    toProcess = true;
}

// Needs the same ray as PreProcessRCMT: the scan uses the local copy made there, while Accept
// measures from this ray's world origin. The matrices were stored there too, so the renderer is
// not read here. On return toProcess tells whether a triangle was hit.
void SRCMesh::RayCastRCMT(const DRCRay& ray, float /*distance*/) {
    toProcess = false;
    DRCHitInfo& hit = *oM->hitInfo;
    hit.Clear();
    oM->nextTrIndex = 0;
    ScanTriangles(vertices, triangles, trianglesTags, oM->ray.P0, oM->ray.P1, *oM, scanBlocks,
                  [&](ScanCandidate& candidate) {
                      if (Accept(hit, candidate, ray.P0)) toProcess = true;
                      return false;
                  });
}

bool SRCMesh::PostProcessRCMT(DRCHitInfoRef& hitInfo) {
    return HandOverHit(hitInfo, HitRenderer());
}

const std::vector<Vector3>* SRCMesh::MeshNormals() const {
    const engine::Renderer* renderer = renderComponent.Get();
    const engine::Mesh* mesh = renderer != nullptr ? FilterMesh(*renderer) : nullptr;
    return mesh != nullptr ? &mesh->normals() : nullptr;
}

void SRCMesh::GetTrianglesFromTag(int tagID, std::vector<Vector3>& outVertices,
                                  std::vector<int>& outTriangles, std::vector<engine::Vector2>& outUvs,
                                  std::vector<Vector3>& outNormals) {
    CollectTaggedTriangles(tagID, vertices, triangles, uvs, MeshNormals(), outVertices, outTriangles, outUvs,
                           outNormals);
}
