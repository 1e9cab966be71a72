/*
 * Builds the hidden in-mission hero and freezes body and gun at the clip point that fits the
 * wanted elevation. SpawnGun makes the body, fetches the gun model and leaves the rest to
 * MountGun, which adds the gun's animation and renderers to the lists that Aim and
 * ShowHero/HideHero walk. The angle overloads set xAngle and end in the clip-name overload, which
 * samples every listed animation. canAim is false while a gun is being replaced, and sampling
 * waits for it.
 */
#include "game/sequences/hero_aim.h"

#include <cmath>
#include <memory>

#include "engine/base/log.h"
#include "engine/math/mathf.h"
#include "game/core/transform_extensions.h"
#include "game/data/game_data_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/gun.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon/gun_controller.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr const char* kLogTag = "HeroAim: ";

// Without a mission the answer is false, so the normal body is used.
[[nodiscard]] bool MissionIsUnderwater() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    return mission != nullptr && mission->thisMission.IsUnderwater();
}
}  // namespace

std::string HeroAimClipName(int modelNumber) {
    return "anim_All_" + std::to_string(modelNumber);
}

void HeroAim::OnConstruct() {
    lastAngle = xAngle;
    // The negative full range of the clip: -(28.5 + 24.5) = -53 with the default limits. The sign
    // makes the clip position grow as the aim goes down. Limits changed after construction do not
    // reach this value.
    angleMod = -(std::abs(minAngle) + std::abs(maxAngle));
}

void HeroAim::FrameUpdate() {
    // xAngle is public, so this picks up a value written from outside without an Aim call, and
    // spares the sampling while nothing changes.
    if (intitialized && xAngle != lastAngle) Aim(std::string_view(currentAnimName));
}

// --- set-up ---

void HeroAim::InitBody(int modelNumber) {
    intitialized = true;
    if (bodyMade) return;
    // A scene that names no body returns before bodyMade is set, so the next call tries again.
    const engine::Template* body = MissionIsUnderwater() ? underwaterBody : normalBody;
    if (body == nullptr) {
        engine::LogError(std::string(kLogTag) + "the scene names no hero body");
        return;
    }
    bodyMade = true;
    engine::GameObject& made = engine::Instantiate(*body, transform());
    TransformExtensions::ResetAll(made.transform());
    heroBody = made.GetComponent<HeroBody>();
    HeroBody* parts = heroBody.Get();
    if (parts == nullptr) {
        engine::LogError(std::string(kLogTag) + "the hero body template has no HeroBody");
        return;
    }
    // Model number 0 wraps to a huge index here, so both range checks below have to come before
    // aimClips is read.
    const auto clip = static_cast<size_t>(modelNumber - 1);
    engine::Animation* animation = parts->anim.Get();
    if (animation != nullptr && modelNumber >= 1 && clip < aimClips.size() && aimClips[clip])
        animation->AddClip(aimClips[clip], HeroAimClipName(modelNumber));
    else
        engine::LogError(std::string(kLogTag) + "no aim clip for gun model " + std::to_string(modelNumber));
    if (animation != nullptr) animations.emplace_back(animation);
    if (engine::SkinnedMeshRenderer* mesh = parts->mesh.Get()) renderers.emplace_back(mesh);
}

