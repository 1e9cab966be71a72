#include "game/mission/game_status_holder.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"GameStatusHolder", &GameStatusHolder::ResetForTesting};
