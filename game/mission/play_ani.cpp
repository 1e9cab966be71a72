/*
 * Runs a claw effect in steps: Example starts the ExampleIE routine, which plays the animation,
 * waits 0.1 seconds, then shows the sprite and starts whichever debris systems are set. The static
 * Reset finds the effect through Instance, which holds the component activated last.
 */
#include "game/mission/play_ani.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/static_reset.h"

namespace {
constexpr float kDebrisDelaySeconds = 0.1f;
}  // namespace

void PlayAni::OnActivated() {
    Instance = this;
    // The sprite is looked up on the animator's own object, replacing any sprite assigned before.
    if (engine::Animator* animator = animation.Get())
        sprite = animator->GetComponent<engine::SpriteRenderer>();
}

void PlayAni::OnRemoved() {
    // Cleared only by its current holder, so removing an older effect does not unhook a newer one.
    if (Instance.Get() == this) Instance = nullptr;
}

void PlayAni::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("Example", &PlayAni::Example);
    // Example starts the routine by this string, so the two must stay the same.
    table.Add("ExampleIE", &PlayAni::ExampleIE);
}

void PlayAni::Reset() {
    PlayAni* effect = Instance.Get();
    if (effect == nullptr) return;
    if (engine::Animator* animator = effect->animation.Get()) animator->SetEnabled(false);
    if (engine::SpriteRenderer* shown = effect->sprite.Get()) shown->SetEnabled(false);
}

void PlayAni::Example() {
    StartRoutine("ExampleIE");
}

engine::Routine PlayAni::ExampleIE() {
    engine::Log("[PlayAni] the claw scratches across " + gameObject().name());
    if (engine::Animator* animator = animation.Get()) animator->Play("Clawn_anim", 0, 0.0f);
    co_await engine::WaitSeconds(kDebrisDelaySeconds);
    if (engine::SpriteRenderer* shown = sprite.Get()) shown->SetEnabled(true);
    for (const auto* debris : {&debris1, &debris2, &debris3}) {
        if (engine::ParticleSystem* effect = debris->Get()) effect->Play();
    }
    co_await engine::NextFrame{};
}

static const StaticReset kReset{"PlayAni", &PlayAni::ResetForTesting};
