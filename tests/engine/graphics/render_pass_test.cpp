#include "engine/graphics/render_pass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/render_texture.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using Notes = std::vector<std::string>;

class RenderPassTest : public GraphicsTest {
protected:
    // A unit box at `position` with a probe that notes its visibility calls.
    static BoxRenderer& MakeBox(const std::string& name, Vector3 position) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<VisibilityProbe>();
        return object.AddComponent<BoxRenderer>();
    }
    static const Notes& NotesOf(const BoxRenderer& box) { return box.GetComponent<VisibilityProbe>()->notes; }
};

// Moves its object to `to` in LateFrameUpdate of frame `frame`.
class LateMover final : public engine::Component {
public:
    void LateFrameUpdate() override {
        if (engine::Time::frameCount() == frame) transform().SetPosition(to);
    }
    int frame = 0;
    Vector3 to;
};

TEST_F(RenderPassTest, ARendererIsShownAndHiddenInTheRenderPhaseAsItMoves) {
    MakeCamera("eye");
    BoxRenderer& box = MakeBox("box", {0, 0, 10});
    EXPECT_FALSE(box.isVisible());  // nothing has rendered yet
    engine.RunFrame();
    EXPECT_TRUE(box.isVisible());

    box.transform().SetPosition({0, 0, -10});  // behind the camera
    EXPECT_TRUE(box.isVisible());              // until the next Render phase
    engine.RunFrame();
    engine.RunFrame();

    auto& mover = box.gameObject().AddComponent<LateMover>();
    mover.frame = 4;
    mover.to = {3, 0, 20};  // moved after every update of frame 4, still seen in it
    engine.RunFrames(2);
    EXPECT_EQ(NotesOf(box), (Notes{"shown@1", "hidden@2", "shown@4"}));
}

TEST_F(RenderPassTest, CullingMasksSelectTheLayersACameraSees) {
    struct Case {
        const char* name;
        int firstMask;
        int secondMask;  // 0: no second camera
        int layer;
        bool visible;
    };
    const Case cases[] = {
        {"every layer", -1, 0, 0, true},
        {"its own layer", 1 << 9, 0, 9, true},
        {"every layer but its own", ~(1 << 9), 0, 9, false},
        {"bit 1 flipped off", -1 ^ 2, 0, 1, false},
        {"the top layer", -1, 0, 31, true},
        {"nothing", 0, 0, 0, false},
        {"one of two cameras sees it", 1 << 3, 1 << 5, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& first = MakeCamera("first");
        first.cullingMask = c.firstMask;
        Camera* second = nullptr;
        if (c.secondMask != 0) {
            second = &MakeCamera("second");
            second->cullingMask = c.secondMask;
        }
        BoxRenderer& box = MakeBox("box", {0, 0, 10});
        box.gameObject().SetLayer(c.layer);
        engine.RunFrame();
        EXPECT_EQ(box.isVisible(), c.visible);
        engine::DestroyImmediate(first.gameObject());
        if (second != nullptr) engine::DestroyImmediate(second->gameObject());
        engine::DestroyImmediate(box.gameObject());
    }
}

TEST_F(RenderPassTest, OnlyRenderingCamerasAndLiveRenderersCount) {
    struct Case {
        const char* name;
        void (*change)(Camera& camera, BoxRenderer& box);
        bool visible;
    };
    const Case cases[] = {
        {"as made", [](Camera&, BoxRenderer&) {}, true},
        {"renderer disabled", [](Camera&, BoxRenderer& box) { box.SetEnabled(false); }, false},
        {"renderer's object inactive", [](Camera&, BoxRenderer& box) { box.gameObject().SetActive(false); },
         false},
        {"camera disabled", [](Camera& camera, BoxRenderer&) { camera.SetEnabled(false); }, false},
        {"camera's object inactive",
         [](Camera& camera, BoxRenderer&) { camera.gameObject().SetActive(false); }, false},
        {"camera drawing into a texture",
         [](Camera& camera, BoxRenderer&) {
             camera.targetTexture = std::make_shared<engine::RenderTexture>(32, 32, 24);
         },
         true},
        {"disabled camera rendered on request",
         [](Camera& camera, BoxRenderer&) {
             camera.SetEnabled(false);
             camera.Render();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera("eye");
        BoxRenderer& box = MakeBox("box", {0, 0, 10});
        engine.RunFrame();
        ASSERT_TRUE(box.isVisible());
        c.change(camera, box);
        engine.RunFrame();
        EXPECT_EQ(box.isVisible(), c.visible);
        EXPECT_EQ(NotesOf(box).size(), c.visible ? 1u : 2u);
        engine::DestroyImmediate(camera.gameObject());
        engine::DestroyImmediate(box.gameObject());
    }
}

TEST_F(RenderPassTest, CamerasRenderInDepthOrderEveryFrame) {
    Camera& late = MakeCamera("late");
    late.depth = 2;
    Camera& early = MakeCamera("early");
    early.depth = -1;
    Camera& tie = MakeCamera("tie");
    tie.depth = 2;
    Camera& off = MakeCamera("off");
    off.SetEnabled(false);
    EXPECT_EQ(engine::RenderPass::RenderingCameras(), (std::vector<Camera*>{&early, &late, &tie}));
    engine.RunFrames(3);
    EXPECT_EQ(late.RenderCount(), 3);
    EXPECT_EQ(off.RenderCount(), 0);
    off.Render();
    engine::Cubemap cubemap(64, engine::TextureFormat::RGB24, false);
    EXPECT_TRUE(off.RenderToCubemap(cubemap, 1 | 4));
    EXPECT_TRUE(off.RenderToCubemap(cubemap, 2));
    EXPECT_EQ(cubemap.renderedFaces(), 7);
    EXPECT_EQ(off.RenderCount(), 3);
    EXPECT_EQ(off.RequestedRenderCount(), 3);
}

// Each engine gets its own "Cameras" system, even one built where the last stood.
TEST(RenderPassEngines, VisibilityWorksAgainForTheNextEngine) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        engine::Engine engine;
        GameObject::Create("eye").AddComponent<Camera>();
        GameObject& object = GameObject::Create("box");
        object.transform().SetPosition({0, 0, 5});
        auto& box = object.AddComponent<BoxRenderer>();
        engine.RunFrame();
        EXPECT_TRUE(box.isVisible());
    }
}

// Cameras found later on older objects come first, as a walk over the objects
// in creation order finds them; a destroyed one is gone at once.
TEST_F(RenderPassTest, CameraTiesAndTheMainCameraFollowTheObjectsCreationOrder) {
    GameObject& older = GameObject::Create("older");
    older.SetTag("MainCamera");
    Camera& newer = MakeCamera("newer");
    newer.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &newer);
    Camera& late = older.AddComponent<Camera>();
    EXPECT_EQ(engine::RenderPass::RenderingCameras(), (std::vector<Camera*>{&late, &newer}));
    EXPECT_EQ(Camera::main(), &late);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&late, &newer}));
    late.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &newer);
    late.SetEnabled(true);
    engine::DestroyImmediate(late);
    EXPECT_EQ(engine::RenderPass::RenderingCameras(), (std::vector<Camera*>{&newer}));
    EXPECT_EQ(Camera::main(), &newer);
    // A renderer added to an object made before the first pass is set too.
    BoxRenderer& box = older.AddComponent<BoxRenderer>();
    older.transform().SetPosition({0, 0, 10});
    engine.RunFrame();
    EXPECT_TRUE(box.isVisible());
}

}  // namespace
}  // namespace enginetest
