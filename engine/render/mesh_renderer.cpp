#include "engine/render/mesh_renderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/text_mesh.h"

namespace engine {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld) noexcept {
    // The centre moves as a point; each world half-size is the sum of the
    // local half-sizes weighted by the absolute matrix entries (the box
    // around the eight transformed corners, without making them).
    Bounds world;
    world.center = localToWorld.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    const auto& m = localToWorld.m;
    world.extents = {std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[8]) * e.z,
                     std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y + std::fabs(m[9]) * e.z,
                     std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z};
    return world;
}

void MeshRenderer::FindDrawn() const {
    const std::uint64_t stamp = World::StructureStamp();
    if (drawnFoundAt == stamp) return;
    drawnFoundAt = stamp;
    drawnFilter = GetComponent<MeshFilter>();
    drawnText = GetComponent<TextMesh>();
}

const Mesh* MeshRenderer::DrawnMesh() const {
    FindDrawn();
    return drawnFilter != nullptr ? drawnFilter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    FindDrawn();
    const Mesh* mesh = drawnFilter != nullptr ? drawnFilter->sharedMesh().get() : nullptr;
    if (mesh == nullptr && drawnText == nullptr) return EmptyBounds();
    return PlacedBounds(mesh != nullptr ? mesh->bounds() : drawnText->LocalBounds());
}

}  // namespace engine
