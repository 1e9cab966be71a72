/*
 * Plays the infravision sounds in answer to static events. OnActivated picks up the audio sources
 * and subscribes; the start and end events then drive playback, with startInfravision marking that
 * a stop sound is owed. Init routes the sources to the mixer, and from then on Mute follows the
 * sound option.
 */
#include "game/fx/infra/infravision_manager.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "game/core/static_reset.h"
#include "game/fx/infra/infravision_mixer_route.h"
#include "game/fx/sound_manager.h"
#include "game/player/options.h"

static const StaticReset kReset{"InfravisionManager", &InfravisionManager::ResetForTesting};

void InfravisionManager::ResetForTesting() noexcept {
    Instance = {};
    StartInfravisionEvent.Clear();
    EndInfravisionEvent.Clear();
    Init.Clear();
}

void InfravisionManager::OnActivated() {
    Instance = this;
    StartInfravisionEvent.Add(*this, &InfravisionManager::StartInfravision);
    EndInfravisionEvent.Add(*this, &InfravisionManager::EndInfravision);
    Init.Add(*this, &InfravisionManager::InitManager);
    SoundManager::muteSound.Add(*this, &InfravisionManager::Mute);
    const std::vector<engine::AudioSource*> sources = gameObject().GetComponents<engine::AudioSource>();
    // Component order decides the roles; an object with two sources has no stop sound, and the
    // play calls check for that.
    start = sources.size() > 0 ? sources[0] : nullptr;
    loop = sources.size() > 1 ? sources[1] : nullptr;
    stop = sources.size() > 2 ? sources[2] : nullptr;
}

void InfravisionManager::OnDeactivated() {
    StartInfravisionEvent.Remove(*this, &InfravisionManager::StartInfravision);
    EndInfravisionEvent.Remove(*this, &InfravisionManager::EndInfravision);
    Init.Remove(*this, &InfravisionManager::InitManager);
    SoundManager::muteSound.Remove(*this, &InfravisionManager::Mute);
}

void InfravisionManager::StartInfravision() {
    // Stopping the three first makes a repeated start begin afresh and cuts off a stop sound still
    // playing.
    for (const auto* source : {&start, &loop, &stop}) {
        if (engine::AudioSource* playing = source->Get()) playing->Stop();
    }
    if (engine::AudioSource* sound = start.Get()) sound->Play();
    if (engine::AudioSource* sound = loop.Get()) sound->Play();
    startInfravision = true;
    engine::Log("[InfravisionManager] start and loop sounds on " + gameObject().name());
}

void InfravisionManager::EndInfravision() {
    // Turned off without having been on: no stop sound.
    if (!startInfravision) return;
    if (engine::AudioSource* sound = stop.Get()) sound->Play();
    if (engine::AudioSource* sound = loop.Get()) sound->Stop();
    startInfravision = false;
    engine::Log("[InfravisionManager] stop sound on " + gameObject().name());
}

void InfravisionManager::InitManager() {
    // A failed routing leaves initBool as it was, so before the first success Mute does nothing
    // and a later Init can try again.
    if (!RouteToMissionEffects({start.Get(), loop.Get(), stop.Get()})) return;
    initBool = true;
    // Applies the current sound option at once; initBool has to be set first or Mute would return.
    Mute();
}

void InfravisionManager::Mute() {
    if (!initBool) return;
    const bool muted = !Options::soundOn();
    for (const auto* source : {&start, &loop, &stop}) {
        if (engine::AudioSource* sound = source->Get()) sound->SetMute(muted);
    }
}

void InfravisionManager::LoopPlay() {
    if (engine::AudioSource* sound = loop.Get()) sound->Play();
}
