/*
 * Moves a material's texture offset on a timer instead of every frame. OnFirstFrame takes the
 * material and its present offset, then schedules DoFrame by the name that DeclareMethods
 * registers.
 */
#include "game/fx/effects/animated_texture_offsets.h"

#include <cmath>

#include "engine/core/method_table.h"
#include "engine/render/renderer.h"

namespace {

float WrapUnit(float value) {
    // Rounding down wraps negatives upward: -0.25 gives 0.75. A tiny negative can round to exactly
    // 1, which the next line turns into 0.
    const float wrapped = value - std::floor(value);
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

}  // namespace

void AnimatedTextureOffsets::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("DoFrame", &AnimatedTextureOffsets::DoFrame);
}

void AnimatedTextureOffsets::OnFirstFrame() {
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) mat = renderer->material();
    if (mat) currentOffset = mat->mainTextureOffset();
    // A rate of 0 or less would repeat without pause; such a texture stands still.
    if (!(fps > 0)) return;
    InvokeRepeating("DoFrame", 0.001f, 1.0f / fps);
}

void AnimatedTextureOffsets::DoFrame() {
    currentOffset = {WrapUnit(currentOffset.x + offsetSpeed.x), WrapUnit(currentOffset.y + offsetSpeed.y)};
    if (mat) mat->SetMainTextureOffset(currentOffset);
}
