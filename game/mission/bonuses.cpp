#include "game/mission/bonuses.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"Bonuses", &Bonuses::ResetForTesting};
}  // namespace
