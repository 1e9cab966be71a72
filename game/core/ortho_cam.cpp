/*
 * The engine callbacks fill and empty one static reference; cam() reads it and asks for the main
 * camera when it is empty.
 */
#include "game/core/ortho_cam.h"

#include "game/core/static_reset.h"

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

static const StaticReset kReset{"OrthoCam", &OrthoCam::ResetForTesting};
