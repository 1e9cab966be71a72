// The image post-process of cameras: which components are called, in which
// order, what they are given, and what reaches the camera's target.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/color_grading_effect.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/shader.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::Color;
using engine::Graphics;
using engine::RenderTexture;

// One call of a CopyEffect. The textures are compared by address and not read through these
// pointers, because the images of a chain go back to a pool and may be handed out again.
struct EffectCall {
    std::string label;
    const RenderTexture* source;
    const RenderTexture* destination;
};

// The list is static so that effects can reach it without a reference to the fixture. It outlives
// a single test, so the PostProcessTest constructor has to clear it.
std::vector<EffectCall>& Calls() {
    static std::vector<EffectCall> calls;
    return calls;
}

// Copies its source into its destination, as a pass-through effect does.
class CopyEffect final : public engine::Component {
public:
    explicit CopyEffect(std::string label) : label(std::move(label)) {}
    void PostProcessImage(RenderTexture& source, RenderTexture& destination) override {
        // Recorded before the blit, so the list shows the order in which the hooks were entered
        // and can be matched entry by entry with the blit log.
        Calls().push_back({label, &source, &destination});
        Graphics::Blit(source, destination);
    }
    std::string label;
};

// Writes a fixed image, whatever the camera drew.
class PaintEffect final : public engine::Component {
public:
    void PostProcessImage(RenderTexture&, RenderTexture& destination) override {
        auto image = std::make_shared<engine::Texture2D>(2, 2);
        // Four colours fill the 2 by 2 image. Being uniform, it gives the same colour at any pixel
        // the test reads, however it is scaled to the destination.
        image->SetPixels(std::vector<Color>(4, paint));
        Graphics::Blit(*image, destination);
    }
    Color paint = Color::blue();
};

// Has the hook but draws nothing.
class SilentEffect final : public engine::Component {
public:
    void PostProcessImage(RenderTexture&, RenderTexture&) override { ++calls; }
    int calls = 0;
};

// Stands for an effect that fails part way: it throws before writing to its destination, and the
// message lets the test find the failure in the log.
class ThrowingEffect final : public engine::Component {
public:
    void PostProcessImage(RenderTexture&, RenderTexture&) override {
        throw std::runtime_error("broken shader");
    }
};

// Asks its own camera to render again from inside the render.
class RecursiveEffect final : public engine::Component {
public:
    void PostProcessImage(RenderTexture& source, RenderTexture& destination) override {
        // The nested request has to be refused. If it were carried out it would call this hook
        // again, and the recursion would not end.
        GetComponent<Camera>()->Render();
        Graphics::Blit(source, destination);
    }
};

class IdleComponent final : public engine::Component {};

class PostProcessTest : public GraphicsTest {
protected:
    PostProcessTest() { Calls().clear(); }
    static Color Pixel(const RenderTexture& texture) {
        Color color;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a colour. After a failed read the test goes on with the default colour.
        EXPECT_TRUE(texture.ReadPixel(0, 0, color));
        return color;
    }
};

TEST_F(PostProcessTest, EffectsRunPerCameraInDepthOrderAsAChain) {
    // Created first but given the higher depth, so the test fails if cameras ran in creation
    // order.
    Camera& second = MakeCamera("second");
    second.depth = 1;
    second.gameObject().AddComponent<CopyEffect>("second.1");
    second.gameObject().AddComponent<IdleComponent>();
    second.gameObject().AddComponent<SilentEffect>();
    // Disabled, so it must not appear in the calls at all, unlike the silent effect, which is
    // called but adds no entry to the list.
    second.gameObject().AddComponent<CopyEffect>("second.off").SetEnabled(false);
    second.gameObject().AddComponent<CopyEffect>("second.2");
    Camera& first = MakeCamera("first");
    first.gameObject().AddComponent<CopyEffect>("first.1");

    engine.RunFrame();
    const std::vector<EffectCall>& calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].label, "first.1");
    EXPECT_EQ(calls[1].label, "second.1");
    EXPECT_EQ(calls[2].label, "second.2");
    // The silent effect wrote nothing, so the second effect reads the first one's output.
    EXPECT_EQ(calls[2].source, calls[1].destination);
    // Reading and writing the same texture would destroy the input of the blit, so the chain must
    // hand the second effect a different destination.
    EXPECT_NE(calls[2].destination, calls[1].destination);
    EXPECT_EQ(second.gameObject().GetComponent<SilentEffect>()->calls, 1);

    const auto& log = Graphics::BlitLog();
    // Three blits for three copying effects: the engine adds none of its own to the log, so entry
    // i belongs to call i.
    ASSERT_EQ(log.size(), 3u);
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(calls[i].label);
        EXPECT_EQ(log[i].source, calls[i].source);
        EXPECT_EQ(log[i].destination, calls[i].destination);
        EXPECT_EQ(log[i].frame, 1);
        EXPECT_EQ(log[i].material, nullptr);
    }
    // Entry 1 is the first effect of the second camera, and its source is the image the camera
    // drew, which carries the camera's name. Later effects in a chain read a temporary instead.
    EXPECT_EQ(log[1].sourceName, "CameraImage second");
}

