/*
 * Blurs by repeated pairs of blits. Each pass draws into a scratch texture with one pair of
 * opposite offsets, then back into the destination with that pair turned a quarter, so the result
 * ends in the destination and the scratch can be given back.
 */
#include "game/fx/effects/rotated_blur.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/graphics.h"
#include "engine/math/vector4.h"

namespace RotatedBlur {

void Blur(const engine::Texture& source, engine::RenderTexture& destination, engine::Material& material,
          int iterations, float radius) {
    if (iterations < 1 || radius <= 0) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    const int width = destination.width();
    const int height = destination.height();
    // The scratch texture matches the destination: a square one (width by
    // width) would stretch every pass of a wide image.
    const std::shared_ptr<engine::RenderTexture> scratch =
        engine::RenderTexture::GetTemporary(width, height, destination.depth(), destination.format());
    scratch->filterMode = engine::FilterMode::Bilinear;

    const float longest = static_cast<float>(std::max(width, height));
    const float ratio = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // The shorter side gets the larger factor: 1920 by 1080 gives aspectX 1 and aspectY about
    // 1.78, while 1080 by 1920 gives 1.78 and 1.
    const float aspectX = width > height ? 1.0f : 1.0f / ratio;
    const float aspectY = width > height ? ratio : 1.0f;
    for (int i = 0; i < iterations; ++i) {
        const float angle = static_cast<float>(i) * 0.7853982f / static_cast<float>(iterations);
        // With 3 iterations the passes use 1/9, 1/3 and then the whole of the full reach; radius 3
        // at a longest side of 1000 makes that 0.001.
        const float reach = (100.0f / longest) * (radius / 300.0f * std::pow(3.0f, static_cast<float>(i)) /
                                                  std::pow(3.0f, static_cast<float>(iterations - 1)));
        const float ox = std::sin(angle) * reach;
        const float oy = std::cos(angle) * reach;
        material.SetVector("_Parameter", {ox * aspectX, oy * aspectY, -ox * aspectX, -oy * aspectY});
        // Later passes build on the destination, so only the first reads the source.
        engine::Graphics::Blit(i == 0 ? source : static_cast<const engine::Texture&>(destination), *scratch,
                               &material, 0);
        material.SetVector("_Parameter", {oy * aspectX, -ox * aspectY, -oy * aspectX, ox * aspectY});
        engine::Graphics::Blit(*scratch, destination, &material, 0);
    }
    engine::RenderTexture::ReleaseTemporary(scratch);
}

}  // namespace RotatedBlur
