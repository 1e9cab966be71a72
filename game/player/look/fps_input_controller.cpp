/*
 * Turns touches and gamepad axes into aim and zoom commands. A frame first replaces the touch
 * router if the screen has changed, then polls it, and only after that tests whether in-game
 * control is on and an FPSmotor is there. Axis names are plain strings that LoadInputAxis copies
 * out of the options; activation only subscribes that method to configuration changes and does not
 * call it.
 */
#include "game/player/look/fps_input_controller.h"

#include "engine/input/input.h"
#include "engine/sdk/dorvik_input.h"
#include "game/core/global.h"
#include "game/mission/game_controller.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/options.h"
#include "game/player/weapon.h"

void FPSInputController::OnFirstFrame() {
    // With the present width and orientation recorded here, RebuildOnScreenChange replaces the
    // router only after a real change.
    lastWidth = static_cast<float>(engine::Screen::width());
    lastOrientation = engine::Screen::orientation();
    engine::Input::SetMultiTouchEnabled(true);
    engine::DorvikInput::SetMultiTouchEnabled(true);
    SetTouchArea();
    if (auto* knob = zoomKnob.Get()) knob->SetEnabled(true);
}

void FPSInputController::OnActivated() {
    // Removing first keeps a repeated activation from subscribing the method twice.
    InputRebindWindow::onConfigurationChanged.Remove(*this, &FPSInputController::LoadInputAxis);
    InputRebindWindow::onConfigurationChanged.Add(*this, &FPSInputController::LoadInputAxis);
}

void FPSInputController::OnDeactivated() {
    InputRebindWindow::onConfigurationChanged.Remove(*this, &FPSInputController::LoadInputAxis);
}

void FPSInputController::FrameUpdate() {
    SingleMobileInput();
}

void FPSInputController::SetTouchArea() {
    if (touchAim) touchAim->ReleaseAll();
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    touchAim.emplace(screen, GUICamera);
}

void FPSInputController::LoadInputAxis() {
    const InputConfiguration& configuration = Options::inputKeys.configuration;
    aimX = InputAxisName(configuration.GetInputAxis(GameInputAxis::AimX));
    aimY = InputAxisName(configuration.GetInputAxis(GameInputAxis::AimY));
    zoom = InputAxisName(configuration.GetInputAxis(GameInputAxis::Zoom));
}

void FPSInputController::SingleMobileInput() {
    RebuildOnScreenChange();
    if (!touchAim) return;
    // Widgets keep working while the in-game control is off; aim does not.
    const engine::Vector2 dir = touchAim->OnDragDirection();
    if (!GameController::inGameControlActive) return;
    FPSController* motor = FPSmotor.Get();
    if (motor == nullptr) return;
    // The gamepad does not replace touch aim: Aim still runs below in the same frame.
    if (Global::gamePadEnabled) {
        motor->AimGamePad({engine::DorvikInput::GetAxisRaw(aimX), engine::DorvikInput::GetAxisRaw(aimY)});
        const Weapon* weapon = Weapon::instance.Get();
        GunController* gun = gunHanddle.Get();
        if (weapon != nullptr && gun != nullptr && weapon->IsInState(Weapon::WeaponState::Zoomed))
            gun->ZoomWithJoystick(-engine::DorvikInput::GetAxisRaw(zoom));
    }
    // The vertical axis is flipped on the way: a drag of (2, 3) is passed on as (2, -3).
    motor->Aim(ProcessInput(dir));
}

void FPSInputController::RebuildOnScreenChange() {
    const auto width = static_cast<float>(engine::Screen::width());
    const engine::ScreenOrientation orientation = engine::Screen::orientation();
    // Leaving early matters, because SetTouchArea lets go of the widgets being held.
    if (width == lastWidth && orientation == lastOrientation) return;
    lastWidth = width;
    lastOrientation = orientation;
    SetTouchArea();
}
