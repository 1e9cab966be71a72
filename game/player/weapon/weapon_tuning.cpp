#include "game/player/weapon/weapon_tuning.h"

namespace WeaponTuning {

const TuningFloat kZoomGestureTime{"zoomGestureTime", 0.3f, {0.0f, 5.0f}};

}  // namespace WeaponTuning
