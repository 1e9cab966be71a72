// The debug scenes' test components: the animator tester's hit button and
// root motion, and the infravision and mask testers' shader state.

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/core/static_reset.h"
#include "game/tools/animator_tester.h"
#include "game/tools/infravision_testers.h"
#include "game/tools/so_example.h"

namespace {

// Puts test components on objects built by hand, lets them act through frames, GUI clicks or
// direct calls, and reads back what they changed: an animator trigger, a camera's replacement
// shader, a material value or the number of objects in the scene. The fixture fixes the screen
// size and installs the immediate GUI before any component exists, since two of the testers are
// worked through their buttons.
class TestComponentsTest : public ::testing::Test {
protected:
    TestComponentsTest() {
        ResetGameStatics();
        engine::Screen::SetResolution(1920, 1080);
        engine::ImmediateGui::EnsureInstalled();
    }
    ~TestComponentsTest() override {
        engine::Screen::ResetForTesting();
        ResetGameStatics();
    }

    engine::Engine engine;
};

TEST_F(TestComponentsTest, TheShootButtonFiresTheHitTrigger) {
    engine::GameObject& object = engine::GameObject::Create("Animated");
    auto& animator = object.AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>("Tester");
    controller->AddParameter("OnHit", engine::AnimatorControllerParameterType::Trigger);
    // The only state has no transition, so nothing uses up the trigger and it is still pending
    // after the frame. A transition on OnHit could consume it before the last check.
    controller->AddLayer("Base Layer")
        .AddState("Idle", std::make_shared<engine::AnimationClip>("idle", 1.0f, engine::WrapMode::Loop));
    animator.SetRuntimeAnimatorController(controller);
    auto& tester = object.AddComponent<AnimatorTester>();
    // The tester has its animator as soon as it is added, without an assignment or a frame, so the
    // Animator goes on the object first.
    EXPECT_EQ(tester.animator.Get(), &animator);
    engine.RunFrames(2);
    const engine::GuiRecord* shoot = engine::ImmediateGuiTester::Find("shoot");
    ASSERT_NE(shoot, nullptr);
    EXPECT_EQ(shoot->rect.x, 426);
    EXPECT_EQ(shoot->rect.y, 216);
    EXPECT_FALSE(animator.IsTriggerPending("OnHit"));
    engine::ImmediateGuiTester::ClickButton("shoot");
    engine.RunFrame();
    EXPECT_TRUE(animator.IsTriggerPending("OnHit"));
}

TEST_F(TestComponentsTest, TheInfravisionTestersSetAndResetTheCamerasReplacement) {
    const std::shared_ptr<engine::Shader> shader = engine::Shader::Find("Standard");
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();

    auto& always = engine::GameObject::Create("InfravisionTest").AddComponent<InfravisionTest>();
    always._camera = camera;
    always.infravisionShader = shader;
    engine.RunFrame();
    EXPECT_EQ(camera.replacementTag(), "VisibleInfravision");

    // No frame runs from here on. The first tester is still in the scene, and another frame could
    // let it put its own tag back over the one the toggle sets.
    auto& toggle = engine::GameObject::Create("InfravisionTester").AddComponent<InfravisionTester>();
    toggle.cam = camera;
    toggle.infravisionShader = shader;
    toggle.luminance = {0.2f, 0.4f, 0.6f, 1};
    toggle.Init();
    // Init alone publishes the colour, before any click. The green value differs from red and
    // blue, so a mixed-up channel would show.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalColor("_Luminance").g, 0.4f);
    toggle.Click();
    EXPECT_TRUE(toggle.infravisionActive);
    EXPECT_EQ(camera.replacementTag(), "InfravisionOn");
    EXPECT_EQ(camera.replacementShader(), shader);
    toggle.Click();
    EXPECT_FALSE(toggle.infravisionActive);
    // The second click takes the replacement off the camera altogether instead of setting another
    // shader.
    EXPECT_EQ(camera.replacementShader(), nullptr);
}

TEST_F(TestComponentsTest, TheMaskReachesBothRenderersOnly) {
    // Both renderers start on one material. Reading material() on each gives 0.75 while this
    // object stays at 0, so the tester has to write to the renderers' own instances; writing here
    // would change everything else that shares it.
    const auto shared = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    auto& inner = engine::GameObject::Create("Inner").AddComponent<engine::MeshRenderer>();
    auto& outer = engine::GameObject::Create("Outer").AddComponent<engine::MeshRenderer>();
    inner.SetSharedMaterial(shared);
    outer.SetSharedMaterial(shared);
    auto& test = engine::GameObject::Create("ReplacementTest").AddComponent<ReplacementTest>();
    test.inner = inner;
    test.outer = outer;
    test.i = 0.75f;
    engine.RunFrame();
    EXPECT_FLOAT_EQ(inner.material()->GetFloat("_Mask"), 0.75f);
    EXPECT_FLOAT_EQ(outer.material()->GetFloat("_Mask"), 0.75f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Mask"), 0) << "the shared material keeps its value";
}

TEST_F(TestComponentsTest, EachInstantiatePressMakesACopyOfTheDataObjectsTemplate) {
    // The builder is empty because the copies are recognised by name alone. Registration has to
    // come before the LoadTemplate call that asks for the same path.
    engine::Resources::RegisterTemplate("Tools/SOExampleCube", [](engine::GameObject&) {});
    auto data = std::make_shared<SOExample>();
    data->template_ = engine::Resources::LoadTemplate("Tools/SOExampleCube");
    auto& behaviour = engine::GameObject::Create("SOExampleBehaviour").AddComponent<SOExampleBehaviour>();
    behaviour.myDataObject = data;
    engine.RunFrame();
    // Two presses tell one copy per press from a single copy made once.
    for (int press = 0; press < 2; ++press) {
        engine::ImmediateGuiTester::ClickButton("INSTANTIATE");
        engine.RunFrame();
    }
    int copies = 0;
    // The copies carry the (Clone) suffix and stand at the root, so only they are counted.
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects())
        if (root->name() == "SOExampleCube(Clone)") ++copies;
    EXPECT_EQ(copies, 2);
    // The fixture's destructor does not clear Resources, so the test removes its own template to
    // keep it from the tests that follow.
    engine::Resources::ClearRegistrations();
}

}  // namespace
