/*
 * Tests which renderers the Render phase marks visible, in what order cameras render and when the
 * shown and hidden calls arrive. Boxes carry a probe that notes the frame of its calls, so a test
 * changes something, runs frames and compares the notes with isVisible(). The oracle fixture keeps
 * one scene instead, changes it step by step and compares the pass with a cull computed from
 * scratch. A move shows in isVisible() after the next Render phase, so a check placed before
 * RunFrame still sees the old answer.
 */
#include "engine/graphics/render_pass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/geometry_utility.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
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
        // The probe sits on the same object as the renderer, because that is where the shown and
        // hidden calls are delivered.
        object.AddComponent<VisibilityProbe>();
        return object.AddComponent<BoxRenderer>();
    }
    // Returns a reference into the probe, so it must not be kept once the box's object is
    // destroyed.
    static const Notes& NotesOf(const BoxRenderer& box) { return box.GetComponent<VisibilityProbe>()->notes; }
};

// Moves its object to `to` in LateFrameUpdate of frame `frame`.
class LateMover final : public engine::Component {
public:
    void LateFrameUpdate() override {
        // The equality makes the move happen in a single frame. Frames count from 1, so the
        // default of 0 means that no move takes place.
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
    // Frame 2 hides the box. Frame 3 changes nothing and must add no note, which shows that the
    // calls come on a change and not in each frame.
    engine.RunFrame();
    engine.RunFrame();

    auto& mover = box.gameObject().AddComponent<LateMover>();
    mover.frame = 4;
    mover.to = {3, 0, 20};  // moved after every update of frame 4, still seen in it
    engine.RunFrames(2);
    // The mover acts in frame 4 after the ordinary updates, and the note carries that same frame,
    // so culling must read positions after LateFrameUpdate. Frame 5 adds nothing. A call made
    // outside the Render phase would carry a suffix and fail the comparison.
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
    // Bit n of a mask stands for layer n. The value -1 has all 32 bits set, including the sign bit
    // that layer 31 needs, and -1 ^ 2 clears bit 1, so layer 1 drops out. In the last row the
    // first camera sees layer 3 and the second layer 5, and one of them is enough for a box on
    // layer 5.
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
        // The objects go before the next row starts. A camera left over with mask -1 would see the
        // box of a later row and hide a wrong result.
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
             // This render happens before the frame, and the disabled camera takes no part in the
             // frame itself. A render on request therefore does not keep the box visible.
             camera.Render();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera("eye");
        BoxRenderer& box = MakeBox("box", {0, 0, 10});
        engine.RunFrame();
        // The box must be visible before the change; otherwise the rows that expect false would
        // pass without testing anything.
        ASSERT_TRUE(box.isVisible());
        c.change(camera, box);
        engine.RunFrame();
        EXPECT_EQ(box.isVisible(), c.visible);
        // One note means shown and left alone, two mean shown and then hidden. The row with the
        // inactive object also expects two, so the hidden call must reach the probe even though
        // its own object is inactive.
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
    // Sorted by rising depth. The cameras late and tie share depth 2 and keep their creation
    // order, and the disabled camera is left out.
    EXPECT_EQ(engine::RenderPass::RenderingCameras(), (std::vector<Camera*>{&early, &late, &tie}));
    engine.RunFrames(3);
    EXPECT_EQ(late.RenderCount(), 3);
    EXPECT_EQ(off.RenderCount(), 0);
    off.Render();
    engine::Cubemap cubemap(64, engine::TextureFormat::RGB24, false);
    // The mask has one bit per face: 1 | 4 asks for two faces and 2 for a third, and together they
    // make the 7 expected below.
    EXPECT_TRUE(off.RenderToCubemap(cubemap, 1 | 4));
    EXPECT_TRUE(off.RenderToCubemap(cubemap, 2));
    EXPECT_EQ(cubemap.renderedFaces(), 7);
    // One Render and two cubemap calls make three. A cubemap call counts once, however many faces
    // its mask names.
    EXPECT_EQ(off.RenderCount(), 3);
    EXPECT_EQ(off.RequestedRenderCount(), 3);
}

// The pass keeps each renderer's last answer while its box, its layer and the
// cameras stay the same; every frame's visibility must still equal a plain
// cull of every renderer against every rendering camera.
class RenderPassOracleTest : public RenderPassTest {
public:
    RenderPassOracleTest() {
        // The pivot is at a corner, so the sprite's box lies to one side of its position. That is
        // what lets a flip move the box across the edge of the view.
        sprite =
            engine::Sprite::Create(std::make_shared<engine::Texture2D>(200, 100), {0, 0, 200, 100}, {0, 0});
        eye = &MakeCamera("eye");
        left = &engine::GameObject::Create("left");
        right = &engine::GameObject::Create("right");
        right->transform().SetPosition({4, 0, 10});
        // The row runs from x = -14 to 14 in steps of 2. Renderers 0 to 4 hang under left, 5 to 9
        // under right, and 10 to 14 have no parent. The cases below rely on these indices.
        for (int i = 0; i < 15; ++i) Add(i, i < 5 ? left : (i < 10 ? right : nullptr));
    }

