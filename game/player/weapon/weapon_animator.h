#pragma once
// The gun model's animator wrapper, with the scope triggers.

#include "engine/animation/animator_state_info.h"
#include "game/player/weapon/base_animator.h"

class WeaponAnimator final : public BaseAnimator {
public:
    void SetZoomTrigger(int scopeNo);    // "ZoomIn" set, "ZoomOut" cleared
    void SetUnzoomTrigger(int scopeNo);  // "ZoomOut" set

public:
    const int zoomInHash = engine::StringToHash("ZoomIn");
    const int zoomInHashHelper = engine::StringToHash("ZoomInHelper");
    const int zoomOutHash = engine::StringToHash("ZoomOut");
    const int zoomOutHashHelper = engine::StringToHash("ZoomOutHelper");
};
