// Gamepad detection: the kind and name of the connected controller checked
// every 5 s, the configuration saved per controller or the default of its
// kind, and saved texts that cannot be used.

#include "game/player/input/multi_pad_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/sdk/device_plugins.h"
#include "engine/sdk/dorvik_pad.h"
#include "game/data/player_data.h"
#include "game/player/input/flow_manager.h"
#include "game/player/options.h"
#include "tests/player/input/pad_test_support.h"

namespace {

using engine::DorvikPad;
using engine::KeyCode;
using pad_testing::Bindings;

// Creates the detector with three defaults that differ in type and AimX axis, so reading that one
// axis tells which configuration was loaded. Tests choose the connected pads through DorvikPad,
// call Init(), and let frames run where the repeated check matters. Those that need saved bindings
// call LoadFresh() first.
class MultiPadControllerTest : public pad_testing::PadTest {
protected:
    MultiPadControllerTest() {
        engine::GameObject& host = engine::GameObject::Create("MultiPadController");
        pads = &host.AddComponent<MultiPadController>();
        for (int i = 0; i < 3; ++i) {
            InputConfiguration& made = pads->defaultConfigurations[static_cast<std::size_t>(i)];
            made = Bindings();
            made.type = static_cast<ControllerType>(i);
            // Gives Axis11, Axis12 and Axis13 for indices 0, 1 and 2, none of which is the Axis7
            // that the tests use for a rebind.
            made.gunAimXAxis = static_cast<InputAxis>(10 + i);  // tells the three apart
        }
        // Static calls such as ResetToDefault() have no object passed to them, so the shared
        // reference is pointed at this detector.
        MultiPadController::instance = engine::Ref<MultiPadController>(*pads);
    }

    [[nodiscard]] std::string Saved(const std::string& key) const {
        return PlayerData::prefs().GetPadConfiguration(key);
    }
    [[nodiscard]] InputAxis LoadedDefault() const { return Options::inputKeys.configuration.gunAimXAxis; }

    MultiPadController* pads = nullptr;
};

TEST_F(MultiPadControllerTest, EveryFiveSecondsTheConnectedControllerPicksItsConfiguration) {
    LoadFresh();
    // The steps are one sequence, not separate cases. Each starts from the controller and the
    // saved texts that the step before left, so reordering them changes what is expected.
    struct Step {
        const char* name;
        std::vector<std::string> joysticks;
        ControllerType type;
        std::string controllerName;
        InputAxis aimX;  // identifies the loaded configuration
    };
    const Step steps[] = {
        {"nothing plugged in: the Default configuration",
         {},
         ControllerType::None,
         "Default",
         InputAxis::Axis11},
        {"a gamepad appears: HID with default index 1",
         {"Pad X"},
         ControllerType::HID,
         "Pad X",
         InputAxis::Axis12},
        {"the player rebinds AimX", {"Pad X"}, ControllerType::HID, "Pad X", InputAxis::Axis7},
        {"unplugged: back to Default", {}, ControllerType::None, "Default", InputAxis::Axis11},
        {"plugged back: its saved bindings", {"Pad X"}, ControllerType::HID, "Pad X", InputAxis::Axis7},
        {"unplugged again", {}, ControllerType::None, "Default", InputAxis::Axis11},
        {"another gamepad starts from the default",
         {"Pad Y"},
         ControllerType::HID,
         "Pad Y",
         InputAxis::Axis12},
    };
    // Called once. The later changes of controller have to be noticed by the repeated check while
    // frames run.
    pads->Init();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        DorvikPad::SetJoystickNames(step.joysticks);
        // Matched by the step's text, so renaming that step means changing this string too;
        // otherwise the rebind is skipped and its expected Axis7 fails.
        if (std::string(step.name) == "the player rebinds AimX") {
            Options::SetAxis(GameInputAxis::AimX, InputAxis::Axis7);
            // Stores Axis7 under Pad X's key, which is what the "plugged back" step reads after
            // Default has been loaded in between.
            Options::Save();
        }
        // Slightly longer than the interval, so a check falls after the joystick names were
        // changed.
        engine.RunSeconds(MultiPadController::kDetectSeconds + 0.1, 0.25f);
        EXPECT_EQ(MultiPadController::controllerType, step.type);
        EXPECT_EQ(MultiPadController::controllerName, step.controllerName);
        EXPECT_EQ(LoadedDefault(), step.aimX);
        EXPECT_TRUE(FlowManager::initialized);
    }
    // The two pads share a type but not a key. Pad X keeps its rebound Axis7 while Pad Y is in
    // use, and Pad Y's default was stored although the player changed nothing.
    EXPECT_EQ(Options::InputKeys::FromString(Saved("PadConfigurationHIDPad X"))->gunAimXAxis,
              InputAxis::Axis7);
    EXPECT_EQ(Options::InputKeys::FromString(Saved("PadConfigurationHIDPad Y"))->gunAimXAxis,
              InputAxis::Axis12);
}

