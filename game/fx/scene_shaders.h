#pragma once
// The scene's enemy shaders, as far as the enemies switch them: plain and
// outlined under the crosshair.

#include <memory>

#include "engine/render/shader.h"

class SceneShaders final {
public:
    SceneShaders() = delete;

    static inline std::shared_ptr<engine::Shader> baseDinoShader;
    static inline std::shared_ptr<engine::Shader> baseOutlinedDinoShader;

    static void ResetForTesting() noexcept {
        baseDinoShader.reset();
        baseOutlinedDinoShader.reset();
    }
};
