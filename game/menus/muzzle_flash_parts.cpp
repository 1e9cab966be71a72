/*
 * Lets an animation clip call ShowParts by name, which switches on the direct children and starts
 * their particles.
 */
#include "game/menus/muzzle_flash_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"

void MuzzleFlashParts::DeclareMethods(engine::MethodTable& table) const {
    table.Add("ShowParts", &MuzzleFlashParts::ShowParts);
}

void MuzzleFlashParts::ShowParts() {
    for (engine::Transform* part : transform().Children()) {
        part->gameObject().SetActive(true);
        // A part without a particle system is simply shown.
        if (auto* particles = part->gameObject().GetComponent<engine::ParticleSystem>())
            particles->Play(true);
    }
}
