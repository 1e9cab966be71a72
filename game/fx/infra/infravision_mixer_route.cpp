/*
 * Sends the given sources to one mixer group, chosen by whether the mission is underwater.
 */
#include "game/fx/infra/infravision_mixer_route.h"

#include "game/fx/sound/sound_mixer_group.h"
#include "game/mission/mission_initializer.h"

bool RouteToMissionEffects(std::initializer_list<engine::AudioSource*> sources) {
    const SoundMixerGroup* mixer = SoundMixerGroup::Instance.Get();
    if (!MissionInitializer::instance || mixer == nullptr) return false;
    const auto& group = MissionInitializer::isUnderwater ? mixer->sfxUnderwater : mixer->sfxNormal;
    for (engine::AudioSource* source : sources) {
        // Null entries are skipped, so a caller may pass sources it lacks.
        if (source != nullptr) source->SetOutputAudioMixerGroup(group);
    }
    return true;
}
