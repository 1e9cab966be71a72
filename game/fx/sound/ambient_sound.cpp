/*
 * Ties each active ambient sound to one shared start event, whose raising plays their sources. The
 * event is static and outlives scenes, so listeners leave it on deactivation and the reset clears
 * it.
 */
#include "game/fx/sound/ambient_sound.h"

#include "engine/core/game_object.h"
#include "game/core/static_reset.h"

void AmbientSound::OnActivated() {
    if (!source) {
        if (engine::AudioSource* own = gameObject().GetComponent<engine::AudioSource>()) source = *own;
    }
    // Removing first keeps a single registration if activation runs twice.
    start.Remove(*this, &AmbientSound::Play);
    start.Add(*this, &AmbientSound::Play);
}

void AmbientSound::OnDeactivated() {
    start.Remove(*this, &AmbientSound::Play);
}

void AmbientSound::Play() {
    if (engine::AudioSource* playing = source.Get()) playing->Play();
}

namespace {
void ResetAmbientSound() noexcept {
    AmbientSound::start.Clear();
}
}  // namespace

static const StaticReset kReset{"AmbientSound", &ResetAmbientSound};
