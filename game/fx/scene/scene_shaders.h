#pragma once
// The map's enemy shaders: the enemy properties switch a body between its
// normal and outlined look with the two base shaders. The two infravision
// shaders are carried for the scene's materials; nothing reads them.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/shader.h"

class SceneShaders final : public engine::Component {
public:  // commands
    // Publishes this component; the mission set-up calls it.
    void Init() { Instance = this; }

public:  // set in the scene
    std::shared_ptr<engine::Shader> baseDinoShader;
    std::shared_ptr<engine::Shader> baseOutlinedDinoShader;
    std::shared_ptr<engine::Shader> infraDinoShader;
    std::shared_ptr<engine::Shader> infraOutlinedDinoShader;

    static inline engine::Ref<SceneShaders> Instance;
    static void ResetForTesting() noexcept { Instance = {}; }
};
