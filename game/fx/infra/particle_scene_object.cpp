/*
 * Forwards timeline changes to one particle system, with paused recording that a stop is still to
 * be undone.
 */
#include "game/fx/infra/particle_scene_object.h"

void ParticleSceneObject::StopTime(TimeManager::Timelines /*from*/) {
    if (engine::ParticleSystem* system = particle.Get()) system->Pause();
    paused = true;
}

void ParticleSceneObject::StartTime(TimeManager::Timelines /*from*/, float scale) {
    Resume(scale);
}

void ParticleSceneObject::SetTime(TimeManager::Timelines /*from*/, float scale) {
    Resume(scale);
}

void ParticleSceneObject::OnDeactivated() {
    if (isQuiting) return;
    membership.Leave(*this);
}

void ParticleSceneObject::Resume(float scale) {
    engine::ParticleSystem* system = particle.Get();
    // A scale of 0 does not end the pause: the speed becomes 0 and Play waits for a positive
    // scale.
    if (scale > 0 && paused) {
        paused = false;
        if (system != nullptr) system->Play();
    }
    if (system != nullptr) system->main.simulationSpeed = scale;
}
