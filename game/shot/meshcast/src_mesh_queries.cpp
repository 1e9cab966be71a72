// The rigid organ's sweeps and overlaps: always in the renderer's local
// space, distances in local units. The single-call sweep reports the nearest
// contact (ties to the lower triangle); the worker sweep keeps one record that
// every start overlap overwrites and a swept contact replaces only when nearer.

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/src_mesh.h"
#include "game/shot/meshcast/sweep_test.h"

using engine::Matrix4x4;
using engine::Vector3;

namespace {

// Calls `onContact` for the touched triangles in list order, which both sweeps rely on to settle
// ties. Tag k belongs to indices 3k to 3k + 2, so k = 2 reads indices 6, 7 and 8; set-up has
// checked that the counts agree. Both centres must be in the vertices' local space.
template <class OnContact>
void ForEachTouched(const SRCMesh& mesh, Vector3 old, Vector3 current, float radius, OnContact&& onContact) {
    for (size_t k = 0; k < mesh.trianglesTags.size(); ++k) {
        if (mesh.trianglesTags[k] == kSkippedTriangleTag) continue;
        const Vector3 p0 = mesh.vertices[static_cast<size_t>(mesh.triangles[3 * k])];
        const Vector3 p1 = mesh.vertices[static_cast<size_t>(mesh.triangles[3 * k + 1])];
        const Vector3 p2 = mesh.vertices[static_cast<size_t>(mesh.triangles[3 * k + 2])];
        SweepContact contact;
        // With radius 1 and a centre moving from height 3 to 0 above the plane, t = (3 - 1) / (3 -
        // 0) = 2/3, so contact is at height 1 after a move of 2. A centre that starts more than a
        // radius behind the plane gives no contact.
        if (SweepTriangle(p0, p1, p2, old, current, radius, true, contact))
            onContact(contact, static_cast<int>(k));
    }
}

}  // namespace

bool SRCMesh::SphereCast(float radius, Vector3 oldPosition, Vector3 currentPosition, DRCHitInfoRef& hitInfo) {
    if (!SweepPassesBoxTest(radius, oldPosition, currentPosition)) return false;
    const Matrix4x4 M = renderComponent->localToWorldMatrix();
    const Matrix4x4 inverse = M.inverse();
    bool found = false;
    SweepContact best;
    int bestTriangle = 0;
    // Sorting the contacts stably by distance and taking the first is keeping
    // the strictly nearest in list order.
    ForEachTouched(*this, inverse.MultiplyPoint3x4(oldPosition), inverse.MultiplyPoint3x4(currentPosition),
                   radius, [&](const SweepContact& contact, int triangle) {
                       // Distances 2, 0.5 and 0.5 on triangles 4, 7 and 9 leave triangle 7: it
                       // beats 4, and 9 only equals it.
                       if (found && !(contact.distance < best.distance)) return;
                       found = true;
                       best = contact;
                       bestTriangle = triangle;
                   });
    if (!found) return false;
    engine::Transform* root = rootTransform.Get();
    // The point goes back to the world through M and the normal through the inverse transpose,
    // which keeps it perpendicular under uneven scale. The distance stays in local units. On a
    // miss the caller's `hitInfo` is left as it was.
    hitInfo = std::make_shared<DRCHitInfo>(
        root != nullptr ? &root->gameObject() : nullptr, HitRenderer(), root, M.MultiplyPoint3x4(best.point),
        inverse.transpose().MultiplyVector(best.normal).normalized(), best.distance, Vector3::zero(),
        engine::Vector2{}, bestTriangle, DRCS::GetTag(trianglesTags[static_cast<size_t>(bestTriangle)]),
        objectType, this);
    return true;
}

void SRCMesh::PreProcessSCMT(float radius, Vector3 oldPosition, Vector3 currentPosition) {
    toProcess = false;
    RenewObjectMemory(oM);
    if (!SweepPassesBoxTest(radius, oldPosition, currentPosition)) return;
    // For a sweep objectMatrix holds world to local, the reverse of what the ray casts store in
    // it, so SphereCastMT must follow this call and not a ray's preparation.
    oM->objectMatrix = renderComponent->worldToLocalMatrix();
    toProcess = true;
}

void SRCMesh::SphereCastMT(float radius, Vector3 oldPosition, Vector3 currentPosition) {
    toProcess = false;
    const Matrix4x4& W = oM->objectMatrix;
    const Matrix4x4 back = W.inverse();
    DRCHitInfo& hit = *oM->hitInfo;
    ForEachTouched(*this, W.MultiplyPoint3x4(oldPosition), W.MultiplyPoint3x4(currentPosition), radius,
                   [&](const SweepContact& contact, int triangle) {
                       // A start overlap always overwrites; a swept contact only when nearer.
                       if (contact.distance != 0 && !(contact.distance < hit.hitDistance)) return;
                       // Only the point and normal go to the world; the distance stays local so
                       // that the next contact is compared in the same unit.
                       const SweepContact world{back.MultiplyPoint3x4(contact.point),
                                                back.MultiplyVector(contact.normal).normalized(),
                                                contact.distance};
                       FillSweepHit(hit, world, triangle);
                       toProcess = true;
                   });
}

bool SRCMesh::PostProcessSCMT(DRCHitInfoRef& hitInfo) {
    return HandOverHit(hitInfo, HitRenderer());
}

void SRCMesh::OverlapSphere(Vector3 sphereCenter, float sphereRadius,
                            std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                            bool testTriangleMesh) {
    if (!SpherePassesBoxTest(sphereCenter, sphereRadius, includeExcludedObjects)) return;
    // Without the triangle test the box stage alone decides. With it the corners are taken to the
    // world, where the query is a true sphere even if the renderer's scale is uneven.
    if (testTriangleMesh &&
        !AnyTriangleInSphere(vertices, triangles, renderComponent->transform().localToWorldMatrix(),
                             sphereCenter, sphereRadius)) {
        return;
    }
    overlappedObjects.emplace_back(this);
}

void SRCMesh::OverlapBox(const OBB& obb, engine::Quaternion boxOrientation,
                         std::vector<engine::Ref<DRCM>>& overlappedObject, bool includeExcludedObjects,
                         bool testTriangleMesh) {
    if (!BoxPassesBoxTest(obb, includeExcludedObjects)) return;
    if (testTriangleMesh) {
        // Read from the right: local to world, then world to the query box's own space, where it
        // spans -0.5 to 0.5 on each axis. A half extent of 2 gives a scale of 4, so a corner 2
        // from the centre lands at 0.5. The inverse needs every extent to be non-zero.
        const Matrix4x4 K =
            UnitBoxToQueryBox(obb, boxOrientation).inverse() * renderComponent->localToWorldMatrix();
        if (!AnyTriangleInUnitBox(vertices, triangles, K)) return;
    }
    // Adds this object at most once and keeps what the list already holds, so one list can gather
    // the results of several objects.
    overlappedObject.emplace_back(this);
}
