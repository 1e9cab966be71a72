#pragma once
// The mission's managed bokeh. The mission controller calls its operations
// (from the kill-cam start among others), and they do nothing: the game shows
// no managed bokeh.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "game/core/reset_handler.h"

class Bokeh;

class BokehManager final : public engine::Component, public IReset {
public:  // commands, all empty
    void EnableBokeh() {}
    void DisableBokeh() {}
    void SetSize(float /*size*/, float /*alpha*/) {}
    void ResetToDefault() override {}

public:  // set in the scene
    std::vector<engine::Ref<Bokeh>> bokehs;
    engine::Ref<engine::Camera> bokehCamera;
    bool bokehEnabled = false;
    engine::Ref<engine::Camera> fpsCamera;
};