TEST_F(PostProcessTest, TheTargetReceivesTheLastImage) {
    struct Case {
        const char* name;
        void (*addEffects)(engine::GameObject& camera);
        Color expected;
    };
    // The painted colours differ from the red background, so the pixel tells which image arrived.
    // In the silent row the blue image must survive an effect that wrote nothing; in the throwing
    // row the exception must not keep the next effect from running.
    const Case cases[] = {
        {"no effect: the clear colour", [](engine::GameObject&) {}, Color::red()},
        {"a copy keeps the clear colour", [](engine::GameObject& o) { o.AddComponent<CopyEffect>("copy"); },
         Color::red()},
        {"a painting effect", [](engine::GameObject& o) { o.AddComponent<PaintEffect>(); }, Color::blue()},
        {"paint, then a silent effect",
         [](engine::GameObject& o) {
             o.AddComponent<PaintEffect>();
             o.AddComponent<SilentEffect>();
         },
         Color::blue()},
        {"a throwing effect is skipped",
         [](engine::GameObject& o) {
             o.AddComponent<ThrowingEffect>();
             o.AddComponent<PaintEffect>().paint = Color::green();
         },
         Color::green()},
    };
    // Lives across all rows, so the message of the throwing effect can still be found after the
    // loop.
    QuietLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera("eye");
        camera.clearFlags = engine::CameraClearFlags::SolidColor;
        camera.backgroundColor = Color::red();
        camera.targetTexture = std::make_shared<RenderTexture>(8, 8, 24);
        c.addEffects(camera.gameObject());
        engine.RunFrame();
        EXPECT_TRUE(ColorNear(Pixel(*camera.targetTexture), c.expected));
        engine::DestroyImmediate(camera.gameObject());
    }
    EXPECT_TRUE(log.Contains("broken shader"));
}

TEST_F(PostProcessTest, TemporariesOfTheChainReturnToThePool) {
    Camera& camera = MakeCamera("eye");
    camera.gameObject().AddComponent<CopyEffect>("a");
    camera.gameObject().AddComponent<IdleComponent>();
    camera.gameObject().AddComponent<CopyEffect>("b");
    engine.RunFrame();
    // The first frame fills the pool. The count must be above zero, or the comparison after twenty
    // more frames would hold without any temporary having been used.
    const int created = RenderTexture::TemporariesCreated();
    EXPECT_GT(created, 0);
    engine.RunFrames(20);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    EXPECT_EQ(RenderTexture::TemporariesCreated(), created);  // reused, not made again
}

TEST_F(PostProcessTest, RenderOnRequestRunsTheEffectsButNotWithinItself) {
    Camera& camera = MakeCamera("eye");
    // Without an enabled camera no frame would run the effects, so the call recorded below comes
    // from Render() alone.
    camera.SetEnabled(false);
    camera.gameObject().AddComponent<CopyEffect>("copy");
    camera.Render();
    EXPECT_EQ(Calls().size(), 1u);

    camera.gameObject().AddComponent<RecursiveEffect>();
    QuietLog log;
    camera.Render();
    EXPECT_TRUE(log.Contains("from inside its own render"));
    // The two calls made by the test are counted. The refused one from inside the effect is not.
    EXPECT_EQ(camera.RequestedRenderCount(), 2);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(PostProcessTest, ColourGradingBlitsThroughItsLookUpTables) {
    Camera& camera = MakeCamera("eye");
    auto& grading = camera.gameObject().AddComponent<engine::ColorGradingEffect>();
    engine.RunFrame();
    ASSERT_EQ(Graphics::BlitLog().size(), 1u);
    EXPECT_EQ(Graphics::BlitLog()[0].material, nullptr);  // no table: the image passes as it is

    auto lut = std::make_shared<engine::Texture2D>(1024, 32);
    auto blend = std::make_shared<engine::Texture2D>(1024, 32);
    grading.lutTexture = lut;
    grading.blendLutTexture = blend;
    grading.blendAmount = 0.25f;
    engine.RunFrame();
    // blendAmount stays at 0.25 while its table is gone, so the 0 expected for the third frame
    // shows that the effect ignores the amount without a table to blend to.
    grading.blendLutTexture.reset();
    engine.RunFrame();
    grading.SetEnabled(false);
    engine.RunFrame();

    const auto& log = Graphics::BlitLog();
    // Four frames ran but three blits are logged: one without a table, one with both tables and
    // one with the first table alone. The disabled effect adds nothing in the fourth.
    ASSERT_EQ(log.size(), 3u);
    const int rgb = engine::Shader::PropertyToID("_RgbTex");
    const int lerp = engine::Shader::PropertyToID("_LerpRgbTex");
    const int amount = engine::Shader::PropertyToID("_LerpAmount");
    EXPECT_EQ(log[1].material, grading.gradeMaterial().get());
    EXPECT_EQ(log[1].materialValues.FindTexture(rgb).value_or(nullptr), lut);
    EXPECT_EQ(log[1].materialValues.FindTexture(lerp).value_or(nullptr), blend);
    // The log keeps the material values of each blit, so the later frame that set the amount to 0
    // does not alter this entry. The fallback of -1 makes a missing value fail instead of passing
    // as 0.
    EXPECT_FLOAT_EQ(log[1].materialValues.FindFloat(amount).value_or(-1), 0.25f);
    EXPECT_FLOAT_EQ(log[2].materialValues.FindFloat(amount).value_or(-1), 0.0f);  // no blend target
    EXPECT_EQ(log[2].frame, 3);

    const auto shader = engine::ColorGradingEffect::BlendShader();
    EXPECT_EQ(engine::Shader::Find(engine::ColorGradingEffect::kBlendShaderName), shader);
    EXPECT_TRUE(shader->HasProperty(amount));
}

}  // namespace
}  // namespace enginetest
