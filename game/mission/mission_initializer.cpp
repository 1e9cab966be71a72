#include "game/mission/mission_initializer.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"MissionInitializer", &MissionInitializer::ResetForTesting};
}
