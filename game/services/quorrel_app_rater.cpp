#include "game/services/quorrel_app_rater.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"QuorrelAppRater", &QuorrelAppRater::ResetForTesting};
