/*
 * Hands MainLoader's test reset to a static StaticReset object.
 */
#include "game/loading/main_loader.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"MainLoader", &MainLoader::ResetForTesting};