    // Mesh, sprite and plain box renderers in turn, in a row across the
    // frustum's edges at z = 10.
    engine::Renderer& Add(int i, GameObject* parent) {
        GameObject* object = nullptr;
        engine::Renderer* renderer = nullptr;
        switch (i % 3) {
            case 0:
                object = &engine::CreatePrimitiveObject(engine::PrimitiveType::Sphere);
                renderer = object->GetComponent<engine::MeshRenderer>();
                break;
            case 1: {
                object = &GameObject::Create("sprite");
                auto& drawn = object->AddComponent<engine::SpriteRenderer>();
                drawn.SetSprite(sprite);
                renderer = &drawn;
                break;
            }
            default:
                object = &GameObject::Create("box");
                renderer = &object->AddComponent<BoxRenderer>();
                break;
        }
        // The world position is set before parenting, and SetParent without its second argument
        // keeps it, so the row stays even although right itself stands at x = 4.
        object->transform().SetPosition({static_cast<float>(2 * i - 14), 0, 10});
        if (parent != nullptr) object->transform().SetParent(&parent->transform());
        renderers.push_back(renderer);
        return *renderer;
    }

    // Each renderer's box made afresh, against each rendering camera's planes.
    static bool PlainCull(const engine::Renderer& renderer) {
        // Works from the transform, the raw local bounds and fresh planes, and does not ask the
        // renderer for its bounds(). A stale box kept anywhere in the pass therefore cannot leak
        // into the expected answer.
        if (!renderer.isActiveAndEnabled()) return false;
        const engine::Matrix4x4 placed = renderer.transform().localToWorldMatrix();
        engine::Bounds box;
        if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&renderer)) {
            engine::Bounds local = sprite->sprite()->bounds();
            // Mirroring about the pivot negates the centre on that axis. The extents are symmetric
            // and stay as they are.
            if (sprite->flipX) local.center.x = -local.center.x;
            if (sprite->flipY) local.center.y = -local.center.y;
            box = engine::TransformBounds(local, placed);
        } else if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&renderer)) {
            box = engine::TransformBounds(mesh->DrawnMesh()->bounds(), placed);
        } else {
            // What is left must be a BoxRenderer, because Add makes no other kind. A new kind of
            // renderer needs its own branch above, or this unchecked cast would be undefined
            // behaviour.
            box = engine::TransformBounds(
                {Vector3::zero(), static_cast<const BoxRenderer&>(renderer).halfSize}, placed);
        }
        const int layer = renderer.gameObject().layer();
        for (const Camera* camera : engine::RenderPass::RenderingCameras()) {
            // One camera that sees both the layer and the box is enough. The layer is tested
            // first, which saves computing planes for cameras that cannot see it.
            if (camera->SeesLayer(layer) &&
                engine::GeometryUtility::TestPlanesAABB(
                    engine::GeometryUtility::CalculateFrustumPlanes(*camera), box))
                return true;
        }
        return false;
    }

    // A snapshot in the order of the renderers list, so two snapshots compare position by
    // position, and they also differ when a renderer was added or removed in between.
    [[nodiscard]] std::vector<bool> Seen() const {
        std::vector<bool> seen;
        for (const engine::Renderer* renderer : renderers) seen.push_back(renderer->isVisible());
        return seen;
    }

    std::shared_ptr<engine::Sprite> sprite;
    Camera* eye = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    // The pointers are not owned. A case that destroys a renderer's object must also remove its
    // entry, or later rows would read a dead object.
    std::vector<engine::Renderer*> renderers;
};

