#pragma once
// Test components of the infravision look: a camera that always renders with
// the infravision replacement, a switch that turns it on and off, and the
// mask value of two renderers.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

class InfravisionTest final : public engine::Component {
public:
    void OnFirstFrame() override;

    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::Shader> infravisionShader;

    static constexpr const char* kReplacementTag = "VisibleInfravision";
};

class InfravisionTester final : public engine::Component {
public:  // commands
    void Init() const;
    void Click();
    void TurnOnInfravision();
    void TurnOffInravision();

public:
    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::Shader> infravisionShader;
    engine::Color luminance = engine::Color::white();
    bool infravisionActive = false;

    static constexpr const char* kReplacementTag = "InfravisionOn";
    static constexpr const char* kLuminanceProperty = "_Luminance";
};

class ReplacementTest final : public engine::Component {
public:
    void OnFirstFrame() override;

    engine::Ref<engine::Renderer> inner;
    engine::Ref<engine::Renderer> outer;
    float i = 0;

    static constexpr const char* kMaskProperty = "_Mask";
};
