#pragma once
// A fixture for the bindings, detection, rebind and focus tests: a loaded
// saved record, every game static and the gamepad stand-in at their start,
// and a full configuration whose keys and axes the tests can name.

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/sdk/dorvik_pad.h"
#include "game/core/static_reset.h"
#include "game/player/input/input_configuration.h"
#include "tests/data/prefs_test_support.h"

namespace pad_testing {

using engine::KeyCode;

struct StaticsCleared {
    StaticsCleared() {
        ResetGameStatics();
        engine::DorvikPad::ResetForTesting();
    }
    ~StaticsCleared() {
        ResetGameStatics();
        engine::DorvikPad::ResetForTesting();
    }
};

// Keyboard key at position 0, gamepad key at position 1, for every action.
inline InputConfiguration Bindings() {
    InputConfiguration c;
    c.type = ControllerType::HID;
    c.backKeys = {KeyCode::Escape, KeyCode::JoystickButton1};
    c.acceptKeys = {KeyCode::Return, KeyCode::JoystickButton0};
    c.shootKeys = {KeyCode::Space, KeyCode::JoystickButton5};
    c.reloadKeys = {KeyCode::R, KeyCode::JoystickButton3};
    c.zoomKeys = {KeyCode::Z, KeyCode::JoystickButton4};
    c.lifeDetectionKeys = {KeyCode::I, KeyCode::JoystickButton2};
    c.pauseKeys = {KeyCode::P, KeyCode::JoystickButton7};
    c.itemCrystalKeys = {KeyCode::Alpha1, KeyCode::JoystickButton8};
    c.itemGrenadeKeys = {KeyCode::Alpha2, KeyCode::JoystickButton9};
    c.itemRechargerKeys = {KeyCode::Alpha3, KeyCode::JoystickButton10};
    c.moveJoystickAxis = InputAxis::Axis1;
    c.zoomJoystickAxis = InputAxis::Axis3;
    c.gunAimXAxis = InputAxis::Axis4;
    c.gunAimYAxis = InputAxis::Axis5;
    return c;
}

class PadTest : public StaticsCleared, public prefs_testing::SavedStateTest {};

}  // namespace pad_testing
