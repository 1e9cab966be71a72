// The connectivity sample: it sets the module up and listens, and its four
// query buttons do nothing.

#include "game/tools/connectivity_example.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/sdk/connectivity_plugin.h"
#include "engine/sdk/sdk.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/core/static_reset.h"
#include "game/loading/connectivity/network_state_receiver.h"

namespace {

using Vexmo::Connectivity::ConnectivityExample;
using Vexmo::Connectivity::Internal::ConnectivityBase;
using Vexmo::Connectivity::Internal::NetworkStateReceiver;

// The plugin state, the screen and the listener lists are static and outlast a test, so the same
// Reset runs on both sides. The drawing system is installed only after the first Reset.
class ConnectivityExampleTest : public ::testing::Test {
protected:
    ConnectivityExampleTest() {
        Reset();
        engine::ImmediateGui::EnsureInstalled();
    }
    ~ConnectivityExampleTest() override { Reset(); }

    static void Reset() {
        engine::Application::ResetForTesting();
        engine::Sdk::ResetForTesting();
        engine::Screen::ResetForTesting();
        ResetGameStatics();
        // The two classes hold separate events of the same name, and each is cleared. A listener
        // left in either would carry over into the next test.
        ConnectivityBase::onNetworkStateChangeEvent.Clear();
        NetworkStateReceiver::onNetworkStateChangeEvent.Clear();
    }

    engine::Engine engine;
};

TEST_F(ConnectivityExampleTest, TheSampleRegistersAndItsButtonsDoNothing) {
    engine::Screen::SetResolution(1920, 1080);
    engine::GameObject& object = engine::GameObject::Create("ConnectivityExample");
    // Held as a Ref and not a plain reference, because the test asks after the destruction whether
    // the sample still exists.
    const engine::Ref<ConnectivityExample> sample = object.AddComponent<ConnectivityExample>();
    EXPECT_TRUE(object.SurvivesSceneLoad());
    EXPECT_TRUE(engine::ConnectivityPlugin::IsRegistered());
    EXPECT_EQ(engine::ConnectivityPlugin::InitCount(), 1);

    engine.RunFrame();
    engine.RunFrame();
    const std::vector<std::string> labels = {"Is conn?", "Is conn\nWIFI?", "Is conn\nMobile?",
                                             "Is conn\nFast?"};
    // Compares the whole list, so an extra text, a missing one or a changed order fails as well as
    // a wrong label.
    EXPECT_EQ(engine::ImmediateGuiTester::Texts(), labels);
    for (size_t column = 0; column < labels.size(); ++column) {
        const engine::GuiRecord* button = engine::ImmediateGuiTester::Find(labels[column]);
        // An ASSERT, since the next lines read through the pointer and a missing button must end
        // the test first.
        ASSERT_NE(button, nullptr);
        // The columns start at 0, 213, 426 and 639, whole pixels for the 1920 by 1080 screen set
        // above.
        EXPECT_EQ(button->rect.x, 213.0f * static_cast<float>(column));
        EXPECT_EQ(button->rect.y, 108.0f) << "row 1";
    }

    // Taken just before the press, so the later comparison shows that the button did not
    // initialise the plugin again.
    const int initsBefore = engine::ConnectivityPlugin::InitCount();
    engine::ImmediateGuiTester::ClickButton("Is conn?");
    engine.RunFrame();
    EXPECT_EQ(engine::ImmediateGuiTester::Texts(), labels) << "a press shows nothing new";
    EXPECT_EQ(engine::ConnectivityPlugin::InitCount(), initsBefore);

    // A notice after the sample is gone reaches no stale listener.
    engine::Destroy(object);
    // The destruction is carried out in this frame, so the sample is really gone before the notice
    // is sent.
    engine.RunFrame();
    EXPECT_FALSE(sample);
    engine::ConnectivityPlugin::SendNotice("1");
    // No expectation follows: the test passes by getting through this frame with the notice
    // delivered and no listener left to call.
    engine.RunFrame();
}

}  // namespace
