#include "game/player/weapon/camera_holder.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"CameraHolder", &CameraHolder::ResetForTesting};
}