engine::Routine HeroAim::SpawnGun(engine::Transform* gameplayGunHolder) {
    const Gun gun = GameDataHolder::GetEquippedGun();
    InitBody(gun.gunID);
    if (engine::GameObject* mounted = gunGo.Get()) {
        // Hiding the hero only switches renderers off. The gun object itself is made active so
        // that it can be posed, and HideHero follows last.
        if (spawneGunID == gun.id) {
            mounted->SetActive(true);
            Aim(std::string_view(currentAnimName));
            HideHero();
            co_return;
        }
        // The first-person weapon hangs under the old model: it must not go with it.
        if (gameplayGunHolder != nullptr) gameplayGunHolder->SetParent(&transform(), true);
        engine::Destroy(*mounted);
        gunGo = {};
        // Closes the clip-name Aim and turns IsReady false until MountGun has finished with the
        // new model, however many frames the fetch takes.
        canAim = false;
    }
    // Set before the wait, so the name already fits the new gun when MountGun samples.
    currentAnimName = HeroAimClipName(gun.gunID);
    auto found = std::make_shared<const engine::Template*>(nullptr);
    engine::Routine fetch = FetchHeroGunModel(gun.gunID, found);
    co_await fetch;
    const engine::Template* model = *found;
    if (model == nullptr) {
        // Without a model nothing can be shown or aimed: the kill cam and the
        // QTE run without the hero.
        engine::LogError(std::string(kLogTag) + "the gun model \"" + HeroGunAssetName(gun.gunID) +
                         "\" cannot be supplied; the hero stays hidden");
        HideHero();
        co_return;
    }
    MountGun(engine::Instantiate(*model, transform()), gun, gameplayGunHolder);
}

// Registers the new model's parts and poses them before the gameplay holder is attached. HideHero
// has to stay last, since it reaches only renderers already in the list. Entries from an earlier
// gun are not removed; the loops over the lists skip refs that resolve to null.
void HeroAim::MountGun(engine::GameObject& model, const Gun& gun, engine::Transform* gameplayGunHolder) {
    gunGo = model;
    spawneGunID = gun.id;
    TransformExtensions::ResetLocal(model.transform());
    GunPreview* preview = model.GetComponent<GunPreview>();
    fakeGunPreview = preview;
    if (preview != nullptr) {
        preview->SetScope(gun.scopeID, GunController::GetScopeNr(gun.upgradeLevel));
        if (engine::Animation* aim = preview->aimAnimation.Get()) animations.emplace_back(aim);
        weaponHolder = preview->weaponHolder;
        // The look controller gets the same holder, and MoveWeapon and RotWeapon reach it through
        // there.
        if (FPSController* look = fpsController.Get()) look->weaponHolder = preview->weaponHolder;
        if (engine::Renderer* body = preview->weaponRenderer.Get()) renderers.emplace_back(body);
        if (engine::Renderer* mag = preview->weaponMagRenderer.Get()) renderers.emplace_back(mag);
    } else {
        engine::LogError(std::string(kLogTag) + "the gun model has no GunPreview");
    }
    // Must precede the Aim call, which returns early while this is false.
    canAim = true;
    Aim(std::string_view(currentAnimName));
    if (gameplayGunHolder != nullptr && weaponHolder)
        TransformExtensions::SetParentReset(*gameplayGunHolder, weaponHolder.Get());
    HideHero();
}

// --- aiming ---

void HeroAim::Aim(float angle) {
    xAngle = angle;
    if (xAngle != lastAngle) Aim(std::string_view(currentAnimName));
}

void HeroAim::Aim(engine::Vector3 target) {
    const engine::Transform* holder = weaponHolder.Get();
    // Until a gun with a weapon holder is mounted, the hero's own position is the origin of the
    // aim.
    xAngle = CalculateAngle(holder != nullptr ? holder->position() : transform().position(), target);
    if (xAngle != lastAngle) Aim(std::string_view(currentAnimName));
}

void HeroAim::Aim(float startAngle, engine::Vector3 target, float t) {
    const engine::Transform* holder = weaponHolder.Get();
    // Worked out anew on each call, so a target that moves during the easing is followed. The
    // clamp on t keeps a late call at the end angle.
    const float end = CalculateAngle(holder != nullptr ? holder->position() : transform().position(), target);
    xAngle = engine::Mathf::SmoothStep(startAngle, end, engine::Mathf::Clamp01(t));
    Aim(std::string_view(currentAnimName));
}

