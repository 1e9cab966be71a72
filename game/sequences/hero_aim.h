#pragma once
// The in-mission hero model that the kill camera and the QTE show from
// outside: a body (normal or underwater) holding a model of the equipped gun.
// It stays hidden in normal play but keeps its pose: the aim is sampled from
// one whole-body clip that sweeps from aiming up (maxAngle) to aiming down
// (minAngle), frozen at the point that matches the wanted elevation.
//
// For the QTE: ShowHero/HideHero, the three Aim overloads and
// SpawnQTEParticles; IsReady tells whether a gun is mounted, since without
// one the sequences run without the hero.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"
#include "game/menus/gun_preview.h"
#include "game/sequences/hero_body.h"
#include "game/sequences/hero_gun_model.h"

class FPSController;
class Gun;

class HeroAim final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;

public:  // set-up
    // Mounts the equipped gun; the mission set-up waits for it. The gameplay
    // gun holder goes under the hero gun's weapon holder.
    engine::Routine SpawnGun(engine::Transform* gameplayGunHolder);
    // Creates the body once, with the aim clip of that gun model.
    void InitBody(int modelNumber);

public:                                                           // aiming
    void Aim(float angle);                                        // degrees of elevation
    void Aim(engine::Vector3 target);                             // at a world point, from the weapon holder
    void Aim(float startAngle, engine::Vector3 target, float t);  // eased, always samples
    void Aim(std::string_view animName);                          // the sampling itself
    void AimAngle(float startAngle, std::string_view animName, float endAngle, float t);
    [[nodiscard]] static float CalculateAngle(engine::Vector3 origin, engine::Vector3 target);
    [[nodiscard]] static float CalculateAngle(const engine::Transform& origin,
                                              const engine::Transform& target);
    static void PlayAnim(engine::Animation& animation, std::string_view animName, float time);

public:  // showing
    void ShowHero();
    void HideHero();
    engine::GameObject* SpawnQTEParticles();
    void MoveWeapon(engine::Vector3 start, engine::Vector3 end, float t);
    void RotWeapon(engine::Quaternion start, engine::Quaternion end, float t);
    [[nodiscard]] bool IsReady() const noexcept { return canAim; }

public:  // scene data
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<engine::Ref<engine::Animation>> animations;
    float xAngle = 0;  // degrees, positive up
    std::string currentAnimName;
    const engine::Template* normalBody = nullptr;
    const engine::Template* underwaterBody = nullptr;
    float maxAngle = 24.5f;   // degrees at the clip's start
    float minAngle = -28.5f;  // degrees at the clip's end
    engine::Ref<FPSController> fpsController;
    engine::AnimationCurve aimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<engine::SharedClip> aimClips;  // entry 0 for gun model 1

public:  // state
    float angleMod = 0;
    float angleValue = 0;  // 0 at maxAngle, 1 at minAngle, not clamped
    float lastAngle = 0;
    int spawneGunID = 0;
    engine::Ref<engine::GameObject> gunGo;
    engine::Ref<engine::Transform> weaponHolder;
    engine::Ref<GunPreview> fakeGunPreview;
    bool canAim = false;
    engine::Ref<HeroBody> heroBody;
    bool intitialized = false;

private:
    void MountGun(engine::GameObject& model, const Gun& gun, engine::Transform* gameplayGunHolder);
    bool bodyMade = false;
};

// "anim_All_" + the gun model number.
[[nodiscard]] std::string HeroAimClipName(int modelNumber);
