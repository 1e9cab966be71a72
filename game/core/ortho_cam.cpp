#include "game/core/ortho_cam.h"

void OrthoCam::OnConstruct() {
    mainCam = GetComponent<engine::Camera>();
}

void OrthoCam::OnRemoved() {
    mainCam.Reset();
}

engine::Camera* OrthoCam::cam() {
    if (engine::Camera* registered = mainCam.Get()) return registered;
    return engine::Camera::main();
}
