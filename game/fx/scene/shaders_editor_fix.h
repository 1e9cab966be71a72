#pragma once
// Shaders by name, each looked up once for the run; a name that finds no
// shader is remembered as none.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/shader.h"

class ShadersEditorFix final {
public:
    [[nodiscard]] static std::shared_ptr<engine::Shader> GetShader(std::string_view shaderName);

    static inline std::map<std::string, std::shared_ptr<engine::Shader>, std::less<>> sz_ShaderLookup;
    static void ResetForTesting() noexcept { sz_ShaderLookup.clear(); }

    ShadersEditorFix() = delete;
};
