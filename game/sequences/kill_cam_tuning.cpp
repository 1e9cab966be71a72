/*
 * Defines the bullet flight's time limit, tuned under "KillCamMaxFlightSeconds", at six seconds.
 */
#include "game/sequences/kill_cam_tuning.h"

namespace KillCamTuning {

const TuningFloat kMaxFlightSeconds{"KillCamMaxFlightSeconds", 6.0f, {1.0f, 30.0f}};

}  // namespace KillCamTuning