TEST_F(RenderPassOracleTest, VisibilityEqualsAPlainCullEveryFrame) {
    using Fixture = RenderPassOracleTest;
    struct Case {
        const char* name;
        void (*change)(Fixture& f);
        bool changesVisibility;
    };
    // The rows share one scene and build on each other, so their order matters: several undo the
    // row before, and later ones rely on where the cameras and parents were left. Reordering or
    // removing a row can change what the others test.
    const Case cases[] = {
        {"nothing changes", [](Fixture&) {}, false},
        {"a renderer moves out of view",
         [](Fixture& f) {
             f.renderers[7]->transform().SetPosition({0, 0, -10});
         },
         true},
        {"it moves back into view",
         [](Fixture& f) {
             f.renderers[7]->transform().SetPosition({0, 0, 10});
         },
         true},
        {"a parent moves its children across the edge",
         [](Fixture& f) {
             // Moves the five children from x = -14 to -6 over to x = -8 to 0 without touching
             // their own transforms, so the pass has to notice a change made in a parent.
             f.left->transform().SetPosition({6, 0, 0});
         },
         true},
        {"a parent scales its children out of view",
         [](Fixture& f) {
             // Scaling works about right's own position at x = 4: the child at x = 0 lands at 4 +
             // 5 * (0 - 4) = -16, while the one at x = 4 stays in place.
             f.right->transform().SetLocalScale({5, 5, 5});
         },
         true},
        {"the scale is undone",
         [](Fixture& f) {
             f.right->transform().SetLocalScale({1, 1, 1});
         },
         true},
        {"a sprite flips across the edge",
         [](Fixture& f) {
             auto& sprite = static_cast<engine::SpriteRenderer&>(*f.renderers[1]);
             sprite.flipX = true;
             // Flipped, the sprite's box runs to the left of x = -11.5. The next row flips it back
             // without moving it, so the box then runs to the right, towards the view, and the
             // flip alone must be noticed.
             sprite.transform().SetPosition({-11.5f, 0, 10});
         },
         true},
        {"a sprite flips back",
         [](Fixture& f) { static_cast<engine::SpriteRenderer&>(*f.renderers[1]).flipX = false; }, true},
        {"a renderer is disabled", [](Fixture& f) { f.renderers[8]->SetEnabled(false); }, true},
        {"it is enabled again", [](Fixture& f) { f.renderers[8]->SetEnabled(true); }, true},
        {"an object is deactivated", [](Fixture& f) { f.renderers[9]->gameObject().SetActive(false); }, true},
        {"it is activated again", [](Fixture& f) { f.renderers[9]->gameObject().SetActive(true); }, true},
        {"a new renderer is made in view", [](Fixture& f) { f.Add(7, nullptr); }, true},
        {"a renderer is reparented out of view",
         [](Fixture& f) {
             GameObject& behind = GameObject::Create("behind");
             behind.transform().SetPosition({0, 0, -50});
             // The false argument keeps the local position. The renderer had no parent, so its
             // local {6, 0, 10} under an object at z = -50 becomes {6, 0, -40} in the world.
             f.renderers[10]->transform().SetParent(&behind.transform(), false);
         },
         true},
        {"a renderer changes to a layer the camera does not see",
         [](Fixture& f) {
             f.eye->cullingMask = ~(1 << 9);
             f.renderers[11]->gameObject().SetLayer(9);
         },
         true},
        {"the camera's mask sees it again", [](Fixture& f) { f.eye->cullingMask = -1; }, true},
        {"the camera moves",
         [](Fixture& f) {
             f.eye->transform().SetPosition({8, 0, 0});
         },
         true},
        {"the camera turns",
         [](Fixture& f) {
             f.eye->transform().SetEulerAngles({0, 180, 0});
         },
         true},
        {"a second camera looks back",
         [](Fixture&) {
             // The eye has just been turned by 180 degrees, so the row at z = 10 is behind it.
             // This camera looks along +z from z = -5 and brings the row back into view.
             MakeCamera("second", {0, 0, -5});
         },
         true},
        {"a parent is deactivated with its children", [](Fixture& f) { f.left->SetActive(false); }, true},
        {"it is activated again", [](Fixture& f) { f.left->SetActive(true); }, true},
        {"a renderer is switched off and on within the frame",
         [](Fixture& f) {
             f.renderers[3]->SetEnabled(false);
             // Off and on again before the Render phase leaves the outcome unchanged, though the
             // renderer may have left and rejoined the pass's lists in between.
             f.renderers[3]->SetEnabled(true);
         },
         false},
        {"a renderer under a deactivated parent is disabled, then the parent returns",
         [](Fixture& f) {
             f.right->SetActive(false);
             // Disabled while its parent is already inactive, so nothing changes for it at that
             // moment. When the parent returns, the renderer must stay hidden while its siblings
             // come back.
             f.renderers[6]->SetEnabled(false);
             f.right->SetActive(true);
         },
         true},
        {"a renderer is destroyed",
         [](Fixture& f) {
             engine::Destroy(f.renderers[12]->gameObject());
             // Erased after Destroy, since the object is reached through this entry. Later entries
             // move down by one, so index 13 in the next row is the renderer that was built as
             // number 14.
             f.renderers.erase(f.renderers.begin() + 12);
         },
         true},
        {"a copy of a seen renderer's object is made out of view",
         [](Fixture& f) {
             GameObject& copy = engine::Instantiate(f.renderers[13]->gameObject());
             copy.transform().SetPosition({0, 0, -20});
             f.renderers.push_back(copy.GetComponent<engine::Renderer>());
         },
         true},
    };
    // Runs once before the rows so that the first snapshot holds a real result and not the state
    // before any render.
    engine.RunFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<bool> before = Seen();
        c.change(*this);
        engine.RunFrame();
        for (size_t i = 0; i < renderers.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(renderers[i]->isVisible(), PlainCull(*renderers[i]));
        }
        // Guards the rows themselves: a change with no effect would agree with the plain cull and
        // prove nothing.
        if (c.changesVisibility) {
            EXPECT_NE(Seen(), before) << "the change should show or hide a renderer";
        }
    }
}

