#pragma once
// The map's global shader values: fog, lightmap strength, skin specular and
// rim, and their colours, each published under the global name the scene gives
// it, plus the scene's keyword list and the keyword "HIGH_ON". It pushes the
// values again at every reset between missions.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "game/core/reset_handler.h"

class ShaderGlobalVariableSetterRadian final : public engine::Component, public IReset {
public:
    struct Keyword {
        bool enable = false;
        std::string name;
    };

public:  // engine callbacks
    // Publishes this component; applies the keyword list when asked to, then "HIGH_ON".
    void OnConstruct() override;
    void OnFirstFrame() override { Refresh(); }
    void OnActivated() override { ResetHandler::Register(*this); }
    void OnDeactivated() override { ResetHandler::Unregister(*this); }

public:  // commands
    // The seven floats, then the five colours, in their field order; then "HIGH_ON".
    void Refresh();
    // All seven floats take the value.
    void SetValue(float val);
    void ResetToDefault() override { Refresh(); }

public:  // set in the scene: a global name and its value
    std::string FogValue;
    float value1 = 0;
    std::string FogClamp;
    float value2 = 0;
    std::string FogHeight;
    float value3 = 0;
    std::string LightMapMultiplication;
    float value4 = 0;
    std::string LightMapAdditive;
    float value5 = 0;
    std::string DinoSkinSpecular;
    float value6 = 0;
    std::string DinoSkinRim;
    float value7 = 0;
    std::string FogColorBottom;
    engine::Color color1;
    std::string FogColorTop;
    engine::Color color2;
    std::string SkinRimColor;
    engine::Color color3;
    std::string WeaponRimColor;
    engine::Color color4;
    std::string UnderwaterLowColor;
    engine::Color color5;
    bool setKeywordsOnStart = false;
    std::vector<Keyword> keywords;

    static inline engine::Ref<ShaderGlobalVariableSetterRadian> instance;
    static void ResetForTesting() noexcept { instance = {}; }
};
