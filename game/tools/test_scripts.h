#pragma once
// Small components of the test scenes, each trying one engine or game feature
// on the references its scene sets: moving an object by touch, toggling an
// object with the back key, a camera's replacement shader, a gamepad focus
// item, a trigger volume and a copy button. No game code refers to them.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/physics/physics_listener.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/player/input/i_flow_item.h"

// Drags its object in the screen plane with the first touch.
class Move final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // the keyboard's axes instead of the touch; the frame step does not use it
    static void GetDesktop(float& h, float& v);

public:
    float speed = 30;
};

// The back key switches `go` on and off.
class Test1 final : public engine::Component {
public:
    void FrameUpdate() override;

    engine::Ref<engine::GameObject> go;
};

// Renders `cam` with `shader` in place of the shaders tagged "InfraType" while
// `useReplacement` is set.
class TestCamera final : public engine::Component {
public:
    void FrameUpdate() override;

    static constexpr const char* kReplacementTag = "InfraType";

    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::Shader> shader;
    bool useReplacement = false;
    // Scene settings of the test the component itself leaves alone.
    bool layerCullSpherical = false;
    int sortMode = 0;
    int transparentSort = 0;
    bool useOcclusionCulling = false;
    std::shared_ptr<engine::Material> depthMat;
    std::shared_ptr<engine::Material> colorMat;
    engine::Ref<engine::Camera> target;
    engine::Ref<engine::Camera> targetDepth;
    bool start = false;
};

// A focus item the gamepad navigation can reach, coloured by its state.
class TestFlowItem final : public engine::Component, public AuthoredFlowItem {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;

public:  // IFlowItem
    void Select() override;
    void Deselect() override;
    bool Accept() override;
    [[nodiscard]] bool IsInteractable() override { return true; }
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    void Drag(engine::Vector3 /*direction*/) override {}
    [[nodiscard]] std::string ToString() const override;

public:  // a page change keeps the focus on it unless the scene says otherwise
    TestFlowItem() { canDeselect = false; }

private:
    void Paint(engine::Color color);
};

// A trigger volume that only shows contacts reach it.
class TriggerTest final : public engine::Component, public engine::PhysicsListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

// "INSTANTIATE" in the top-left corner copies `go` on each press.
class ReferenceSpawner final : public engine::Component {
public:
    void DrawImmediateGui() override;

    engine::Ref<engine::GameObject> go;
};
