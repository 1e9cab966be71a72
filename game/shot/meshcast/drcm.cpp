/*
 * Supplies the defaults and shared steps of the mesh casts: the virtual cast operations here do
 * nothing or report a miss, and a derived mesh overrides those it supports. A worker ray cast
 * opens with BeginWorkerRayCast, which clears toProcess and renews the scratch record oM;
 * HandOverHit later passes that record on only if toProcess was raised in between. The scene
 * fields of a hit come from CompleteHit, which finds the tag name through trianglesTags by
 * triangle index. The ray primitives at the end use no mesh state, except Barycentric.
 */
#include "game/shot/meshcast/drcm.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/sweep_test.h"

using engine::Vector3;

// ------------------------------------------------------------- base casts

void DRCM::PreProcessRCMT(const DRCRay& /*ray*/, float /*distance*/) {}
void DRCM::RayCastRCMT(const DRCRay& /*ray*/, float /*distance*/) {}
bool DRCM::PostProcessRCMT(DRCHitInfoRef& /*hitInfo*/) {
    return false;
}
void DRCM::PreProcessSCMT(float /*radius*/, Vector3 /*oldPosition*/, Vector3 /*currentPosition*/) {}
void DRCM::SphereCastMT(float /*radius*/, Vector3 /*oldPosition*/, Vector3 /*currentPosition*/) {}
bool DRCM::PostProcessSCMT(DRCHitInfoRef& /*hitInfo*/) {
    return false;
}
bool DRCM::RayCast(const DRCRay& /*ray*/, float /*distance*/, DRCHitInfoRef& /*hitInfo*/) {
    return false;
}
bool DRCM::RayCastMultiHit(const DRCRay& /*ray*/, float /*distance*/, HitInfoDictionary& /*hitInfos*/) {
    return false;
}
bool DRCM::SphereCast(float /*radius*/, Vector3 /*oldPosition*/, Vector3 /*currentPosition*/,
                      DRCHitInfoRef& /*hitInfo*/) {
    return false;
}
void DRCM::OverlapSphere(Vector3 /*sphereCenter*/, float /*sphereRadius*/,
                         std::vector<engine::Ref<DRCM>>& /*overlappedObjects*/,
                         bool /*includeExcludedObjects*/, bool /*testTriangleMesh*/) {}
void DRCM::OverlapBox(const OBB& /*obb*/, engine::Quaternion /*boxOrientation*/,
                      std::vector<engine::Ref<DRCM>>& /*overlappedObject*/, bool /*includeExcludedObjects*/,
                      bool /*testTriangleMesh*/) {}

bool DRCM::GetClosestBone(int /*triangleID*/, Vector3 /*baryCentriCoords*/, engine::Transform*& bone) {
    bone = nullptr;
    return false;
}

bool DRCM::GetPointOnSkinnedMesh(int /*triangleID*/, Vector3 /*baryCentriCoords*/,
                                 std::shared_ptr<DRCFace>& face) {
    face = nullptr;
    return false;
}

void DRCM::GetTrianglesFromTag(int /*tagID*/, std::vector<Vector3>& vertices, std::vector<int>& triangles,
                               std::vector<engine::Vector2>& uvs, std::vector<Vector3>& normals) {
    vertices.clear();
    triangles.clear();
    uvs.clear();
    normals.clear();
}

float DRCM::GetHitMod(HitBoxType /*hitType*/) {
    return 1.0f;
}
int DRCM::GetBonusGold(HitBoxType /*hitType*/) {
    return 0;
}

// ------------------------------------------------------------ properties

void DRCM::SetTrianglesTags(std::vector<int> tags) {
    // Other object types keep their list unchanged, without an error. The list is indexed by
    // triangle number, so it must hold one tag per triangle: CompleteHit throws for a triangle
    // past its end.
    if (objectType != ObjectType::SkinnedMesh && objectType != ObjectType::RigidMesh) return;
    trianglesTags = std::move(tags);
}

void DRCM::RemoveComponent() {
    engine::CurrentWorld().DestroyImmediate(*this);
}

// ------------------------------------------------------------- lifecycle

void DRCM::OnConstruct() {
    // Attach changes rootTransform without repeating this lookup, so the root has to be set before
    // construction for the enemy to be found here.
    engine::Transform* root = rootTransform.Get();
    enemyController = root != nullptr ? root->gameObject().GetComponent<NavPointEnemyController>() : nullptr;
}

void DRCM::OnRemoved() {
    DRCS::Remove(this);
}

void DRCM::DeclareMethods(engine::MethodTable& table) const {
    // Routines are started by their name as text, as DRCS does with ClearCachedRays, so this
    // string must match what the starter passes.
    table.Add("ResetTransform", &DRCM::ResetTransform);
}

engine::Routine DRCM::ResetTransform() {
    co_await engine::WaitEndOfFrame{};
    bTransformed = false;
}

// ------------------------------------------------- shared steps of the casts

