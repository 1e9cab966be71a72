/*
 * Hands StaticReset the function that clears the static Instance.
 */
#include "game/fx/scene/scene_shaders.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"SceneShaders", &SceneShaders::ResetForTesting};
