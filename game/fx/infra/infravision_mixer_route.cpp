#include "game/fx/infra/infravision_mixer_route.h"

#include "game/mission/mission_initializer.h"

bool RouteToMissionEffects(std::initializer_list<engine::AudioSource*> /*sources*/) {
    // The mixer groups come with the sound manager; until then nothing is routed.
    if (!MissionInitializer::instance) return false;
    return false;
}
