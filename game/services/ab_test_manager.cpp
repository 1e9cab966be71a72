#include "game/services/ab_test_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"ABTestManager", &ABTestManager::ResetForTesting};
