#pragma once
// The mission's cameras live with the weapon.

#include "game/player/weapon/camera_holder.h"
