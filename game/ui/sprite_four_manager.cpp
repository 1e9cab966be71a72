#include "game/ui/sprite_four_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"SpriteFourManager", &SpriteFourManager::ResetForTesting};
