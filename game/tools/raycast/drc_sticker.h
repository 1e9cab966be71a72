#pragma once
// A sticker glued to a point of an animated skinned mesh: the point is kept
// as a triangle and a barycentric coordinate in it, and every frame the mesh
// says where that point is in its current pose. The sticker is not parented
// to the mesh; it needs the mesh alive to move.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"

class DRCMesh;

class DRCSticker final : public engine::Component {
public:
    enum class StickerOrientation { triangleNormal = 0, customOrientation = 1 };

public:  // engine callbacks
    void OnFirstFrame() override;
    void FrameUpdate() override;

public:  // commands
    // Stores the point and, when the mesh can place it, moves there facing
    // `lookDirection` whatever `lookDir` says; the next frame applies `lookDir`.
    void Load(DRCMesh* DRCMeshObject, int triangleIndex, engine::Vector3 barycentricCoordinate);
    void Load(DRCMesh* DRCMeshObject, int triangleIndex, engine::Vector3 barycentricCoordinate,
              engine::Vector3 lookDirection);

public:  // tuning, from the template
    StickerOrientation lookDir = StickerOrientation::triangleNormal;
    float destroyAfter = 0;  // seconds of game time; 0 or less keeps the sticker

public:  // the glued point
    engine::Ref<DRCMesh> DRCMeshObject;
    engine::Vector3 barycentricCoordinate;
    int triangleIndex = 0;
    engine::Vector3 lookDirection{0, 1, 0};

private:
    engine::Routine DestroyAfter();
};