void HeroAim::Aim(std::string_view animName) {
    // Before InitBody the call passes, afterwards it needs a mounted gun. A refused call leaves
    // lastAngle alone, so FrameUpdate samples the pending angle once aiming is allowed again.
    if (!canAim && intitialized) return;
    for (const engine::Ref<engine::Animation>& entry : animations) {
        engine::Animation* animation = entry.Get();
        if (animation == nullptr) continue;
        // With the default limits an angle of -2 gives (-2 - 24.5) / -53 = 0.5, the middle of the
        // clip under the linear curve. An angle beyond the limits gives a value outside 0..1, and
        // what becomes of it is left to aimCurve.
        angleValue = (xAngle - maxAngle) / angleMod;
        PlayAnim(*animation, animName, aimCurve.Evaluate(angleValue));
    }
    lastAngle = xAngle;
}

// Samples a clip of the caller's choice without storing its name. A later change of xAngle goes
// back to currentAnimName.
void HeroAim::AimAngle(float startAngle, std::string_view animName, float endAngle, float t) {
    xAngle = engine::Mathf::SmoothStep(startAngle, endAngle, engine::Mathf::Clamp01(t));
    Aim(animName);
}

float HeroAim::CalculateAngle(engine::Vector3 origin, engine::Vector3 target) {
    const float distance = engine::Vector3::Distance(origin, target);
    if (distance <= 0) return 0;  // no direction to aim along
    // Height over straight distance is the sine of the elevation: a target 3 units higher and 6
    // units away gives asin(0.5), 30 degrees, and one below the origin gives a negative angle.
    return std::asin((target.y - origin.y) / distance) * kRadToDeg;
}

float HeroAim::CalculateAngle(const engine::Transform& origin, const engine::Transform& target) {
    return CalculateAngle(origin.position(), target.position());
}

// Sets the time, then plays, samples and stops within one call, so a single pose is left and not a
// running clip. An animation without the named clip is passed over silently, which lets Aim send
// one name to body and gun alike. Hero uses it for its own pose too.
void HeroAim::PlayAnim(engine::Animation& animation, std::string_view animName, float time) {
    if (animName.empty()) return;
    engine::AnimationState* state = animation.State(animName);
    if (state == nullptr) return;
    state->SetNormalizedTime(time);
    animation.Play(animName);
    animation.Sample();
    animation.Stop();
}

// --- showing ---

void HeroAim::ShowHero() {
    for (const engine::Ref<engine::Renderer>& entry : renderers)
        if (engine::Renderer* renderer = entry.Get()) renderer->SetEnabled(true);
    // The scope is not covered by the renderer list and goes through the preview, here and in
    // HideHero.
    if (GunPreview* preview = fakeGunPreview.Get()) {
        preview->EnableScope();
        preview->PrepareParticles();
    }
}

void HeroAim::HideHero() {
    for (const engine::Ref<engine::Renderer>& entry : renderers)
        if (engine::Renderer* renderer = entry.Get()) renderer->SetEnabled(false);
    if (GunPreview* preview = fakeGunPreview.Get()) preview->DisableScope();
}

engine::GameObject* HeroAim::SpawnQTEParticles() {
    GunPreview* preview = fakeGunPreview.Get();
    return preview != nullptr ? preview->SpawnQTEParticles() : nullptr;
}

void HeroAim::MoveWeapon(engine::Vector3 start, engine::Vector3 end, float t) {
    if (const FPSController* look = fpsController.Get())
        if (engine::Transform* holder = look->weaponHolder.Get())
            holder->SetPosition(engine::Vector3::Slerp(start, end, t));
}

// Eases from the holder's present rotation, not from the start argument, so t is a share of the
// turn still left: two calls with 0.5 leave about a quarter of it.
void HeroAim::RotWeapon(engine::Quaternion /*start*/, engine::Quaternion end, float t) {
    if (const FPSController* look = fpsController.Get())
        if (engine::Transform* holder = look->weaponHolder.Get())
            holder->SetRotation(engine::Quaternion::Lerp(holder->rotation(), end, t));
}
