/*
 * Builds a colour from three separate random draws, one per channel, with alpha fixed at 1.
 */
#include "game/tools/raycast/drc_color.h"

#include "engine/math/random.h"

engine::Color DRCColor::RandomColor() noexcept {
    const float r = engine::Random::value();
    const float g = engine::Random::value();
    const float b = engine::Random::value();
    return {r, g, b, 1};
}
