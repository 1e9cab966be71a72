/*
 * Sets the object's scale from the camera's view size and the screen's aspect, once at the first
 * frame and again when the remembered width or orientation no longer matches.
 */
#include "game/ui/widgets/scale_to_screen.h"

#include "game/core/ortho_cam.h"

namespace {
constexpr float kOverlap = 0.01f;  // hides the seam at the screen's sides
}  // namespace

void ScaleToScreen::OnFirstFrame() {
    Remember();
    Resize();
    started = true;
}

void ScaleToScreen::FrameUpdate() {
    if (!started) return;
    if (static_cast<float>(engine::Screen::width()) == lastWidth &&
        engine::Screen::orientation() == lastOrientation) {
        return;
    }
    Remember();
    Resize();
}

void ScaleToScreen::Resize() {
    cam = OrthoCam::cam();
    const engine::Camera* view = cam.Get();
    if (view == nullptr) view = engine::Camera::main();
    const float halfHeight = view != nullptr ? view->orthographicSize : 0;
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // Assumes a mesh or sprite one unit in size. The orthographic size is half the view's height:
    // size 5 at aspect 1.5 gives 15.01 by 10.
    transform().SetLocalScale({2 * halfHeight * aspect + kOverlap, 2 * halfHeight, 1});
}

void ScaleToScreen::Remember() {
    lastWidth = static_cast<float>(engine::Screen::width());
    lastOrientation = engine::Screen::orientation();
}
