#pragma once
// A blurred, half-size, readable copy of a render, taken when asked for: the
// next SetTexture after TakeScreenShot fills `mrt` and sets `canGo`.

#include <memory>

#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

class BlurTexture final {
public:
    [[nodiscard]] static BlurTexture& Instance();
    static void ResetForTesting() noexcept;

public:  // commands
    void TakeScreenShot();
    // Nothing unless a capture was asked for.
    void SetTexture(const engine::RenderTexture& source, engine::Material& material);

public:  // state
    std::shared_ptr<engine::RenderTexture> blendRT;
    bool canGo = false;
    std::shared_ptr<engine::Texture2D> mrt;
    bool takeScreenShot = false;
};
