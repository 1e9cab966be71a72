#include "game/menus/gun_selection_rotation.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"GunSelectionRotation", &GunSelectionRotation::ResetForTesting};
