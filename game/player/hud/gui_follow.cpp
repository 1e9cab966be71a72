/*
 * Keeps a dark overlay aligned with the gun's scope lens while the zoom progress is high enough.
 * UpdateBlend takes the progress, starts or ends the following when it crosses startTime, and sets
 * the overlay's opacity. FollowStep then runs after each frame, carrying the lens and its top
 * point from the gun camera into the GUI camera to get the hole's position and radius.
 */
#include "game/player/hud/gui_follow.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/player/camera_holder.h"

namespace {
constexpr float kBlendDepth = 17;
constexpr float kZoomRadius = 0.07525f;
constexpr engine::Vector3 kRestPosition{0, 0, 2};

// A point of the gun-view render carried into the GUI layer.
engine::Vector3 IntoGui(const engine::Camera& gunView, const engine::Camera& gui, engine::Vector3 world) {
    return gui.ScreenToWorldPoint(gunView.WorldToScreenPoint(world));
}
}  // namespace

void GUIFollow::SetTarget(engine::Transform* lens, engine::Transform* lensTop) {
    target = lens;
    targetTopPos = lensTop;
}

void GUIFollow::EnableFollow(float value) {
    follow = true;
    // The progress must be stored before FollowStep, which returns early while it is below
    // startTime. Stepping here puts the overlay on the lens at once instead of at the next late
    // update.
    progress = value;
    FollowStep();
}

void GUIFollow::DisableFollow() {
    follow = false;
    progress = 0;
    transform().SetLocalPosition(kRestPosition);
}

void GUIFollow::UpdateBlend(float value) {
    progress = value;
    if (progress >= startTime) {
        if (!follow) EnableFollow(progress);
    } else if (follow) {
        DisableFollow();
    }
    // Rescales startTime..1 to 0..1. With startTime 0.4, a progress of 0.7 gives 0.5, which
    // endAlpha 0.8 turns into an opacity of 0.4.
    SetBlendAlpha((progress - startTime) / (1 - startTime));
}

void GUIFollow::SetZoomRadius() {
    if (blendMat) blendMat->SetFloat("_InnerRadius", kZoomRadius);
}

void GUIFollow::SetBlendAlpha(float alpha) {
    if (blendMat) blendMat->SetColor("_Color", {0, 0, 0, endAlpha * alpha});
}

void GUIFollow::FollowStep() {
    const engine::Transform* lens = target.Get();
    const engine::Camera* gunView = cam.Get();
    const engine::Camera* gui = CameraHolder::guiCamera.Get();
    if (!follow || lens == nullptr || gunView == nullptr || gui == nullptr || progress < startTime) return;
    const engine::Vector3 u = IntoGui(*gunView, *gui, lens->position());
    transform().SetPosition({u.x, u.y, kBlendDepth});
    const engine::Transform* rim = targetTopPos.Get();
    if (rim == nullptr) return;
    const engine::Vector3 v = IntoGui(*gunView, *gui, rim->position());
    // The distance between lens centre and top is in world units; dividing by the overlay's scale
    // makes it relative to the overlay. A distance of 0.5 at scale 2 gives 0.25 when mult is 1.
    innerRadius = std::abs(u.y - v.y) / transform().lossyScale().x * mult;
    if (blendMat) blendMat->SetFloat("_InnerRadius", innerRadius);
}
