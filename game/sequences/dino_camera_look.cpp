#include "game/sequences/dino_camera_look.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"DinoCameraLook", &DinoCameraLook::ResetForTesting};
