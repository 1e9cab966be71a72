#pragma once
// What the graphics tests share: a fixture that runs an engine on a known
// screen with the module's shared state cleared, a renderer with a plain box
// for bounds, and a component that notes when its renderer is shown or hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/engine/base/quiet_log.h"
#include "tests/engine/math/math_test_support.h"

namespace enginetest {

inline ::testing::AssertionResult ColorNear(engine::Color actual, engine::Color expected,
                                            float tolerance = 1e-5f) {
    const float error = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                                  std::fabs(actual.b - expected.b), std::fabs(actual.a - expected.a)});
    if (error <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}

class GraphicsTest : public ::testing::Test {
protected:
    GraphicsTest() {
        engine::Screen::ResetForTesting();
        engine::Screen::SetResolution(1920, 1080);
        engine::RenderTexture::ResetForTesting();
        engine::Graphics::ClearBlitLog();
    }
    ~GraphicsTest() override {
        engine::RenderTexture::ResetForTesting();
        engine::Graphics::ClearBlitLog();
        engine::Screen::ResetForTesting();
    }

    // A camera at `position` looking along +z unless turned.
    static engine::Camera& MakeCamera(const std::string& name, engine::Vector3 position = {},
                                      engine::Vector3 eulerDegrees = {}) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(eulerDegrees);
        return object.AddComponent<engine::Camera>();
    }

    engine::Engine engine;
};

// A renderer whose local bounds are a box of half-size `halfSize` at the origin.
class BoxRenderer final : public engine::Renderer {
public:
    [[nodiscard]] engine::Bounds bounds() const override {
        return engine::TransformBounds({engine::Vector3::zero(), halfSize}, localToWorldMatrix());
    }
    engine::Vector3 halfSize{0.5f, 0.5f, 0.5f};
};

// Notes "shown" and "hidden" with the frame and whether it was the Render phase.
class VisibilityProbe final : public engine::Component {
public:
    void OnShown() override { Note("shown"); }
    void OnHidden() override { Note("hidden"); }
    std::vector<std::string> notes;

private:
    void Note(const std::string& what) {
        const bool inRender = engine::Engine::Current().CurrentPhase() == engine::FramePhase::Render;
        notes.push_back(what + "@" + std::to_string(engine::Time::frameCount()) +
                        (inRender ? "" : " outside Render"));
    }
};

}  // namespace enginetest
