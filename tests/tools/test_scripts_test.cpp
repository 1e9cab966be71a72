// The test scenes' small scripts: touch moves, the back-key toggle, the
// replacement camera, the focus item, the trailer's enemy lists, the physics
// step and kinematic switches, and the copy button.

#include "game/tools/test_scripts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shader.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/core/static_reset.h"
#include "game/player/input/flow_manager.h"
#include "game/tools/colliders_test.h"
#include "game/tools/gui_grid.h"
#include "game/tools/trailer_controller.h"
#include "tests/tools/tool_test_support.h"

namespace {

// Exercises a set of small, unrelated components, each on objects made inside its test. Input
// arrives as injected touches, keys and GUI clicks, which take effect in the frame run afterwards;
// the focus item, the trailer lists and the step rounding are instead checked straight after a
// direct call or an activation. The fixture sets up the screen, content and GUI beforehand and
// puts shared state back afterwards, so that the tests do not depend on their order.
class TestScriptsTest : public ::testing::Test {
protected:
    TestScriptsTest() {
        ResetGameStatics();
        engine::Screen::SetResolution(1920, 1080);
        content::RegisterContent();  // the focus manager's marker
        engine::ImmediateGui::EnsureInstalled();
        GUIGrid::ResetForTesting();
    }
    ~TestScriptsTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        // The fixed step belongs to the whole engine and the physics-step test changes it, so the
        // value is put back for later tests.
        engine::Time::SetFixedDeltaTime(0.02f);
        GUIGrid::ResetForTesting();
        engine::Screen::ResetForTesting();
        ResetGameStatics();
    }

    engine::Engine engine;
};

