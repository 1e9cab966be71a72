#pragma once
// The target arrow lives with the HUD.
#include "game/player/hud/arrow_pointer.h"
