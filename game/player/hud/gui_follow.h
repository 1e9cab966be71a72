#pragma once
// The scope blend follower: while the scope is raised, a dark vignette in
// the GUI layer sits over the gun model's scope lens, its hole at the lens
// centre with the lens's radius. The HUD drives it with the zoom progress.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/render/material.h"

class GUIFollow final : public engine::Component {
public:  // engine callbacks
    void LateFrameUpdate() override { FollowStep(); }

public:
    void SetCam(engine::Camera* gunViewCamera) { cam = gunViewCamera; }
    void SetTarget(engine::Transform* lens, engine::Transform* lensTop);
    void EnableFollow(float value);
    void DisableFollow();
    // From the start progress on the vignette follows and fades in.
    void UpdateBlend(float value);
    void SetZoomRadius();  // the full-screen scope view's hole
    void UpdateGUIAnimBlend(float /*progress*/) {}
    void SetBlendAlpha(float alpha);

public:  // scene data
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> targetTopPos;
    bool follow = false;
    float offset = 0.5f;
    std::shared_ptr<engine::Material> blendMat;
    float mult = 1;
    float innerRadius = 0;
    float startTime = 0.4f;
    float progress = 0;
    float endAlpha = 0.8f;
    // Read by the weapon's zoom: the field of view follows the zoom only while set.
    static inline bool fovChangeActive = true;

private:
    void FollowStep();
};
