/*
 * Hands the singleton's reset function to a StaticReset under its class name.
 */
#include "game/ui/sprite_three_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"SpriteThreeManager", &SpriteThreeManager::ResetForTesting};
