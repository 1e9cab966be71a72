#pragma once
// The enemy health bar lives with the HUD.
#include "game/player/hud/hp_bar.h"
