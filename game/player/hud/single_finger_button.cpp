/*
 * Turns touch presses into onClick calls, with lastfingerId as the lock: -1 means that no finger
 * holds the button.
 */
#include "game/player/hud/single_finger_button.h"

#include "engine/sdk/dorvik_input.h"
#include "game/player/input/multi_pad_controller.h"

void SingleFingerButton::FrameUpdate() {
    // The key path bypasses lastfingerId, so a key can invoke onClick while a finger holds the
    // button.
    if (anyKeyInvoke && MultiPadController::controllerType != ControllerType::None &&
        engine::DorvikInput::anyKeyDown())
        onClick.Invoke();
}

void SingleFingerButton::Clicked(engine::Vector2 /*touchPos*/, int fingerId) {
    if (lastfingerId != -1) return;
    lastfingerId = fingerId;
    onClick.Invoke();
}

void SingleFingerButton::Released(engine::Vector2 /*touchPos*/, int fingerId) {
    if (fingerId == lastfingerId) lastfingerId = -1;
}