void DRCM::Attach(engine::Renderer* renderer, engine::Transform* root, const engine::Mesh* tagged) {
    // Three indices make a triangle, so 36 indices give 12 tags. Earlier tags are lost, which
    // means SetTrianglesTags has to come after attaching; with no mesh the list is empty.
    trianglesTags.assign(tagged != nullptr ? tagged->triangles().size() / 3 : 0, 0);
    renderComponent = renderer;
    rootTransform = root;
}

void DRCM::AttachLOD(engine::Renderer* renderer, engine::Transform* root, std::shared_ptr<engine::Mesh> lod) {
    // Must run before the move below, which leaves `lod` null. The tags are counted on the LOD
    // mesh because hit indices refer to its triangles.
    Attach(renderer, root, lod.get());
    LODMesh = std::move(lod);
    useLODMesh = true;
}

bool DRCM::PassesBoxTest(const engine::Bounds& box, const DRCRay& ray, float distance) const {
    oM->engineRay = ray.ToEngineRay();
    if (!box.IntersectRay(oM->engineRay, oM->aabbDist)) return false;
    // A box entered exactly at `distance` still passes; one entered at 12 with a distance of 10
    // does not.
    return !(distance < oM->aabbDist);
}

bool DRCM::BeginWorkerRayCast() {
    // Cleared before the early return, so that a mesh sitting out cannot hand over a hit left from
    // an earlier cast.
    toProcess = false;
    if (excludeFromSystem || !bActiveAndEnabled) return false;
    RenewObjectMemory(oM);
    return true;
}

bool DRCM::SweepPassesBoxTest(float radius, Vector3 oldPosition, Vector3 currentPosition) const {
    if (excludeFromSystem || !bActiveAndEnabled) return false;
    // With aabbIntersectionTest off, the renderer is not even read and the sweep goes on to the
    // triangles.
    return !aabbIntersectionTest ||
           SweepMeetsBox(renderComponent->bounds(), radius, oldPosition, currentPosition);
}

bool DRCM::SpherePassesBoxTest(Vector3 sphereCenter, float sphereRadius, bool includeExcludedObjects) const {
    // includeExcludedObjects lifts the exclusion only; a disabled mesh still stays out.
    // aabbIntersectionTest plays no part in the overlaps.
    if (!bActiveAndEnabled || (!includeExcludedObjects && excludeFromSystem)) return false;
    return SphereMeetsBox(renderComponent->bounds(), sphereCenter, sphereRadius);
}

bool DRCM::BoxPassesBoxTest(const OBB& obb, bool includeExcludedObjects) const {
    if (!bActiveAndEnabled || (!includeExcludedObjects && excludeFromSystem)) return false;
    return BoxMeetsBox(obb, renderComponent->bounds());
}

void DRCM::FillSweepHit(DRCHitInfo& hit, const SweepContact& contact, int triangle) {
    hit.hitPoint = contact.point;
    hit.hitNormal = contact.normal;
    hit.hitDistance = contact.distance;
    // The contact carries no weights or texture coordinates, so zeros replace whatever the record
    // held before.
    hit.barycentricCoordinate = Vector3::zero();
    hit.textureCoordinates = {};
    hit.triangleIndex = triangle;
    hit.hitObjectType = objectType;
    hit.drcmObject = this;
}

bool DRCM::HandOverHit(DRCHitInfoRef& hitInfo, engine::Renderer* renderer) {
    if (!toProcess) return false;
    // Completed before the caller's reference is set: if the tag lookup throws, `hitInfo` is still
    // untouched. The caller then shares the record with oM, which is why the next cast needs a
    // fresh one.
    CompleteHit(*oM->hitInfo, renderer);
    hitInfo = oM->hitInfo;
    return true;
}

void DRCM::CompleteHit(DRCHitInfo& hit, engine::Renderer* renderer) const {
    engine::Transform* root = rootTransform.Get();
    hit.hitObject = root != nullptr ? &root->gameObject() : nullptr;
    hit.hitObjectRenderer = renderer;
    hit.shapeTransform = root;
    // Both lookups are bounds-checked; a negative index turns into a huge size_t and throws as
    // well. The collecting loops of DRCS catch this and skip the mesh.
    hit.drcTag = DRCS::GetTag(trianglesTags.at(static_cast<size_t>(hit.triangleIndex)));
}

