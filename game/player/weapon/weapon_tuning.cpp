/*
 * Defines the weapon and crosshair tuning values, each with its name, default and range, and maps
 * a gun group to its zoom knob speed. Callers read them through Get or GunZoomSpeed.
 */
#include "game/player/weapon/weapon_tuning.h"

#include <array>

namespace WeaponTuning {

const TuningFloat kZoomGestureTime{"zoomGestureTime", 0.3f, {0.0f, 5.0f}};
// The range starts at 1, while the other ranges here start at 0.
const TuningFloat kSwayAmount{"swayAmount", 25.0f, {1.0f, 1000.0f}};

namespace {
const std::array<TuningFloat, 14> kGunZoomSpeed{
    TuningFloat{"Gun_Zoom_Speed_1", 1.00f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_2", 1.05f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_3", 1.10f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_4", 1.15f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_5", 1.20f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_6", 1.25f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_7", 1.30f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_8", 1.35f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_9", 1.40f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_10", 1.45f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_11", 1.50f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_12", 1.55f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_13", 1.60f, {0.0f, 10.0f}},
    TuningFloat{"Gun_Zoom_Speed_14", 1.65f, {0.0f, 10.0f}},
};
}  // namespace

float GunZoomSpeed(int gunGroup) {
    // Group 3 reads index 2, 1.10 by default. Groups such as 0 or 15 get the neutral factor 1
    // instead of reading outside the array.
    if (gunGroup < 1 || gunGroup > static_cast<int>(kGunZoomSpeed.size())) return 1;
    return kGunZoomSpeed[static_cast<size_t>(gunGroup - 1)].Get();
}

// By default the crosshair enlarges twice as fast as it shrinks.
const TuningFloat kCrosshairShrinkSpeed{"CrosshairShrinkSpeed", 3.0f, {0.0f, 100.0f}};
const TuningFloat kCrosshairEnlargeSpeed{"CrosshairEnlargeSpeed", 6.0f, {0.0f, 100.0f}};
const TuningFloat kStabilityRangeMax{"StabilityRangeMax", 100.0f, {0.0f, 1000.0f}};
const TuningInt kStabilityRangeMin{"StabilityRangeMin", 20, {0, 1000}};
// The four sizes pair each end of the stability range with a smallest and a largest size. By
// default that is 20 to 60 at maximum stability and 50 to 140 at minimum.
const TuningFloat kCrosshairMaxStabilityMinSize{"CrosshairMaxStabilityMinSize", 20.0f, {0.0f, 1000.0f}};
const TuningFloat kCrosshairMinStabilityMinSize{"CrosshairMinStabilityMinSize", 50.0f, {0.0f, 1000.0f}};
const TuningFloat kCrosshairMaxStabilityMaxSize{"CrosshairMaxStabilityMaxSize", 60.0f, {0.0f, 1000.0f}};
const TuningFloat kCrosshairMinStabilityMaxSize{"CrosshairMinStabilityMaxSize", 140.0f, {0.0f, 1000.0f}};

}  // namespace WeaponTuning
