#include "game/sequences/qte_manager.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"QTEManager", &QTEManager::ResetForTesting};
}