TEST_F(TestScriptsTest, MoveFollowsOnlyAMovingFirstTouch) {
    auto& move = engine::GameObject::Create("Moved").AddComponent<Move>();
    // A fixed frame length, passed to each frame below, makes the expected distance computable.
    const float frame = 1.0f / 60.0f;
    engine.RunFrame(frame);

    engine::InputInjector::TouchDown(0, {100, 100});
    engine.RunFrame(frame);
    EXPECT_EQ(move.transform().position(), engine::Vector3::zero())
        << "a touch that only began moves nothing";

    engine::InputInjector::TouchMove(0, {110, 95});
    engine.RunFrame(frame);
    // The finger moved by (10, -5), and the object moves by that times 30 times the frame time:
    // (10, -5) * 30 / 60 = (5, -2.5).
    const engine::Vector3 expected = engine::Vector3(10, -5, 0) * 30.0f * frame;
    EXPECT_NEAR(move.transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(move.transform().position().y, expected.y, 1e-4f);

    // The finger is still down but has not moved since the last frame, so x has to stay at 5 and
    // the earlier movement must not be applied again.
    engine.RunFrame(frame);  // held still
    EXPECT_NEAR(move.transform().position().x, expected.x, 1e-4f);
    engine::InputInjector::TouchUp(0, {110, 95});
    // Two frames cover both the one in which the touch ends and one with no touch at all, where
    // there is no first touch to read.
    engine.RunFrames(2, frame);
    EXPECT_NEAR(move.transform().position().x, expected.x, 1e-4f) << "no touch moves nothing";
}

TEST_F(TestScriptsTest, TheBackKeySwitchesTheObjectBothWays) {
    engine::GameObject& target = engine::GameObject::Create("Toggled");
    engine::GameObject::Create("Test1").AddComponent<Test1>().go = target;
    // The target starts active, so the first press hides it and the second shows it again.
    for (const bool expected : {false, true}) {
        engine::InputInjector::KeyDown(engine::KeyCode::Escape);
        engine.RunFrame();
        // The key has to be released, with a frame to notice it, before the next KeyDown can count
        // as a new press.
        engine::InputInjector::KeyUp(engine::KeyCode::Escape);
        engine.RunFrame();
        EXPECT_EQ(target.activeSelf(), expected);
    }
}

TEST_F(TestScriptsTest, TheTestCameraFollowsItsSwitchEachFrame) {
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    auto& test = camera.gameObject().AddComponent<TestCamera>();
    test.cam = camera;
    test.shader = engine::Shader::Find("Standard");
    test.useReplacement = true;
    engine.RunFrame();
    EXPECT_EQ(camera.replacementShader(), test.shader);
    EXPECT_EQ(camera.replacementTag(), "InfraType");
    // Nothing resets the camera by hand: the component reads the switch again in the next frame
    // and removes the shader.
    test.useReplacement = false;
    engine.RunFrame();
    EXPECT_EQ(camera.replacementShader(), nullptr);
}

TEST_F(TestScriptsTest, TheFlowItemIsRegisteredWhileActiveAndColouredByItsState) {
    // A primitive is used because it brings the MeshRenderer whose colour the item changes.
    engine::GameObject& object = engine::CreatePrimitiveObject(engine::PrimitiveType::Sphere);
    object.SetName("Item");
    auto& item = object.AddComponent<TestFlowItem>();
    item.priority = 7;
    item.areaNo = 2;
    engine.RunFrame();
    EXPECT_TRUE(FlowManager::IsRegistered(item));
    EXPECT_TRUE(FlowManager::Instance) << "the item makes the focus manager it needs";
    EXPECT_EQ(item.ToString(), "[TestFlowItem=Item]");
    EXPECT_EQ(item.GetFlowPriority(), 7);
    EXPECT_EQ(item.GetFlowArea(), 2);

    // Fetches the colour anew at each call. Select, Accept and Deselect recolour the item at once,
    // so no frame is run between them and the checks.
    const auto colour = [&object] {
        return object.GetComponent<engine::MeshRenderer>()->material()->color();
    };
    item.Select();
    EXPECT_TRUE(tool_test::SameColor(colour(), engine::Color::red()));
    EXPECT_TRUE(item.Accept());
    EXPECT_TRUE(tool_test::SameColor(colour(), engine::Color::green()));
    item.Deselect();
    EXPECT_TRUE(tool_test::SameColor(colour(), engine::Color::white()));

    // Registration follows activation immediately, in both directions, again without a frame.
    object.SetActive(false);
    EXPECT_FALSE(FlowManager::IsRegistered(item));
    object.SetActive(true);
    EXPECT_TRUE(FlowManager::IsRegistered(item));
}

TEST_F(TestScriptsTest, TheTrailerListReplacesTheOtherEnemiesOnlyForAValidIndex) {
    struct Case {
        int listIndex;
        bool replaced;
    };
    // There are two lists, so -1 and 2 lie just outside the valid range at either end, and 1 is
    // the last valid index.
    for (const Case c : {Case{-1, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.listIndex);
        engine::GameObject& host = engine::GameObject::Create("Trailer");
        // Kept inactive while the fields are filled in, because the component acts on them as it
        // becomes active. On an active host it would start with empty lists and the default index.
        host.SetActive(false);
        auto& trailer = host.AddComponent<TrailerController>();
        BasicMission::EnemySpawnData earlier;
        // ID 9 appears in neither trailer list, so finding it afterwards proves that the earlier
        // enemies were kept.
        earlier.enemyID = 9;
        earlier.maximumInMission = 4;
        trailer.missionData.fakeEnemies = std::vector{earlier};
        // List 0 has one entry and list 1 has two, so the later size check also shows that the
        // right list was taken.
        trailer.enemyLists = {{{{2, 0}}}, {{{4, 2}, {5, 3}}}};
        trailer.listIndex = c.listIndex;
        host.SetActive(true);

        // The hosts of earlier passes are still in the scene, so the newest controller has to take
        // over the static instance.
        EXPECT_EQ(TrailerController::instance.Get(), &trailer);
        const auto& enemies = *trailer.missionData.fakeEnemies;
        if (!c.replaced) {
            ASSERT_EQ(enemies.size(), 1U);
            EXPECT_EQ(enemies[0].enemyID, 9);
            continue;
        }
        ASSERT_EQ(enemies.size(), 2U);
        for (size_t i = 0; i < enemies.size(); ++i) {
            EXPECT_EQ(enemies[i].enemyID, trailer.enemyLists[1].enemyList[i].enemyID);
            // The entry replaced had a maximum of 4. Here each list entry stands for a single
            // enemy at its own spawner.
            EXPECT_EQ(enemies[i].maximumInMission, 1);
            EXPECT_EQ(enemies[i].spawns, std::vector<int>{trailer.enemyLists[1].enemyList[i].spawnerID});
            EXPECT_EQ(enemies[i].bonusNormalSpeed, 0);
            EXPECT_EQ(enemies[i].amountPerWaveMax, 0);
        }
    }
}

TEST_F(TestScriptsTest, ThePhysicsStepIsFlooredToThreeDecimalsAfterANudge) {
    struct Case {
        float slider;
        float step;
    };
    // The nudge lifts 0.0199 to 0.02 before the value is cut to thousandths, yet leaves 0.0355
    // below 0.036, so it lies between about 0.0001 and 0.0005. Without it, 0.0199 would drop to
    // 0.019.
    for (const Case c :
         {Case{0.0199f, 0.02f}, Case{0.02049f, 0.02f}, Case{0.0355f, 0.035f}, Case{0.1f, 0.1f}}) {
        SCOPED_TRACE(c.slider);
        EXPECT_FLOAT_EQ(CollidersTest::FloorStep(c.slider), c.step);
    }

    // Set before the component is added, because that is when it copies the engine's step.
    engine::Time::SetFixedDeltaTime(0.025f);
    auto& test = engine::GameObject::Create("CollidersTest").AddComponent<CollidersTest>();
    EXPECT_FLOAT_EQ(test.fixedTimeStep, 0.025f) << "starts from the engine's step";
    engine.RunFrame();
    // Stands in for dragging the slider. The engine's step changes only through SET, which applies
    // the same flooring and so gives 0.02.
    test.fixedTimeStep = 0.0199f;
    engine::ImmediateGuiTester::ClickButton("SET");
    engine.RunFrame();
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    const engine::GuiRecord* slider = nullptr;
    for (const engine::GuiRecord& record : engine::ImmediateGuiTester::FrameLog())
        if (record.kind == engine::GuiControl::HorizontalSlider) slider = &record;
    ASSERT_NE(slider, nullptr);
    // 1920 * 0.8 = 1536, so this depends on the resolution set in the fixture.
    EXPECT_EQ(slider->rect.width, 1536) << "80 % of the screen's width";
}

TEST_F(TestScriptsTest, TheKinematicSwitchesReachTheBodiesOrAlsoTheirChildren) {
    engine::GameObject& root = engine::GameObject::Create("Root");
    auto& body = root.AddComponent<engine::Rigidbody>();
    engine::GameObject& child = engine::GameObject::Create("Child");
    child.transform().SetParent(&root.transform());
    auto& childBody = child.AddComponent<engine::Rigidbody>();
    auto& test = engine::GameObject::Create("CollidersTest").AddComponent<CollidersTest>();
    // Only the root's body is listed; the child's can be reached only through the hierarchy.
    test.rigids.emplace_back(body);
    engine.RunFrame();

    // The button's text is the switch's current value followed by its name, so the text to click
    // changes with each press.
    engine::ImmediateGuiTester::ClickButton("FalseROOT");
    engine.RunFrame();
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(childBody.isKinematic) << "the root switch leaves the children alone";
    engine.RunFrame();
    EXPECT_NE(engine::ImmediateGuiTester::Find("TrueROOT"), nullptr) << "the label follows the switch";

    // The two switches keep separate values: this one still reads False although the root switch
    // is already on.
    engine::ImmediateGuiTester::ClickButton("Falsechild");
    engine.RunFrame();
    EXPECT_TRUE(childBody.isKinematic);
    EXPECT_TRUE(body.isKinematic);
    // Turning the children's switch off frees the root's body as well, while the root switch
    // itself was not touched: whichever was pressed last decides.
    engine::ImmediateGuiTester::ClickButton("Truechild");
    engine.RunFrame();
    EXPECT_FALSE(childBody.isKinematic);
    EXPECT_FALSE(body.isKinematic) << "the children's switch includes the body's own object";
}

TEST_F(TestScriptsTest, EachInstantiatePressCopiesTheReference) {
    engine::GameObject& original = engine::GameObject::Create("Reference");
    // The reference is a live object of the scene here, not a registered template.
    engine::GameObject::Create("ReferenceSpawner").AddComponent<ReferenceSpawner>().go = original;
    engine.RunFrame();
    const engine::GuiRecord* button = engine::ImmediateGuiTester::Find("INSTANTIATE");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect.width, 300);
    EXPECT_EQ(button->rect.height, 100);
    for (int press = 0; press < 3; ++press) {
        engine::ImmediateGuiTester::ClickButton("INSTANTIATE");
        engine.RunFrame();
    }
    int copies = 0;
    // The original has no (Clone) suffix and is left out, so three presses give exactly three.
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects())
        if (root->name() == "Reference(Clone)") ++copies;
    EXPECT_EQ(copies, 3);
}

}  // namespace
