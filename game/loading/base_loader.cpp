/*
 * Registers BaseLoader's reset, which clears the onClosed handlers, with StaticReset.
 */
#include "game/loading/base_loader.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"BaseLoader", &BaseLoader::ResetForTesting};
}  // namespace
