/*
 * Checks which EventSystem is current when several exist, that pointers are handled once however
 * many there are, and that scripted touches reach canvas buttons and immediate-mode buttons alike.
 * The fixture supplies just a screen and an engine; each test adds its own event systems and
 * controls, then injects touches or plays a script while frames run.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/immediate_gui.h"
#include "tests/engine/ui/ui_scene.h"

namespace enginetest {
namespace {

using engine::EventSystem;
using engine::GameObject;

class EventSystemTest : public ::testing::Test {
protected:
    EventSystem& Add(const std::string& name) { return GameObject::Create(name).AddComponent<EventSystem>(); }

    ScreenSize screen;
    engine::Engine engine;
};

TEST_F(EventSystemTest, TheFirstEnabledIsCurrentUntilAnotherIsMovedToTheFront) {
    EventSystem& first = Add("First");
    EventSystem& second = Add("Second");
    EXPECT_EQ(EventSystem::current(), &first);
    EventSystem::SetCurrent(&second);
    EXPECT_EQ(EventSystem::current(), &second);
    // Disabling takes a system out of the queue, and enabling puts it at the back, so it does not
    // regain the place it held. It becomes current again once the one ahead of it is destroyed.
    second.SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), &first);
    EventSystem::SetCurrent(&second);
    EXPECT_EQ(EventSystem::current(), &first) << "a disabled one cannot be made current";
    second.SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), &first) << "enabled again, it queues behind";
    engine::DestroyImmediate(first.gameObject());
    EXPECT_EQ(EventSystem::current(), &second);
}

TEST_F(EventSystemTest, OnlyTheCurrentOneHandlesPointers) {
    Add("First");
    Add("Second");
    GameObject& canvas = MakeCanvas();
    GameObject& object = MakeElement(canvas, "Button", 0, 0, 100, 100).gameObject();
    object.AddComponent<engine::Image>();
    int clicks = 0;
    object.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    engine::InputInjector::TouchDown(0, {50, 50});
    engine.RunFrame();
    engine::InputInjector::TouchUp(0, {50, 50});
    engine.RunFrame();
    // Two systems handling the same touch would have raised the click twice.
    EXPECT_EQ(clicks, 1);
}

// The game program's input script reaches both kinds of UI through the same touches.
TEST_F(EventSystemTest, AnInputScriptClicksCanvasAndImmediateButtons) {
    engine::ImmediateGui::EnsureInstalled();
    Add("EventSystem");
    GameObject& canvas = MakeCanvas();
    GameObject& object = MakeElement(canvas, "Start", 0, 0, 100, 100).gameObject();
    object.AddComponent<engine::Image>();
    std::vector<std::string> events;
    object.AddComponent<engine::Button>().onClick.AddListener([&] { events.emplace_back("canvas"); });

    class Klik final : public engine::Component {
    public:
        void DrawImmediateGui() override {
            if (engine::GUI::Button(engine::Rect{80, 80, 80, 80}, "klik")) events->emplace_back("klik");
        }
        // Set right after the component is added, before a frame can draw it and use the pointer.
        std::vector<std::string>* events = nullptr;
    };
    GameObject::Create("KillShot").AddComponent<Klik>().events = &events;

    // "klik" spans GUI y 80..160: screen y 440..520.
    const auto parsed = engine::InputScript::Parse(
        "0.1 touch 0 down 50 50\n"
        "0.2 touch 0 up 50 50\n"
        "0.3 touch 1 down 120 500\n"
        "0.4 touch 1 up 120 500\n");
    // Stops the test here on a parse error, because the script is dereferenced next.
    ASSERT_TRUE(parsed) << parsed.error->ToString();
    engine::InputScriptPlayer player(*parsed.script);
    player.Start();
    // Runs on past the last script line at 0.4 seconds.
    engine.RunSeconds(0.5, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"canvas", "klik"}));
}

}  // namespace
}  // namespace enginetest
