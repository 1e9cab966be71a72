/*
 * Copies the scene's values into global shader state. OnConstruct applies the keywords, and
 * Refresh pushes the floats and colours on the first frame and at each reset. Refresh reads the
 * fields as they stand and does not apply the keyword list again.
 */
#include "game/fx/scene/shader_global_variable_setter_radian.h"

#include "engine/render/shader.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"ShaderGlobalVariableSetterRadian",
                                &ShaderGlobalVariableSetterRadian::ResetForTesting};

namespace {
constexpr const char* kHighKeyword = "HIGH_ON";
}

void ShaderGlobalVariableSetterRadian::OnConstruct() {
    instance = this;
    if (setKeywordsOnStart) {
        for (const Keyword& keyword : keywords) {
            if (keyword.enable) {
                engine::Shader::EnableKeyword(keyword.name);
            } else {
                engine::Shader::DisableKeyword(keyword.name);
            }
        }
    }
    // Comes after the list, so an entry that disables "HIGH_ON" has no lasting effect.
    engine::Shader::EnableKeyword(kHighKeyword);
}

void ShaderGlobalVariableSetterRadian::Refresh() {
    engine::Shader::SetGlobalFloat(FogValue, value1);
    engine::Shader::SetGlobalFloat(FogClamp, value2);
    engine::Shader::SetGlobalFloat(FogHeight, value3);
    engine::Shader::SetGlobalFloat(LightMapMultiplication, value4);
    engine::Shader::SetGlobalFloat(LightMapAdditive, value5);
    engine::Shader::SetGlobalFloat(DinoSkinSpecular, value6);
    engine::Shader::SetGlobalFloat(DinoSkinRim, value7);
    engine::Shader::SetGlobalColor(FogColorBottom, color1);
    engine::Shader::SetGlobalColor(FogColorTop, color2);
    engine::Shader::SetGlobalColor(SkinRimColor, color3);
    engine::Shader::SetGlobalColor(WeaponRimColor, color4);
    engine::Shader::SetGlobalColor(UnderwaterLowColor, color5);
    engine::Shader::EnableKeyword(kHighKeyword);
}

// Overwrites the scene's own floats, so later resets push this value too: after SetValue(0.5) all
// seven stay 0.5, while the colours keep theirs.
void ShaderGlobalVariableSetterRadian::SetValue(float val) {
    value1 = value2 = value3 = value4 = value5 = value6 = value7 = val;
    Refresh();
}
