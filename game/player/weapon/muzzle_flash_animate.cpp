/*
 * Shows the flash and its lamp for a moment when the gun's animation calls for it, then hides
 * both.
 */
#include "game/player/weapon/muzzle_flash_animate.h"

#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"

namespace {
constexpr float kFlashSeconds = 0.025f;  // game time
constexpr float kMaxTurnDegrees = 90;
}  // namespace

void MuzzleFlashAnimate::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    // The event name leads to the wrapper, because calling the coroutine itself would not hand it
    // to StartRoutine.
    table.Add("MuzzleShow", &MuzzleFlashAnimate::StartMuzzleShow);
}

engine::Routine MuzzleFlashAnimate::MuzzleShow() {
    engine::Transform& flash = transform();
    flash.SetLocalScale(engine::Vector3::one() * engine::EffectsRandom::Range(0.5f, 1.0f));
    // Only the roll about z is random; the authored x and y angles stay. Size and turn are set
    // before Show so the previous flash's pose is not seen.
    const engine::Vector3 angles = flash.localEulerAngles();
    flash.SetLocalEulerAngles({angles.x, angles.y, engine::EffectsRandom::Range(0.0f, kMaxTurnDegrees)});
    Show(true);
    co_await engine::WaitSeconds{kFlashSeconds};
    Show(false);
}

void MuzzleFlashAnimate::Show(bool shown) {
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(shown);
    if (engine::Light* lamp = light.Get()) lamp->SetEnabled(shown);
}
