#include "game/player/weapon.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"Weapon", [] { Weapon::instance.Reset(); }};
