#include "game/ads/ad_helper.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"AdHelper", &AdHelper::ResetForTesting};
