#include "game/menus/special_offer_cam.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"SpecialOfferCam", &SpecialOfferCam::ResetForTesting};
