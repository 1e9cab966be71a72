#include "game/player/weapon/weapon_tuning.h"

namespace WeaponTuning {

const TuningFloat kZoomGestureTime{"zoomGestureTime", 0.3f, {0.0f, 5.0f}};

const TuningFloat kCrosshairShrinkSpeed{"CrosshairShrinkSpeed", 3.0f, {0.0f, 100.0f}};
const TuningFloat kCrosshairEnlargeSpeed{"CrosshairEnlargeSpeed", 6.0f, {0.0f, 100.0f}};
const TuningFloat kStabilityRangeMax{"StabilityRangeMax", 100.0f, {0.0f, 1000.0f}};
const TuningInt kStabilityRangeMin{"StabilityRangeMin", 20, {0, 1000}};
const TuningFloat kCrosshairMaxStabilityMinSize{"CrosshairMaxStabilityMinSize", 20.0f, {0.0f, 1000.0f}};
const TuningFloat kCrosshairMinStabilityMinSize{"CrosshairMinStabilityMinSize", 50.0f, {0.0f, 1000.0f}};
const TuningFloat kCrosshairMaxStabilityMaxSize{"CrosshairMaxStabilityMaxSize", 60.0f, {0.0f, 1000.0f}};
const TuningFloat kCrosshairMinStabilityMaxSize{"CrosshairMinStabilityMaxSize", 140.0f, {0.0f, 1000.0f}};

}  // namespace WeaponTuning
