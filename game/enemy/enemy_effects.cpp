/*
 * Turns a footstep animation event into a sound at the event's volume and a camera shake scaled by
 * the same value and by the player's distance. Both are skipped while qteForcing is set.
 */
#include "game/enemy/enemy_effects.h"

#include <algorithm>

#include "engine/core/method_table.h"
#include "engine/core/transform.h"
#include "game/fx/shake/shake_helper.h"
#include "game/mission/game_status_holder.h"
#include "game/player/look/fps_controller.h"

void EnemyEffects::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("StepEffect", &EnemyEffects::StepEffect);
}

void EnemyEffects::StepEffect(float value) {
    if (GameStatusHolder::qteForcing) return;
    if (engine::AudioSource* step = stepSoundSource.Get()) {
        step->SetVolume(value);
        step->Play();
    }
    const FPSController* player = FPSController::instance.Get();
    if (player == nullptr) return;
    const float d = (transform().position() - player->transform().position()).magnitude();
    const float span = shakeStartDistance - shakeMaxIntensityDistance;
    // With the default distances a player 10 units away gets (30 - 10) / 25 = 0.8 of the shake.
    // Equal distances would divide by zero, so they give full shake up to that distance and none
    // beyond it.
    const float k = span != 0 ? std::clamp((shakeStartDistance - d) / span, 0.0f, 1.0f)
                              : (d <= shakeStartDistance ? 1.0f : 0.0f);
    ShakeHelper::ShakeCam(shakeAmount * (k * value), shakeTime);
}