// Each engine gets its own "Cameras" system, even one built where the last stood.
TEST(RenderPassEngines, VisibilityWorksAgainForTheNextEngine) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // Made inside the loop and not by a fixture, since a fixture's engine would live through
        // all the runs. Each engine ends with its run, and the next is likely to reuse the same
        // stack address, so anything remembered by address would show up here.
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
    // The older object carries the tag too but has no camera yet, so it is passed over.
    EXPECT_EQ(Camera::main(), &newer);
    Camera& late = older.AddComponent<Camera>();
    // The order follows the creation of the objects, not of the cameras: late was added last but
    // sits on the older object.
    EXPECT_EQ(engine::RenderPass::RenderingCameras(), (std::vector<Camera*>{&late, &newer}));
    EXPECT_EQ(Camera::main(), &late);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&late, &newer}));
    late.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &newer);
    late.SetEnabled(true);
    // Destroys the camera component and not its object, which is used again below for the box.
    engine::DestroyImmediate(late);
    EXPECT_EQ(engine::RenderPass::RenderingCameras(), (std::vector<Camera*>{&newer}));
    EXPECT_EQ(Camera::main(), &newer);
    // A renderer added to an object made before the first pass is set too.
    BoxRenderer& box = older.AddComponent<BoxRenderer>();
    older.transform().SetPosition({0, 0, 10});
    engine.RunFrame();
    EXPECT_TRUE(box.isVisible());
}

// The pass lists the cameras and renderers from the first camera on: those
// made before it, on older or newer objects, are in the lists all the same,
// in creation order, and one destroyed before the first frame is not.
TEST_F(RenderPassTest, WhatWasMadeBeforeTheFirstCameraIsListedInCreationOrder) {
    BoxRenderer& early = MakeBox("early", {0, 0, 10});
    BoxRenderer& gone = MakeBox("gone", {0, 0, 12});
    // Created before the first camera but given its own camera later, so that camera must be
    // listed ahead of first.
    GameObject& holder = GameObject::Create("holder");
    Camera& first = MakeCamera("first");
    BoxRenderer& late = MakeBox("late", {0, 0, 14});
    Camera& older = holder.AddComponent<Camera>();
    // Destroyed after the first camera exists and before any frame runs, so the pass must drop it
    // without ever having culled it.
    engine::DestroyImmediate(gone.gameObject());
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&older, &first}));
    engine.RunFrame();
    EXPECT_EQ(NotesOf(early), (Notes{"shown@1"}));
    // The early box stands in front of this one on the camera's axis, yet both are shown:
    // visibility here means inside the frustum, not unobstructed.
    EXPECT_EQ(NotesOf(late), (Notes{"shown@1"}));
}

}  // namespace
}  // namespace enginetest
