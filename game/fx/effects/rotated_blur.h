#pragma once
// The blur the menu background and the environment bake share: a few passes
// of two opposite sample offsets, each pass turned a little further and reaching
// three times as far as the one before, through pass 0 of the blur material
// ("_Parameter" holds the two offsets).

#include <memory>

#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace RotatedBlur {

// Blurs `source` into `destination` (sized already). With no pass to run
// (`iterations` < 1 or `radius` ≤ 0) it copies the source unchanged. The
// scratch texture is the destination's size.
void Blur(const engine::Texture& source, engine::RenderTexture& destination, engine::Material& material,
          int iterations, float radius);

}  // namespace RotatedBlur
