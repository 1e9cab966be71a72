// The skinned body's sweeps, overlaps and skin queries: the sphere cast in
// both forms (the first touched triangle in list order wins), the sphere and
// box overlaps (box stage, then the optional triangle stage on a fresh bake),
// and the closest bone and skin point evaluated on the current skeleton.

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/sweep_test.h"

using engine::Matrix4x4;
using engine::Vector3;

namespace {

// Weights at or below this count as no influence, so such a slot adds nothing to the skinned
// corner and its bone index is not looked up.
constexpr float kInfluenceThreshold = 0.00001f;

// The first triangle in list order that the sweep touches; tag 1 is skipped.
bool FirstTouched(const std::vector<Vector3>& corners, const std::vector<int>& triangles,
                  const std::vector<int>& tags, Vector3 old, Vector3 current, float radius,
                  SweepContact& contact, int& triangle) {
    // One tag stands for one triangle, so the index list must hold three entries per tag: k = 2
    // reads entries 6, 7 and 8. The loop ends at the first contact even if a later triangle is
    // nearer, and `triangle` is written only then.
    for (size_t k = 0; k < tags.size(); ++k) {
        if (tags[k] == kSkippedTriangleTag) continue;
        const Vector3 p0 = corners[static_cast<size_t>(triangles[3 * k])];
        const Vector3 p1 = corners[static_cast<size_t>(triangles[3 * k + 1])];
        const Vector3 p2 = corners[static_cast<size_t>(triangles[3 * k + 2])];
        if (SweepTriangle(p0, p1, p2, old, current, radius, false, contact)) {
            triangle = static_cast<int>(k);
            return true;
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- sweeps

bool DRCMesh::SphereCast(float radius, Vector3 oldPosition, Vector3 currentPosition, DRCHitInfoRef& hitInfo) {
    // The box test runs first so that a sweep it rejects costs no bake. On a miss, here or in the
    // triangle scan, hitInfo stays as the caller passed it.
    if (!SweepPassesBoxTest(radius, oldPosition, currentPosition)) return false;
    // Must come before the scan, which reads verticesTr directly. The default arguments ask for
    // the whole pose, because the scan has no step that skins clusters on demand.
    ApplyBakeRule();
    const Matrix4x4 M = ObjectMatrix();
    const bool local = transformThe == WhatToTransform::ray;
    const Matrix4x4 inverse = M.inverse();
    // In ray mode the baked vertices are in mesh space, so both ends of the sweep are carried
    // there by the inverse of M. In mesh mode the ends are used as given and the contact needs no
    // way back.
    const Vector3 old = local ? inverse.MultiplyPoint3x4(oldPosition) : oldPosition;
    const Vector3 current = local ? inverse.MultiplyPoint3x4(currentPosition) : currentPosition;
    SweepContact contact;
    int triangle = 0;
    if (!FirstTouched(verticesTr, triangles(), trianglesTags, old, current, radius, contact, triangle))
        return false;
    if (local) {
        contact.point = M.MultiplyPoint3x4(contact.point);
        contact.normal = inverse.transpose().MultiplyVector(contact.normal).normalized();
    }
    engine::Transform* root = rootTransform.Get();
    hitInfo = std::make_shared<DRCHitInfo>(
        root != nullptr ? &root->gameObject() : nullptr, renderComponent.Get(), root, contact.point,
        contact.normal, contact.distance, Vector3::zero(), engine::Vector2{}, triangle,
        DRCS::GetTag(trianglesTags[static_cast<size_t>(triangle)]), objectType, this);
    return true;
}

void DRCMesh::PreProcessSCMT(float radius, Vector3 oldPosition, Vector3 currentPosition) {
    // The flag goes down first, so a mesh that fails the box test leaves with it down. It goes up
    // only after the bake and the stored matrix, because SphereCastMT uses both without checking
    // them.
    toProcess = false;
    RenewObjectMemory(oM);
    if (!SweepPassesBoxTest(radius, oldPosition, currentPosition)) return;
    ApplyBakeRule();
    oM->objectMatrix = ObjectMatrix();
    toProcess = true;
}

void DRCMesh::SphereCastMT(float radius, Vector3 oldPosition, Vector3 currentPosition) {
    // From here the flag stands for a found hit instead of waiting work: it drops now and rises
    // again only once FillSweepHit has written the record. The matrix is the one PreProcessSCMT
    // stored, not a fresh reading of the transform.
    toProcess = false;
    const Matrix4x4& M = oM->objectMatrix;
    const bool local = transformThe == WhatToTransform::ray;
    const Matrix4x4 inverse = M.inverse();
    const Vector3 old = local ? inverse.MultiplyPoint3x4(oldPosition) : oldPosition;
    const Vector3 current = local ? inverse.MultiplyPoint3x4(currentPosition) : currentPosition;
    SweepContact contact;
    int triangle = 0;
    if (!FirstTouched(verticesTr, triangles(), trianglesTags, old, current, radius, contact, triangle))
        return;
    if (local) {
        contact.point = M.MultiplyPoint3x4(contact.point);
        contact.normal = M.MultiplyVector(contact.normal).normalized();
    }
    FillSweepHit(*oM->hitInfo, contact, triangle);
    toProcess = true;
}

bool DRCMesh::PostProcessSCMT(DRCHitInfoRef& hitInfo) {
    // The cast yields null when the renderer is not a skinned one.
    return HandOverHit(hitInfo, dynamic_cast<engine::SkinnedMeshRenderer*>(renderComponent.Get()));
}

// ---------------------------------------------------------------- overlaps

void DRCMesh::OverlapSphere(Vector3 sphereCenter, float sphereRadius,
                            std::vector<engine::Ref<DRCM>>& overlappedObjects, bool includeExcludedObjects,
                            bool testTriangleMesh) {
    if (!SpherePassesBoxTest(sphereCenter, sphereRadius, includeExcludedObjects)) return;
    if (testTriangleMesh) {
        // Calls the bake itself instead of going through ApplyBakeRule, so the once-a-frame rule
        // does not decide whether the triangles follow the current pose.
        TransformVertices();
        Matrix4x4 toWorld = Matrix4x4::identity();
        // Only ray mode needs a matrix to bring the baked vertices to world space; in mesh mode
        // the identity leaves them as they are. Scale joins in only with blend shapes.
        if (transformThe == WhatToTransform::ray) {
            const engine::Transform& t = renderComponent->transform();
            toWorld =
                Matrix4x4::TRS(t.position(), t.rotation(), usesBlendShapes ? t.lossyScale() : Vector3::one());
        }
        if (!AnyTriangleInSphere(verticesTr, triangles(), toWorld, sphereCenter, sphereRadius)) return;
    }
    // Without the triangle stage the box test alone decides. The mesh is appended; the list is
    // neither cleared nor searched for an earlier entry.
    overlappedObjects.emplace_back(this);
}

void DRCMesh::OverlapBox(const OBB& obb, engine::Quaternion boxOrientation,
                         std::vector<engine::Ref<DRCM>>& overlappedObject, bool includeExcludedObjects,
                         bool testTriangleMesh) {
    if (!BoxPassesBoxTest(obb, includeExcludedObjects)) return;
    if (testTriangleMesh) {
        TransformVertices();
        // The inverse takes world points into the space where the query box is the unit box, so
        // the triangles are tested against a fixed box.
        Matrix4x4 K = UnitBoxToQueryBox(obb, boxOrientation).inverse();
        if (transformThe == WhatToTransform::ray) {
            const engine::Transform& t = renderComponent->transform();
            // The order of the product matters: a vertex goes from mesh space to world first, then
            // from world into the unit box.
            K = K * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
        }
        if (!AnyTriangleInUnitBox(verticesTr, triangles(), K)) return;
    }
    overlappedObject.emplace_back(this);
}

// ---------------------------------------------------------------- skin queries

namespace {

// A corner skinned on the current skeleton; lists the bones that move it.
Vector3 SkinCorner(const DRCMesh& mesh, size_t vertex, std::vector<int>* used) {
    // Sums each bone's placement of the rest vertex by its weight, in world space. It reads the
    // live bones and not verticesTr, so no bake is needed. With weights 0.75 and 0.25 and bones
    // that place the corner at x = 2 and x = 6, the sum gives x = 3.
    const engine::BoneWeight& w = mesh.boneWeights().at(vertex);
    const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    const Vector3 rest = mesh.vertices().at(vertex);
    Vector3 sum = Vector3::zero();
    for (int k = 0; k < 4; ++k) {
        if (!(weight[k] > kInfluenceThreshold)) continue;
        const auto bone = static_cast<size_t>(index[k]);
        const Matrix4x4 boneToWorld = mesh.bones.at(bone)->localToWorldMatrix();
        sum += boneToWorld.MultiplyPoint3x4(mesh.bindposes().at(bone).MultiplyPoint3x4(rest)) * weight[k];
        // Keeps each bone once, in the order first met. A triangle has three corners of four
        // slots, so the list never passes twelve entries and a linear search is enough.
        if (used != nullptr && std::find(used->begin(), used->end(), index[k]) == used->end()) {
            used->push_back(index[k]);
        }
    }
    return sum;
}

// The three corners of one triangle in world space, and the point its barycentric weights pick
// out.
struct SkinnedTriangle {
    Vector3 s[3];
    Vector3 point;
};

SkinnedTriangle SkinTriangle(const DRCMesh& mesh, int triangleID, Vector3 bary, std::vector<int>* used) {
    SkinnedTriangle out;
    for (size_t c = 0; c < 3; ++c) {
        out.s[c] = SkinCorner(
            mesh, static_cast<size_t>(mesh.triangles().at(3 * static_cast<size_t>(triangleID) + c)), used);
    }
    // The weights are used as given, so they must sum to 1 for the point to lie in the triangle's
    // plane; (1, 0, 0) gives the first corner.
    out.point = out.s[0] * bary.x + out.s[1] * bary.y + out.s[2] * bary.z;
    return out;
}

}  // namespace

bool DRCMesh::GetPointOnSkinnedMesh(int triangleID, Vector3 baryCentriCoords,
                                    std::shared_ptr<DRCFace>& face) {
    if (bones.empty()) {
        face = nullptr;
        return false;
    }
    const SkinnedTriangle t = SkinTriangle(*this, triangleID, baryCentriCoords, nullptr);
    // The normal is the cross product of two skinned edges, so its side follows the triangle's
    // winding.
    face = std::make_shared<DRCFace>(t.point, Vector3::Cross(t.s[1] - t.s[0], t.s[2] - t.s[0]).normalized());
    return true;
}

bool DRCMesh::GetClosestBone(int triangleID, Vector3 baryCentriCoords, engine::Transform*& bone) {
    if (bones.empty()) {
        bone = nullptr;
        return false;
    }
    std::vector<int> used;
    const SkinnedTriangle t = SkinTriangle(*this, triangleID, baryCentriCoords, &used);
    // Stands as the answer when no weight passes the threshold and `used` stays empty: bone 0 is
    // returned.
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int index : used) {
        // Only bones that move the triangle's corners compete, measured to their own positions.
        // Squared distances rank the same as true ones, and on a tie the bone met first stays.
        const float d = (t.point - bones.at(static_cast<size_t>(index))->position()).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = index;
        }
    }
    bone = bones.at(static_cast<size_t>(best)).Get();
    return true;
}
