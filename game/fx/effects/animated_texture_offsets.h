#pragma once
// A texture that scrolls in steps: `fps` times a second its main-texture
// offset moves by `offsetSpeed`, each component wrapped into [0, 1).

#include <memory>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"

class AnimatedTextureOffsets final : public engine::Component {
public:  // engine callbacks
    // Takes the renderer's own material and starts the repeated "DoFrame".
    void OnFirstFrame() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // one step, called by name
    void DoFrame();

public:  // set in the scene
    engine::Vector2 offsetSpeed;
    float fps = 1;

public:  // state
    std::shared_ptr<engine::Material> mat;
    engine::Vector2 currentOffset;
};
