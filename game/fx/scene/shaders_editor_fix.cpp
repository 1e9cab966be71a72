/*
 * Answers from the map and calls Shader::Find only on a miss. The map has no lock, so calls must
 * not overlap between threads.
 */
#include "game/fx/scene/shaders_editor_fix.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"ShadersEditorFix", &ShadersEditorFix::ResetForTesting};

std::shared_ptr<engine::Shader> ShadersEditorFix::GetShader(std::string_view shaderName) {
    const auto found = sz_ShaderLookup.find(shaderName);
    if (found != sz_ShaderLookup.end()) return found->second;
    std::shared_ptr<engine::Shader> shader = engine::Shader::Find(shaderName);
    // Stored even when null, so a failed search is not repeated.
    sz_ShaderLookup.emplace(std::string(shaderName), shader);
    return shader;
}