void DRCM::CollectTaggedTriangles(int tagID, const std::vector<Vector3>& corners,
                                  const std::vector<int>& triangles, const std::vector<engine::Vector2>& uvs,
                                  const std::vector<Vector3>* meshNormals, std::vector<Vector3>& outVertices,
                                  std::vector<int>& outTriangles, std::vector<engine::Vector2>& outUvs,
                                  std::vector<Vector3>& outNormals) const {
    // The outputs are emptied before the inputs are read, so no output list may be one of the
    // input lists.
    outVertices.clear();
    outTriangles.clear();
    outUvs.clear();
    outNormals.clear();
    // Normals that do not cover the vertices (none, or another mesh's) are left out.
    const bool withNormals = meshNormals != nullptr && meshNormals->size() == corners.size();
    for (size_t k = 0; k < trianglesTags.size(); ++k) {
        if (trianglesTags[k] != tagID) continue;
        for (size_t c = 0; c < 3; ++c) {
            const auto index = static_cast<size_t>(triangles[3 * k + c]);
            outVertices.push_back(corners.at(index));
            // Corners are not shared between triangles, so the size before the push is the index
            // of the vertex just added. Two tagged triangles give six vertices and the indices 0
            // to 5, even if they had an edge in common.
            outTriangles.push_back(static_cast<int>(outTriangles.size()));
            if (bHasUVs) outUvs.push_back(uvs.at(index));
            // Needs no bounds check: corners.at(index) has passed, and the two lists have equal
            // size.
            if (withNormals) outNormals.push_back((*meshNormals)[index]);
        }
    }
}

bool DRCM::IsLiveInScene() const noexcept {
    const engine::Transform* root = rootTransform.Get();
    return IsAlive() && gameObject().activeInHierarchy() && root != nullptr &&
           root->gameObject().activeInHierarchy();
}

// ------------------------------------------------------------- primitives

bool DRCM::RayTriangleIntersect(const DRCRay& ray, Vector3 v0, Vector3 v1, Vector3 v2,
                                float distance) noexcept {
    const Vector3 O = ray.P0;
    // P1 is used as a direction, not as a second point.
    const Vector3 D = ray.P1;
    const Vector3 a = v0 - O;
    const Vector3 b = v1 - O;
    const Vector3 c = v2 - O;
    // Each product tells on which side of one edge the ray passes. For the triangle (0,0,0),
    // (1,0,0), (0,1,0), origin (0.25,0.25,2) and direction (0,0,-1) they are -0.25, -0.5 and
    // -0.25, so the ray goes through the front.
    const float s1 = Vector3::Dot(D, Vector3::Cross(a, b));
    const float s2 = Vector3::Dot(D, Vector3::Cross(b, c));
    const float s3 = Vector3::Dot(D, Vector3::Cross(c, a));
    // Written as "not at most 0" so that a NaN rejects too.
    if (!(s1 <= 0) || !(s2 <= 0) || !(s3 <= 0)) return false;
    const Vector3 n = Vector3::Cross((v1 - v0).normalized(), (v2 - v0).normalized()).normalized();
    const float h = Vector3::Dot(n, O - v0);
    if (!(h > 0)) return false;
    // A zero direction gets past the sign tests with three zeros, but gives infinity times 0 here;
    // the NaN then fails the last comparison.
    const float t = -h / Vector3::Dot(n, D);
    const Vector3 I = O + D * t;
    return Vector3::Distance(O, I) <= distance;
}

bool DRCM::RaySphereIntersect(const DRCRay& ray, Vector3 center, float radius, float distance) noexcept {
    const Vector3 O = ray.P0;
    const Vector3 D = ray.P1;
    const float r2 = radius * radius;
    const Vector3 m = O - center;
    if (Vector3::Dot(m, m) <= r2) return true;
    if (Vector3::Dot(m, D) > 0) return false;
    const Vector3 e = m - Vector3::Project(m, D);
    const float e2 = Vector3::Dot(e, e);
    if (e2 > r2) return false;
    // Steps back from the point of the line nearest the centre to the entry point, which needs a
    // unit direction. With radius 5 at the origin, a ray from (-10,3,0) along x has e = (0,3,0), a
    // step of 4, entry at (-4,3,0) and distance 6.
    const Vector3 P = (center + e) - D * std::sqrt(r2 - e2);
    return Vector3::Distance(O, P) <= distance;
}

Vector3 DRCM::ClosestPointToRay(Vector3 hitPoint, const engine::Ray& ray) noexcept {
    // Correct for a unit direction only: one of length 2 would make the offset four times too
    // long.
    return ray.origin + ray.direction * Vector3::Dot(hitPoint - ray.origin, ray.direction);
}

void DRCM::Barycentric(Vector3 a, Vector3 b, Vector3 c, Vector3 I, Vector3& barycentric) noexcept {
    v0 = b - a;
    v1 = c - a;
    v2 = I - a;
    d00 = Vector3::Dot(v0, v0);
    d01 = Vector3::Dot(v0, v1);
    d11 = Vector3::Dot(v1, v1);
    d20 = Vector3::Dot(v2, v0);
    d21 = Vector3::Dot(v2, v1);
    // Solves I - a = y * (b - a) + z * (c - a) by Cramer's rule. The triangle must have an area,
    // since this is 0 otherwise. For a = (0,0,0), b = (4,0,0), c = (0,4,0) and I = (1,2,0) it is
    // 256, and the weights are 0.25, 0.25 and 0.5.
    denom = d00 * d11 - d01 * d01;
    const float y = (d11 * d20 - d01 * d21) / denom;
    const float z = (d00 * d21 - d01 * d20) / denom;
    barycentric = {(1.0f - z) - y, y, z};
}
