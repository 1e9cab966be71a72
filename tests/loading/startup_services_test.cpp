// The start-up's real services reach the game's own parts: the gamepad set-up
// starts the pad detection at once, and the ambient-sound fix starts every
// active ambient sound of the scene.

#include "game/loading/startup/startup_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/code/content_pack.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/sdk/dorvik_pad.h"
#include "game/fx/sound/ambient_sound.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/multi_pad_controller.h"
#include "tests/player/input/pad_test_support.h"

namespace {

// Both tests call one method of a real StartupServices and then read the outcome from the game's
// own statics or components. The constructor registers the content before a test body runs.
class RealStartupServicesTest : public pad_testing::PadTest {
protected:
    RealStartupServicesTest() { content::RegisterContent(); }

    StartupServices services;
};

TEST_F(RealStartupServicesTest, TheGamepadSetUpDetectsThePluggedPadAtOnceAndMarksTheFocusReady) {
    LoadFresh();
    // The name is set before CreateGamepad because no frame runs between that call and the checks:
    // detection left to a later update would fail here.
    engine::DorvikPad::SetJoystickNames({"Pad X"});
    services.CreateGamepad();
    ASSERT_NE(MultiPadController::instance.Get(), nullptr);
    ASSERT_NE(FlowManager::Instance.Get(), nullptr);
    EXPECT_EQ(MultiPadController::controllerType, ControllerType::HID);
    EXPECT_EQ(MultiPadController::controllerName, "Pad X");
    EXPECT_TRUE(FlowManager::initialized) << "the focus navigation may run";
}

TEST_F(RealStartupServicesTest, TheAmbientSoundFixStartsEveryActiveAmbientSoundAndNoOther) {
    struct Made {
        engine::AudioSource* source;
        bool active;
    };
    std::vector<Made> made;
    for (const bool active : {true, false, true}) {
        engine::GameObject& object = engine::GameObject::Create("Ambience");
        auto& source = object.AddComponent<engine::AudioSource>();
        // With play on awake off, a source that plays later was started by the fix and not by its
        // own waking.
        source.SetPlayOnAwake(false);
        source.SetClip(engine::AudioClip::Create("wind", 30));
        object.AddComponent<AmbientSound>();
        // Deactivated only after its components are added, so the second of the three objects has
        // an ambient sound that the fix must pass over.
        object.SetActive(active);
        made.push_back({&source, active});
    }
    engine.RunFrame();
    for (const Made& m : made) EXPECT_FALSE(m.source->isPlaying());

    // The silent frame before this call is the baseline; afterwards the three sources must read
    // playing, silent, playing.
    services.SoundTutorialFix();
    engine.RunFrame();
    for (const Made& m : made) EXPECT_EQ(m.source->isPlaying(), m.active);
}

}  // namespace