TEST_F(MultiPadControllerTest, AnUnusableSavedTextIsLoggedReplacedByTheDefaultAndStoredAgain) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Valid JSON that still cannot be used: with one entry, Shoot has a keyboard key but no
    // position 1 for the gamepad.
    InputConfiguration shortList = Bindings();
    shortList.shootKeys = {KeyCode::Space};
    const Case cases[] = {
        {"not JSON", "{\"type\": 2, \"backKeys\": ["},
        {"a list with one entry", Options::InputKeys{shortList, 1}.GetSaveString()},
        {"a member of the wrong type", "{\"shootKeys\": {}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFresh();
        DorvikPad::SetJoystickNames({"Pad X"});
        // Has to be written after LoadFresh(), which prepares the record, and before Init(), which
        // reads it.
        PlayerData::prefs().SavePadConfiguration("PadConfigurationHIDPad X", c.text);
        // The type is static and the previous case left it at HID. Clearing it means the check
        // below proves that this Init() found the pad.
        MultiPadController::controllerType = ControllerType::NotSet;
        pads->Init();
        EXPECT_EQ(MultiPadController::controllerType, ControllerType::HID);
        EXPECT_EQ(LoadedDefault(), InputAxis::Axis12);
        // Reading the text back shows that the unusable one was overwritten, so the next start
        // finds a good configuration.
        EXPECT_EQ(Options::InputKeys::FromString(Saved("PadConfigurationHIDPad X")),
                  pads->defaultConfigurations[1]);
    }
}

TEST_F(MultiPadControllerTest, WithoutASavedRecordTheDefaultIsAppliedAndNothingStored) {
    pads->Init();
    EXPECT_EQ(MultiPadController::controllerType, ControllerType::None);
    EXPECT_EQ(LoadedDefault(), InputAxis::Axis11);
    // LoadFresh() is left out here, so there is no record. Init() may apply a default in memory
    // but must not create a record to store it in.
    EXPECT_FALSE(PlayerPrefsController::prefsContainer.has_value());
}

TEST_F(MultiPadControllerTest, ResetToDefaultWritesTheDefaultOverTheSavedOne) {
    LoadFresh();
    DorvikPad::SetJoystickNames({"Pad X"});
    pads->Init();
    Options::SetAxis(GameInputAxis::AimX, InputAxis::Axis7);
    // The saved text now holds Axis7, so the reset has something to replace both in memory and in
    // the record.
    Options::Save();
    MultiPadController::ResetToDefault();
    EXPECT_EQ(LoadedDefault(), InputAxis::Axis12);
    EXPECT_EQ(Options::InputKeys::FromString(Saved("PadConfigurationHIDPad X")),
              pads->defaultConfigurations[1]);
}

TEST_F(MultiPadControllerTest, TheVendorPadNeedsItsServiceAppAndIsNamedByModel) {
    LoadFresh();
    // The platform is process-wide and is put back at the end. The checks in between are EXPECT
    // and not ASSERT, so a failed one does not leave the test before that line.
    const engine::RuntimePlatform before = engine::Application::platform();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::GameObject& sdk = engine::GameObject::Create("DorvikManager");
    sdk.AddComponent<engine::DorvikControllerManager>();
    pads->dorvikManagerObject = engine::Ref<engine::GameObject>(sdk);
    pads->companionAppPackage = "com.vendor.service";
    // The device is process-wide: an earlier test may have installed the app.
    engine::DevicePlugins::SetAppInstalled("com.vendor.service", false);
    // The model number 7 comes back in the controller name "Dorvik7".
    DorvikPad::Connect(7);

    pads->Init();
    // With the pad connected but the service app absent, the detector stays uninitialized and
    // reports no controller.
    EXPECT_FALSE(MultiPadController::initialized);
    EXPECT_EQ(MultiPadController::controllerType, ControllerType::None);

    engine::DevicePlugins::SetAppInstalled("com.vendor.service", true);
    // Init() is not called again: the repeated check has to find the app installed meanwhile.
    engine.RunSeconds(MultiPadController::kDetectSeconds + 0.1, 0.25f);
    EXPECT_TRUE(MultiPadController::initialized);
    EXPECT_EQ(MultiPadController::controllerType, ControllerType::DorvikA);
    EXPECT_EQ(MultiPadController::controllerName, "Dorvik7");
    // Axis11 marks the default at index 0, which serves this pad although its type is DorvikA.
    EXPECT_EQ(LoadedDefault(), InputAxis::Axis11);
    engine::Application::SetPlatform(before);
}

}  // namespace
