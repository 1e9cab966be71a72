/*
 * Keeps one touch router alive over the whole screen, drives it every frame and rebuilds it when
 * the screen's width or orientation changes.
 */
#include "game/player/look/touch_cam_controller.h"

#include "engine/input/input.h"

void TouchCamController::OnFirstFrame() {
    lastWidth = static_cast<float>(engine::Screen::width());
    lastOrientation = engine::Screen::orientation();
    engine::Input::SetMultiTouchEnabled(true);
    SetTouchArea();
}

void TouchCamController::FrameUpdate() {
    const auto width = static_cast<float>(engine::Screen::width());
    const engine::ScreenOrientation orientation = engine::Screen::orientation();
    // Orientation is compared as well, because turning from one landscape side to the other leaves
    // the width unchanged.
    if (width != lastWidth || orientation != lastOrientation) {
        lastWidth = width;
        lastOrientation = orientation;
        SetTouchArea();
    }
    // The returned direction is zero here; the call is made for the routing it does.
    if (touchAim) static_cast<void>(touchAim->OnDragDirection());
}

void TouchCamController::SetTouchArea() {
    if (touchAim) touchAim->ReleaseAll();
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    touchAim.emplace(screen, cam, layers);
}
