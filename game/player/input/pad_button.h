#pragma once
// Runs a named method of a component when a bound game key goes down, and
// tints its renderer red while the key is held.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

class PadButton final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // touches
    void OnTouchDown();

public:  // settings
    engine::Ref<engine::Renderer> rend;
    engine::Ref<engine::Component> script;
    std::string methodToRun;
    int gamePadKey = 0;  // a GameInputKey

private:
    void Run();
};
