// The shipped gamepad content: the detector's template with one default
// configuration per kind of controller, and the focus marker.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "game/data/modificators_manager.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/flow_visualizer.h"
#include "game/player/input/multi_pad_controller.h"
#include "game/player/look/look_tuning.h"
#include "tests/player/input/pad_test_support.h"

namespace {

// The constructor registers the content before the test body runs, and GoogleTest builds a new
// fixture for each test. The tests can therefore look at the detector, the focus marker and the
// tuning without building them by hand.
class InputContentTest : public pad_testing::PadTest {
protected:
    InputContentTest() { content::RegisterContent(); }
};

TEST_F(InputContentTest, TheDetectorCarriesADefaultForEachKindOfController) {
    MultiPadController* pads = MultiPadController::Instance();
    ASSERT_NE(pads, nullptr);
    EXPECT_FALSE(pads->companionAppPackage.empty());
    // Listed by index of defaultConfigurations: 0 is None, 1 is HID, 2 is Xbox. The loop runs to
    // the size of defaultConfigurations, so this list needs an entry for every configuration
    // there.
    const ControllerType kinds[] = {ControllerType::None, ControllerType::HID, ControllerType::Xbox};
    for (std::size_t i = 0; i < pads->defaultConfigurations.size(); ++i) {
        SCOPED_TRACE(i);
        const InputConfiguration& made = pads->defaultConfigurations[i];
        EXPECT_EQ(made.type, kinds[i]);
        EXPECT_TRUE(made.HasBothKeyPositions());
        EXPECT_EQ(made.reloadKeys[1], engine::KeyCode::None);  // Reload has no gamepad key
        EXPECT_EQ(made.acceptKeys[1], engine::KeyCode::JoystickButton0);
        // One axis for both directions would make a single stick movement aim sideways and up at
        // once.
        EXPECT_NE(made.gunAimXAxis, made.gunAimYAxis);
    }
}

TEST_F(InputContentTest, TheFocusManagerSpawnsAMarkerThatCanMove) {
    FlowManager::Create();
    // Create() has to run first, as it fills the visualizer reference read here.
    FlowVisualizer* marker = FlowManager::visualizer.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->indicator);
    EXPECT_TRUE(marker->prioDisplay);
}

TEST_F(InputContentTest, TheShippedTuningHoldsTheLookAndMovementValues) {
    using Vexmo::ProjectModificators::ModificatorsManager;
    // Resetting before the instance is taken keeps values left by an earlier test out of the
    // lookups.
    ModificatorsManager::ResetForTesting();
    const ModificatorsManager& tuning = ModificatorsManager::Instance();
    for (const TuningFloat* value : {&kXToYMultiplier, &kMinGamepadSensitivity, &kMaxGamepadSensitivity,
                                     &kMinGunSwaySpeed, &kMaxGunSwaySpeed, &kPlayerMoveSpeed}) {
        SCOPED_TRACE(std::string(value->Key()));
        // Looks at the text stored under the key, so a missing entry fails with the key's name in
        // the trace.
        EXPECT_FALSE(tuning.Get(value->Key()).empty());
    }
    EXPECT_LT(kMinGamepadSensitivity.Get(), kMaxGamepadSensitivity.Get());
}

}  // namespace
