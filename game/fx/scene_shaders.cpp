/*
 * Hands StaticReset the function that releases both shared shader references.
 */
#include "game/fx/scene_shaders.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"SceneShaders", &SceneShaders::ResetForTesting};
}  // namespace
