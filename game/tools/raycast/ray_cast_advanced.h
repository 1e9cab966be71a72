#pragma once
// A demo weapon with the demo shooter's controls (fire types, zoom, grenade,
// pass-through flag, distance keys) that applies nothing: its ray fire types
// only run the casts, so the registry's cost can be watched alone; only its
// bullet and grenade act on the scene. Inert until its camera is set; its
// templates, stickers and sticker switch are declared for the scene and not
// read; its fire rates are seconds of game time.

#include <vector>

#include "game/shot/meshcast/drc_hit_info.h"
#include "game/tools/raycast/demo_shooter_base.h"

class DRCMesh;

class RayCastAdvanced final : public DemoShooterBase {
public:  // engine callbacks
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Fire();
    // Asks the mesh for the bone and uses no result.
    void GetClosestBone(DRCMesh* skinnedObject, int triangleIndex, engine::Vector3 barycentricCoordinate);

private:
    void ReadFireInput();
    // The gate of a rate entry; a list too short for it keeps that fire from happening.
    [[nodiscard]] bool IsDue(size_t rateEntry) const noexcept;

    std::vector<DRCHitInfoRef> hitsScratch;
};
