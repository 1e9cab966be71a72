#include "game/ads/ad_parameters.h"

#include "game/core/static_reset.h"

AdParameters AdParameters::current;  // NOLINT: replaced by the advert manager

static const StaticReset kReset{"AdParameters", &AdParameters::ResetForTesting};
