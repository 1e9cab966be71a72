/*
 * Builds the bullet object of a gun model: a mover with its speed curve and an animator that
 * follows the flight. The animator's three states form a loop stepped on by two triggers and one
 * timed return. All bullets share one controller, while each has its own animator and mover.
 */
#include "content/code/player/gun_bullet.h"

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "game/sequences/bullet_controller.h"

namespace content {
namespace {

using Mode = engine::AnimatorConditionMode;
using Type = engine::AnimatorControllerParameterType;

// The bullet leaves at a fifth of its top speed and reaches it at the end of the curve phase.
constexpr float kLeavingSpeedShare = 0.2f;

// Waiting, in flight from "StartBulletCam", arriving from "Dist" and back to waiting.
std::shared_ptr<const engine::AnimatorController> BulletCues() {
    // Made on the first call and kept for the process. It is const because a change would reach
    // every gun's bullet.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto made = std::make_shared<engine::AnimatorController>("GunBullet");
        made->AddParameter("StartBulletCam", Type::Trigger);
        made->AddParameter("Dist", Type::Trigger);
        engine::AnimatorControllerLayer& layer = made->AddLayer("Bullet");
        // These clips have no curves or events; they only give the states a length and a wrap
        // mode.
        const auto clip = [](const char* name, float seconds, engine::WrapMode wrap) {
            return std::make_shared<engine::AnimationClip>(name, seconds, wrap);
        };
        layer.AddState("Waiting", clip("Waiting", 1, engine::WrapMode::Loop))
            .AddTransition("Flight")
            .AddCondition(Mode::If, 0, "StartBulletCam");
        // The clip loops, so the flight can last any time until "Dist" is set.
        layer.AddState("Flight", clip("Flight", 1, engine::WrapMode::Loop))
            .AddTransition("Arrival")
            .AddCondition(Mode::If, 0, "Dist");
        auto& back =
            layer.AddState("Arrival", clip("Arrival", 0.5f, engine::WrapMode::Once)).AddTransition("Waiting");
        // No condition leads out of Arrival. Exit time 1 is the clip's full length, so the bullet
        // is back in Waiting 0.5 s after arriving, ready for the next shot.
        back.hasExitTime = true;
        back.exitTime = 1;
        return made;
    }();
    return controller;
}

}  // namespace

BulletController& BuildGunBullet(engine::GameObject& muzzleFlashHolder) {
    engine::GameObject& bullet = engine::GameObject::Create("Bullet");
    bullet.transform().SetParent(&muzzleFlashHolder.transform(), false);
    auto& animator = bullet.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(BulletCues());
    auto& mover = bullet.AddComponent<BulletController>();
    // The curve eases from 0.2 at time 0 to 1 at time 1, so its values are shares of the top
    // speed.
    mover.speedCurve = engine::AnimationCurve::EaseInOut(0, kLeavingSpeedShare, 1, 1);
    mover.bulletAnimator = &animator;
    return mover;
}

}  // namespace content
