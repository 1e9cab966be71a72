#pragma once
// Burning an object away with the dissolve shader: its threshold
// "_DissolvePower" falls with `sliceAmount` over time. `Dissolve` walks every
// material of a renderer, one material a frame; `DissolveOnClick` starts
// when its object is clicked; `DissolveOnSceneLoad` runs from the scene's start.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace DissolveShader {

// The threshold for a slice amount.
[[nodiscard]] constexpr float Power(float sliceAmount) noexcept {
    return sliceAmount * 0.7833269f + 0.65f;
}

// Puts the dissolve shader, its emission and its pattern (at a random offset)
// on a material.
void SetUp(engine::Material& material, const std::shared_ptr<engine::Shader>& shader,
           const std::shared_ptr<engine::Texture>& pattern, engine::Color emissionColor);

}  // namespace DissolveShader

// What a dissolve that sets its material up takes from the scene: the shader,
// its pattern and emission, the slice it starts at and how fast that falls
// (per second).
struct DissolveLook {
    std::shared_ptr<engine::Shader> dissolveShader;
    std::shared_ptr<engine::Texture> dissolvePattern;
    engine::Color dissolveEmissionColor;
    float dissolveSpeed = 0.1f;
    float sliceAmount = 0;
};

class Dissolve final : public engine::Component, public DissolveLook {
public:  // the routine; nothing in the game starts it
    engine::Routine DissolveC();

public:  // set in the scene
    engine::Ref<engine::Renderer> renderer;
};

class DissolveOnClick final : public engine::Component, public DissolveLook {
public:  // engine callbacks
    void FrameUpdate() override;

public:                      // set in the scene
    bool mouseOver = false;  // scene data; nothing in the game sets it

public:  // state
    bool dissolve = false;
};

class DissolveOnSceneLoad final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override { dissolve = true; }
    void FrameUpdate() override;

public:  // set in the scene
    float dissolveSpeed = 0.1f;
    float sliceAmount = 0;

public:  // state
    bool dissolve = false;
};
