#pragma once
// Where the infravision sounds go: the effects group of the running mission,
// underwater or normal.

#include <initializer_list>

#include "engine/audio/audio_source.h"

// False (nothing routed) while there is no mission set-up or no mixer groups.
bool RouteToMissionEffects(std::initializer_list<engine::AudioSource*> sources);
