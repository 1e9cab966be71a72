/*
 * Keeps an object on one spot of a moving mesh by asking the mesh each frame where the stored
 * triangle point now lies. Load records the spot and places the sticker at once, and FrameUpdate
 * follows it from then on. The first frame starts the countdown to removal.
 */
#include "game/tools/raycast/drc_sticker.h"

#include <memory>
#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "game/shot/meshcast/drc_mesh.h"

namespace {

// The sticker is only ever loaded onto a live mesh; a lost one is a caller's bug.
DRCMesh& RequireMesh(const engine::Ref<DRCMesh>& mesh) {
    DRCMesh* found = mesh.Get();
    if (found == nullptr) throw std::logic_error("[DRCSticker] the sticker has no mesh to follow");
    return *found;
}

}  // namespace

void DRCSticker::OnFirstFrame() {
    // Tested only here, so a lifetime set later starts no countdown.
    if (destroyAfter > 0) StartRoutine(DestroyAfter());
}

void DRCSticker::FrameUpdate() {
    // A mesh destroyed under the sticker leaves it where it last was.
    DRCMesh* mesh = DRCMeshObject.Get();
    if (mesh == nullptr) return;
    std::shared_ptr<DRCFace> face;
    // When the mesh cannot place the point, the sticker keeps its last pose and the face is not
    // read.
    if (!mesh->GetPointOnSkinnedMesh(triangleIndex, barycentricCoordinate, face)) return;
    engine::Transform& t = transform();
    t.SetPosition(face->point);
    switch (lookDir) {
        case StickerOrientation::customOrientation:
            // The direction is used as it stands, so the sticker moves with the mesh but does not
            // turn with it.
            t.SetRotation(engine::Quaternion::LookRotation(lookDirection, engine::Vector3::up()));
            break;
        case StickerOrientation::triangleNormal:
            // Into the surface, so a decal lies on it.
            t.SetRotation(engine::Quaternion::LookRotation(-face->normal, engine::Vector3::up()));
            break;
    }
}

void DRCSticker::Load(DRCMesh* mesh, int triangle, engine::Vector3 barycentric) {
    DRCMeshObject = mesh;
    triangleIndex = triangle;
    barycentricCoordinate = barycentric;
    std::shared_ptr<DRCFace> face;
    // A null mesh throws here, whereas FrameUpdate merely stops following.
    if (!RequireMesh(DRCMeshObject).GetPointOnSkinnedMesh(triangleIndex, barycentricCoordinate, face)) return;
    transform().SetPosition(face->point);
    transform().SetRotation(engine::Quaternion::LookRotation(lookDirection, engine::Vector3::up()));
}

void DRCSticker::Load(DRCMesh* mesh, int triangle, engine::Vector3 barycentric, engine::Vector3 direction) {
    // Must be set first, because the other overload turns the sticker to face it.
    lookDirection = direction;
    Load(mesh, triangle, barycentric);
}

engine::Routine DRCSticker::DestroyAfter() {
    co_await engine::WaitSeconds{destroyAfter};
    engine::Destroy(gameObject());
}
