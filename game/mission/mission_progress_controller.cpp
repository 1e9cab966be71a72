#include "game/mission/mission_progress_controller.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"MissionProgressController", &MissionProgressController::ResetForTesting};
