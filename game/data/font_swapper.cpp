/*
 * Points the listed materials at one texture, passing over empty slots.
 */
#include "game/data/font_swapper.h"

void FontSwapper::SwapMatsToCurrent() {
    for (const std::shared_ptr<engine::Material>& material : mats) {
        if (material) material->SetMainTexture(fontTexture);
    }
}
